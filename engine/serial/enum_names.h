// Names an enum's values may be written with in content, in declaration
// order. Without a table an enum is written as its integer. A module gives
// names to its own enum by specialising EnumNames next to the enum's
// declaration (or before it registers components that use it):
//
//     template <> struct engine::serial::EnumNames<Kind> {
//         static constexpr const char* LIST[] = {"Red", "Green"};
//         static constexpr std::span<const char* const> NAMES{LIST};
//     };
#pragma once
#include <span>
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "engine/ui/elements.h"

namespace engine::serial {

template <class E>
struct EnumNames {
    static constexpr std::span<const char* const> NAMES{};
};

template <>
struct EnumNames<MeshShape> {
    static constexpr const char* LIST[] = {"Sphere", "Box", "Capsule", "Cylinder", "Plane", "Quad"};
    static constexpr std::span<const char* const> NAMES{LIST};
};

template <>
struct EnumNames<RigidbodyConstraints> {
    static constexpr const char* LIST[] = {"None", "FreezeRotation", "FreezeAll"};
    static constexpr std::span<const char* const> NAMES{LIST};
};

template <>
struct EnumNames<ImageType> {
    static constexpr const char* LIST[] = {"Simple", "Sliced"};
    static constexpr std::span<const char* const> NAMES{LIST};
};

template <>
struct EnumNames<TextAlign> {
    static constexpr const char* LIST[] = {"Left", "Center", "Right"};
    static constexpr std::span<const char* const> NAMES{LIST};
};

}  // namespace engine::serial
