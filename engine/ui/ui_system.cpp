/*
 * Turns queued pointer inputs into handler calls, one gesture at a time. beforeFrame() lays out
 * the canvases and dispatches the inputs in order; press() finds the element hit and stores its
 * nearest handlers in gesture_, and move(), release() and cancel() deliver to those, wherever the
 * pointer has gone since. Layout must precede dispatch because the raycast reads the laid-out
 * rects. Handlers may hide or destroy objects, so stored ones pass through liveHandler() before
 * delivery.
 */
#include "engine/ui/ui_system.h"
#include "engine/core/component_guard.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

namespace {

bool takesEvents(const Component& c) { return c.isActiveAndEnabled() && !c.isDestroyRequested(); }

// The nearest enabled component implementing H on `object` or its ancestors.
template <class H>
Component* nearestHandler(const GameObject& object) {
    // The nearest match wins, separately for each H, so a child can take the click while its
    // ancestor takes the drag.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (takesEvents(*c) && dynamic_cast<H*>(c.get())) return c.get();
    return nullptr;
}

// takesEvents() asks the component alone; this also checks its object and all ancestors, so
// nothing is sent to a handler whose parent is due to be destroyed.
bool inDoomedSubtree(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().isDestroyRequested()) return true;
    return false;
}

// Re-checked at delivery: an earlier handler may have hidden or destroyed it.
template <class H>
Component* liveHandler(const Ref<Component>& ref) {
    Component* c = ref.get();
    if (!c || !takesEvents(*c) || inDoomedSubtree(c->gameObject())) return nullptr;
    return dynamic_cast<H*>(c) ? c : nullptr;
}

// Hands an event to a handler, if there is one; a failure in it ends only
// that handler's call.
template <class H, class Send>
void deliver(Component* handler, ComponentCall call, Send send) {
    // A reference dynamic_cast throws on a mismatch, so the handler must implement H;
    // nearestHandler() and liveHandler() both return only such components.
    if (handler) handler->guardedCall(call, [&] { send(dynamic_cast<H&>(*handler)); });
}

PointerEventData eventAt(Vec2 position, Vec2 pressPosition) { return {position, pressPosition, {}}; }

}  // namespace

void UiSystem::layoutCanvases() {
    // The canvases are looked up again only when one came or went.
    if (canvasesVersion_ != Canvas::takingPartVersion() || !canvasesFound_) {
        canvases_.clear();
        for (Canvas* canvas : scene_.findAll<Canvas>()) canvases_.emplace_back(canvas);
        canvasesVersion_ = Canvas::takingPartVersion();
        // Without this flag, a first call that found the two versions equal would leave the list
        // empty.
        canvasesFound_ = true;
    }
    // A canvas may have gone or been disabled since the lookup, so each one is tested again.
    for (auto& ref : canvases_)
        if (Canvas* canvas = ref.get(); canvas && canvas->enabled()) canvas->layout();
}

void UiSystem::beforeFrame() {
    // Inputs pushed by handlers wait for the next frame.
    std::vector<PointerInput> inputs;
    // Empties the queue before any handler runs, so a push cannot change the list being looped
    // over.
    inputs.swap(queue_);
    layoutCanvases();
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (i > 0) layoutCanvases();  // a handler may have built or moved elements
        dispatch(inputs[i]);
    }
}

void UiSystem::dispatch(const PointerInput& input) {
    switch (input.type) {
        case PointerInput::Type::Down: press(input.position); break;
        case PointerInput::Type::Move: move(input.position); break;
        case PointerInput::Type::Up: release(input.position); break;
        case PointerInput::Type::Cancel: cancel(); break;
    }
}

