#include "src/game/board_contents.h"
#include "engine/core/component_cast.h"
#include "engine/core/scene.h"
#include "src/paths/updateable.h"
#include "src/targets/bomb.h"
#include "src/targets/bonus.h"

namespace popshot {

namespace {

void collect(const engine::GameObject& object, const engine::GameObject* leaving, bool inLeaving, BoardContents& out) {
    if (!object.activeInHierarchy()) return;
    inLeaving = inLeaving || &object == leaving;
    for (const auto& component : object.components()) {
        engine::Component* c = component.get();
        if (auto* bomb = engine::componentAs<Bomb>(c)) out.bombs.push_back(bomb);
        if (auto* bonus = engine::componentAs<Bonus>(c)) out.bonuses.push_back(bonus);
        if (auto* u = engine::componentAs<Updateable>(c); u && !inLeaving) out.updateables.push_back(u);
    }
    for (engine::Transform* child : object.transform().children())
        collect(child->gameObject(), leaving, inLeaving, out);
}

}  // namespace

BoardContents findBoardContents(const engine::GameObject& board, const engine::GameObject* leaving) {
    BoardContents out;
    out.hierarchyVersion = board.scene().hierarchyVersion();
    collect(board, leaving, false, out);
    return out;
}

const BoardContents& currentBoardContents(std::optional<BoardContents>& contents, const engine::GameObject& board,
                                          const engine::GameObject* leaving) {
    if (!contents || contents->hierarchyVersion != board.scene().hierarchyVersion())
        contents = findBoardContents(board, leaving);
    return *contents;
}

}  // namespace popshot
