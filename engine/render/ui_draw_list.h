// What the user interface asks to be drawn this frame, in screen pixels
// (origin lower-left) and painting order. The UI layer fills it (see
// UiSource); the renderer turns it into batches.
#pragma once
#include <string>
#include <variant>
#include <vector>
#include "engine/math/ray.h"
#include "engine/render/assets.h"

namespace engine {

struct UiImageDraw {
    Rect rect;
    SpritePtr sprite;  // null: a plain rectangle of `color`
    Color color = Color::white();
    bool sliced = false;
    float borderScale = 1;  // screen pixels per sprite pixel of the nine-slice border
};

enum class UiTextAlign { Left, Center, Right };

struct UiTextDraw {
    Rect rect;
    std::string text;
    float pixelSize = 24;
    Color color = Color::white();
    UiTextAlign align = UiTextAlign::Center;
};

using UiDraw = std::variant<UiImageDraw, UiTextDraw>;

struct UiDrawList {
    std::vector<UiDraw> items;
};

class UiSource {
public:
    virtual ~UiSource() = default;
    virtual void collectUi(UiDrawList& out) = 0;
};

// Dims the whole screen and writes `message` across its middle.
void appendOverlay(UiDrawList& list, const std::string& message, int screenWidth, int screenHeight);

}  // namespace engine
