// The root of a level copy: its player, its waves in play order, the
// optional finish stage and the aiming marker objects.
#pragma once
#include <vector>
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace orrery {
class Timer;
}

namespace popshot {

class Player;
class Stage;
class StageBase;
class StageFinish;

class Level : public engine::Behaviour {
    ENGINE_COMPONENT(Level)
public:
    engine::Ref<Player> player;
    // Refilled in awake from the Stage components found under this object, which replaces whatever
    // the scene data listed.
    std::vector<engine::Ref<Stage>> stages;
    engine::Ref<StageFinish> stageFinish;
    // Not part of the scene data: awake fills it with the children of viewfinderHelpersWrapper,
    // and it stays empty without a wrapper.
    std::vector<engine::Ref<engine::Transform>> viewfinderHelpers;
    engine::Ref<engine::Transform> viewfinderHelpersWrapper;
    engine::Ref<engine::Transform> viewfinder;
    engine::Ref<engine::Transform> helper;
    template <class V>
    void fields(V& v) {
        v("player", player);
        v("stages", stages);
        v("stageFinish", stageFinish);
        v("viewfinderHelpersWrapper", viewfinderHelpersWrapper);
        v("viewfinder", viewfinder);
        v("helper", helper);
    }

    void awake() override;
    // May return null: past the last wave it gives the finish stage, which is optional.
    StageBase* getCurrentStage() const;
    void onStageStart();
    void onStageEnd();
    void onStageFinishEnd();
    int getStageIndex() const { return stageIndex; }
    void continuePlayerFollower();

private:
    // Runs from 0 to stages.size(), where the upper end means that all waves are done.
    int stageIndex = 0;
    engine::Ref<orrery::Timer> timer;
};

}  // namespace popshot