void UiSystem::press(Vec2 position) {
    // A second press without a release means the release was lost.
    cancel();
    gesture_.pressed = true;
    gesture_.pressPosition = gesture_.lastPosition = gesture_.lastDragPosition = position;
    GameObject* hit = ui::raycast(scene_, position);
    // The gesture stays pressed with no handlers stored: later moves are tracked but reach nobody,
    // even over another element.
    if (!hit || !ui::isInteractable(*hit)) return;
    gesture_.beginDrag = nearestHandler<BeginDragHandler>(*hit);
    gesture_.drag = nearestHandler<DragHandler>(*hit);
    gesture_.endDrag = nearestHandler<EndDragHandler>(*hit);
    gesture_.click = nearestHandler<PointerClickHandler>(*hit);
    gesture_.cancel = nearestHandler<PointerCancelHandler>(*hit);
    // Sent after the other handlers are stored, so changes made by onPointerDown cannot redirect
    // the rest of the gesture; liveHandler() can only drop a stored handler.
    deliver<PointerDownHandler>(nearestHandler<PointerDownHandler>(*hit), ComponentCall::OnPointerDown,
                                [&](PointerDownHandler& h) { h.onPointerDown(eventAt(position, position)); });
}

void UiSystem::move(Vec2 position) {
    if (!gesture_.pressed) return;
    gesture_.lastPosition = position;
    if (!gesture_.dragging) {
        // Measured in a straight line from the press, and a distance equal to dragThreshold is not
        // yet a drag.
        if ((position - gesture_.pressPosition).length() <= dragThreshold) return;
        gesture_.dragging = true;
        deliver<BeginDragHandler>(
            liveHandler<BeginDragHandler>(gesture_.beginDrag), ComponentCall::OnBeginDrag,
            [&](BeginDragHandler& h) { h.onBeginDrag(eventAt(position, gesture_.pressPosition)); });
    }
    PointerEventData data = eventAt(position, gesture_.pressPosition);
    // lastDragPosition starts at the press, so the first delta includes the distance spent below
    // the threshold. With a threshold of 10, a press at x = 0 and moves to 4 and 12 give a single
    // drag event with delta 12.
    data.delta = position - gesture_.lastDragPosition;
    gesture_.lastDragPosition = position;
    deliver<DragHandler>(liveHandler<DragHandler>(gesture_.drag), ComponentCall::OnDrag,
                         [&](DragHandler& h) { h.onDrag(data); });
}

void UiSystem::release(Vec2 position) {
    if (!gesture_.pressed) return;
    // The release may come without a move to its position.
    if (position != gesture_.lastPosition) move(position);
    // Copied and cleared before the closing events, so their handlers run with no gesture open.
    Gesture done = gesture_;
    gesture_ = {};
    if (done.dragging)
        deliver<EndDragHandler>(liveHandler<EndDragHandler>(done.endDrag), ComponentCall::OnEndDrag,
                                [&](EndDragHandler& h) { h.onEndDrag(eventAt(position, done.pressPosition)); });
    // Checked after onEndDrag, which may have hidden or destroyed the click handler. Having
    // dragged does not by itself prevent the click.
    Component* click = liveHandler<PointerClickHandler>(done.click);
    if (!click) return;
    GameObject* hit = ui::raycast(scene_, position);
    // Compares handlers, not elements: pressing a button's label and releasing on its background
    // clicks, while releasing over another handler does not.
    if (hit && ui::isInteractable(*hit) && nearestHandler<PointerClickHandler>(*hit) == click)
        deliver<PointerClickHandler>(click, ComponentCall::OnPointerClick, [&](PointerClickHandler& h) {
            h.onPointerClick(eventAt(position, done.pressPosition));
        });
}

void UiSystem::cancel() {
    // press() calls this every time, so without an open gesture it must do nothing.
    if (!gesture_.pressed) return;
    Gesture done = gesture_;
    gesture_ = {};
    // An open drag is ended before the cancel event goes out, so drag state can be wound up first.
    if (done.dragging)
        deliver<EndDragHandler>(
            liveHandler<EndDragHandler>(done.endDrag), ComponentCall::OnEndDrag,
            [&](EndDragHandler& h) { h.onEndDrag(eventAt(done.lastDragPosition, done.pressPosition)); });
    // A cancel brings no position of its own, so the last known one is sent. lastPosition includes
    // moves too short to start a drag, which lastDragPosition leaves out.
    deliver<PointerCancelHandler>(
        liveHandler<PointerCancelHandler>(done.cancel), ComponentCall::OnPointerCancel,
        [&](PointerCancelHandler& h) { h.onPointerCancel(eventAt(done.lastPosition, done.pressPosition)); });
}

}  // namespace engine
