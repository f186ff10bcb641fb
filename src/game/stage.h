// A wave: the enemies under this stage set off when the player reaches its
// shooting stop; the wave is over when all of them are destroyed.
#pragma once
#include "src/game/stage_base.h"

namespace popshot {

class Stage : public StageBase {
    ENGINE_COMPONENT(Stage)
public:
    template <class V>
    void fields(V& v) {
        StageBase::fields(v);
    }
    void awake() override;
    void start();
    void maybeEnd();
    const std::vector<engine::Ref<Enemy>>& getEnemies() const { return enemies; }

private:
    bool endReported = false;
};

}  // namespace popshot
