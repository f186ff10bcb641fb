/*
 * Hands each pointer event it forwards straight to the running game, which decides what a press
 * means; while there is no game, the event is dropped without effect.
 */
#include "src/player/drag_area.h"
#include "src/game/game.h"

namespace popshot {

void DragArea::onPointerDown(const engine::PointerEventData& e) {
    if (Game::instance) Game::instance->onTouch(e);
}

void DragArea::onDrag(const engine::PointerEventData& e) {
    if (Game::instance) Game::instance->onDrag(e);
}

void DragArea::onPointerClick(const engine::PointerEventData& e) {
    if (Game::instance) Game::instance->onClick(e);
}

void DragArea::onPointerCancel(const engine::PointerEventData& e) {
    if (Game::instance) Game::instance->onCancel(e);
}

}  // namespace popshot
