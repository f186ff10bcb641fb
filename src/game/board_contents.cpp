/*
 * One recursive walk down the active hierarchy sorts components into the lists of a BoardContents,
 * using a per-walk table of kinds by type. The result carries the hierarchy version it was found
 * at, which currentBoardContents() compares to decide whether to walk again.
 */
#include "src/game/board_contents.h"
#include <typeinfo>
#include "engine/core/scene.h"
#include "engine/core/type_table.h"
#include "src/paths/updateable.h"
#include "src/targets/bomb.h"
#include "src/targets/bonus.h"

namespace popshot {

namespace {

// Separate bits, because one component can be of several kinds and then goes into several lists.
enum Kind : unsigned { IsBomb = 1, IsBonus = 2, IsUpdateable = 4 };

// The kinds a component is of hang on its dynamic type only: each type is
// tested once a walk, and most (balls, renderers, colliders) are of none.
class KindsByType {
public:
    unsigned of(engine::Component& c) {
        const std::type_info& type = typeid(c);
        // The pointer is tested, not the value: a stored 0 counts as found, so types of no kind
        // are not cast again.
        if (const unsigned* kinds = known_.find(type)) return *kinds;
        unsigned kinds = (dynamic_cast<Bomb*>(&c) ? IsBomb : 0u) | (dynamic_cast<Bonus*>(&c) ? IsBonus : 0u) |
                         (dynamic_cast<Updateable*>(&c) ? IsUpdateable : 0u);
        known_.put(type, kinds);
        return kinds;
    }

private:
    engine::TypeTable<unsigned> known_;
};

void collect(const engine::GameObject& object, const engine::GameObject* leaving, bool inLeaving, KindsByType& kinds,
             BoardContents& out) {
    // An inactive object ends the walk here for everything under it as well.
    if (!object.activeInHierarchy()) return;
    inLeaving = inLeaving || &object == leaving;
    for (const auto& component : object.components()) {
        engine::Component& c = *component;
        unsigned k = kinds.of(c);
        if (k == 0) continue;
        if (k & IsBomb) out.bombs.push_back(dynamic_cast<Bomb*>(&c));
        if (k & IsBonus) out.bonuses.push_back(dynamic_cast<Bonus*>(&c));
        // Only this list leaves out the `leaving` subtree; its bombs and bonuses are still
        // collected above.
        if ((k & IsUpdateable) && !inLeaving) out.updateables.push_back(dynamic_cast<Updateable*>(&c));
    }
    for (engine::Transform* child : object.transform().children())
        collect(child->gameObject(), leaving, inLeaving, kinds, out);
}

}  // namespace

BoardContents findBoardContents(const engine::GameObject& board, const engine::GameObject* leaving) {
    BoardContents out;
    out.hierarchyVersion = board.scene().hierarchyVersion();
    KindsByType kinds;
    collect(board, leaving, false, kinds, out);
    return out;
}

const BoardContents& currentBoardContents(std::optional<BoardContents>& contents, const engine::GameObject& board,
                                          const engine::GameObject* leaving) {
    // Only the version is compared, not the board or `leaving`, so a caller must pass the same two
    // for as long as it keeps `contents`.
    if (!contents || contents->hierarchyVersion != board.scene().hierarchyVersion())
        contents = findBoardContents(board, leaving);
    return *contents;
}

}  // namespace popshot
