// Interfaces a component implements to receive pointer events. An event goes
// to the nearest enabled handler of its kind on the hit element or its
// ancestors.
#pragma once
#include "engine/ui/pointer_input.h"

namespace engine {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& eventData) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& eventData) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& eventData) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& eventData) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& eventData) = 0;
};

// A press that ended without a release (PointerInput::Type::Cancel, or a
// new press while the last one was still open): no click follows.
class PointerCancelHandler {
public:
    virtual ~PointerCancelHandler() = default;
    virtual void onPointerCancel(const PointerEventData& eventData) = 0;
};

}  // namespace engine
