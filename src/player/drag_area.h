// The input surface over the game view: passes pointer down, drag, click and
// cancel on to the controller.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace popshot {

class DragArea : public engine::Behaviour,
                 public engine::PointerDownHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler,
                 public engine::PointerClickHandler,
                 public engine::PointerCancelHandler {
    ENGINE_COMPONENT(DragArea)
public:
    // The surface now in use; whichever woke last holds the slot.
    static inline engine::Ref<DragArea> instance;
    void awake() override { instance = this; }
    void onDestroy() override {
        // The slot is cleared only while it still points here, so the late destruction of an old
        // surface does not wipe out a newer one that has already woken.
        if (instance == this) instance = nullptr;
    }
    void onPointerDown(const engine::PointerEventData& e) override;
    // Neither end of a drag is forwarded: Player starts aiming in onTouch() or at its first
    // onDrag(), and fires in onClick().
    void onBeginDrag(const engine::PointerEventData&) override {}
    void onDrag(const engine::PointerEventData& e) override;
    void onEndDrag(const engine::PointerEventData&) override {}
    void onPointerClick(const engine::PointerEventData& e) override;
    void onPointerCancel(const engine::PointerEventData& e) override;
};

}  // namespace popshot
