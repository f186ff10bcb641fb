// The frame hook of the user interface: lays out every canvas, then turns
// the queued pointer inputs into events for the handlers (pointer_handlers.h).
//
// One gesture at a time: a press goes to the topmost element under the
// pointer (ui::raycast). Once the pointer is more than dragThreshold pixels
// away from the press, a drag begins: begin-drag, then a drag event for that
// move and for every later one, and drag-end at the release. A release over
// the element that took the press is a click, also after a drag; "the same
// element" means the same nearest click handler, so a press on a button's
// label and a release on its background still click the button. At the
// release the drag ends before the click.
//
// A press always ends: a cancel input, or a second press while one is open
// (its release was lost), ends the drag if there is one and tells the
// pressed element's cancel handler, without a click.
//
// Drag and click handlers are looked up from the pressed element when the
// press happens and held by weak reference; a handler destroyed (or about to
// be, at the end of the frame) or made inactive meanwhile gets nothing.
#pragma once
#include <vector>
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_input.h"

namespace engine {

class UiSystem : public System {
public:
    // Add it to the scene with scene.addSystem(); it must not outlive the
    // scene, and leaves the scene's systems when it goes.
    explicit UiSystem(Scene& scene) : scene_(scene) {}
    ~UiSystem() override { scene_.removeSystem(*this); }
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    float dragThreshold = 10;  // pixels

    // Queued for the next frame's beforeFrame.
    void push(const PointerInput& input) { queue_.push_back(input); }
    void beforeFrame() override;
    void layoutCanvases();

private:
    std::vector<Ref<Canvas>> canvases_;
    uint64_t canvasesVersion_ = 0;
    bool canvasesFound_ = false;

    struct Gesture {
        bool pressed = false;
        bool dragging = false;
        Vec2 pressPosition;
        Vec2 lastPosition;
        Vec2 lastDragPosition;
        Ref<Component> beginDrag, drag, endDrag, click, cancel;
    };

    void dispatch(const PointerInput& input);
    void press(Vec2 position);
    void move(Vec2 position);
    void release(Vec2 position);
    void cancel();

    Scene& scene_;
    std::vector<PointerInput> queue_;
    Gesture gesture_;
};

}  // namespace engine
