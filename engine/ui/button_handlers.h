// Click handlers that scene data can name: a button names a handler by text
// and its target component's type picks the registered call. The game
// registers its handlers at start-up:
//
//     ButtonHandlers::add("SuccessPanel", "onPlayButtonClick",
//                         [](Component& c) { static_cast<SuccessPanel&>(c).onPlayButtonClick(); });
#pragma once
#include <functional>
#include <string>

namespace engine {

class Component;

class ButtonHandlers {
public:
    using Handler = std::function<void(Component&)>;
    // Replaces an earlier handler of the same type and name.
    static void add(const std::string& type, const std::string& name, Handler handler);
    static bool has(const std::string& type, const std::string& name) { return find(type, name) != nullptr; }
    // Null when nothing is registered under this type and name.
    static const Handler* find(const std::string& type, const std::string& name);
};

}  // namespace engine
