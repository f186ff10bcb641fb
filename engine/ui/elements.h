// Data of the user-interface elements: rectangles with anchors and pivot,
// images (simple or nine-sliced), text labels and group transparency. The
// canvas lays them out and the renderer draws them.
#pragma once
#include <string>
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/assets.h"

namespace engine {

// Where an element goes inside its parent (canvas units): the anchors pick
// a span of the parent, sizeDelta grows it, and the pivot, placed
// anchoredPosition away from the pivot's point of that span, fixes it.
struct RectPlacement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    template <class V>
    void fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
        v("pivot", pivot);
    }
    Rect computeRect(const Rect& parent) const;
};

class RectTransform : public Component, public RectPlacement {
    ENGINE_COMPONENT(RectTransform)
public:
    template <class V>
    void fields(V& v) {
        RectPlacement::fields(v);
    }
    // The laid-out rectangle in canvas units, written by the canvas layout:
    // lower-left corner and size.
    Rect rect;
    Vec2 size() const { return {rect.width, rect.height}; }
};

// Another placement of an element, used instead of its RectTransform's while
// the screen is wider than it is tall: a HUD piece can sit higher or further
// into a corner on a phone turned on its side, where the top edge is short.
// The fields mean what RectTransform's do; the rect stays RectTransform's.
class LandscapeRect : public Component, public RectPlacement {
    ENGINE_COMPONENT(LandscapeRect)
public:
    template <class V>
    void fields(V& v) {
        RectPlacement::fields(v);
    }
};

enum class ImageType { Simple, Sliced };

// Answers whether a screen point really hits an element (non-rectangular
// images); consulted by the pointer event system.
class HitTestFilter {
public:
    virtual ~HitTestFilter() = default;
    virtual bool isRaycastLocationValid(Vec2 screenPoint) = 0;
};

class Image : public Component {
    ENGINE_COMPONENT(Image)
public:
    SpritePtr sprite;
    Color color = Color::white();
    ImageType type = ImageType::Simple;
    bool raycastTarget = true;
    template <class V>
    void fields(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("type", type);
        v("raycastTarget", raycastTarget);
    }
    // Sizes the element to the sprite's rectangle.
    void setNativeSize();
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
    ENGINE_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 48;
    Color color = Color::white();
    TextAlign align = TextAlign::Center;
    bool raycastTarget = false;
    template <class V>
    void fields(V& v) {
        v("text", text);
        v("fontSize", fontSize);
        v("color", color);
        v("align", align);
        v("raycastTarget", raycastTarget);
    }
};

// Transparency and pointer settings applied to an element and everything
// under it. Without blocksRaycasts the pointer passes through the subtree to
// whatever lies behind; without interactable the subtree still catches the
// pointer but its handlers get nothing (a panel fading in swallows taps).
class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    template <class V>
    void fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace engine
