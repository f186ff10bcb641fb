// What a level start needs from the board (the bombs and bonus figures to
// colour, the characters to tick), found in one walk of it instead of one
// walk for each kind.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include "engine/core/game_object.h"

namespace popshot {

class Bomb;
class Bonus;
class Updateable;

struct BoardContents {
    // The active components of each kind, in hierarchy order, as
    // getComponentsInChildren finds them.
    std::vector<Bomb*> bombs;
    std::vector<Bonus*> bonuses;
    // Without those at or under `leaving`.
    std::vector<Updateable*> updateables;
    // Scene::hierarchyVersion() at the walk: while it holds, the lists do.
    uint64_t hierarchyVersion = 0;
};

BoardContents findBoardContents(const engine::GameObject& board, const engine::GameObject* leaving);

// `contents` as they are now: found again only when there are none yet or
// the hierarchy changed since they were found.
const BoardContents& currentBoardContents(std::optional<BoardContents>& contents, const engine::GameObject& board,
                                          const engine::GameObject* leaving);

}  // namespace popshot
