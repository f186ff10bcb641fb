#include "src/game/stage_base.h"
#include "src/targets/enemy.h"

namespace popshot {

int countKilled(const std::vector<engine::Ref<Enemy>>& enemies) {
    int killed = 0;
    for (auto& e : enemies) {
        Enemy* enemy = e.get();
        if (!enemy || enemy->getIsDestroyed()) ++killed;
    }
    return killed;
}

}  // namespace popshot
