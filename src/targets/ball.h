// One coloured sphere: the projectile the player fires and the building
// block of enemies, bonus figures and barrels. Resolves its contacts while
// it flies, finds its connected same-colour group and pops.
#pragma once
#include <functional>
#include <vector>
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "src/targets/group_search.h"

namespace orrery {
class Timer;
}

namespace popshot {

class Ball : public engine::Behaviour, public engine::TriggerListener {
    ENGINE_COMPONENT(Ball)
public:
    using DefaultDelegate = std::function<void()>;
    // The group search's neighbour tolerance, under the name a ball's
    // fields have always given it.
    static constexpr float diameterMultiplier = GROUP_NEIGHBOUR_FACTOR;  // NOLINT(readability-identifier-naming)

    engine::Ref<engine::MeshRenderer> meshRenderer;
    bool isShooting = false;
    bool isExploding = false;
    bool isOryginal = false;
    engine::Ref<engine::Rigidbody> myRigidbody;
    engine::Ref<orrery::Timer> timer;
    template <class V>
    void fields(V& v) {
        v("meshRenderer", meshRenderer);
        v("isOryginal", isOryginal);
        v("myRigidbody", myRigidbody);
    }

    void awake() override;
    // A fired ball meets everything; at rest, in a figure or the magazine, it
    // is one of the crowd (see collision_roles.h). Set before the physics step.
    void onEnable() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    // The flying ball met `other`: the target it belongs to answers the hit
    // (see hit_target.h).
    void myOnContactEnter(engine::Collider& other);
    // Moves the ball onto the surface of `other`, where it met it.
    void placeOn(engine::Collider& other);
    void onShootEnd();
    void setMaterial(const engine::MaterialPtr& material);
    bool getIsExploded() const { return isExploded; }
    std::string materialName() const;

    // The connected-group search: appends to `totalSiblings` every
    // candidate of the same colour connected to `ball`. `totalSiblings`
    // holds just `ball` when the search starts, as the shot's group does.
    static void GetSiblings(Ball& ball, std::vector<Ball*>& totalSiblings, const std::vector<Ball*>& targetBalls,
                            bool checkMaterial, bool startWatchdog);
    static std::vector<Ball*> SortBallsByDistance(const std::vector<Ball*>& ballsToSrot, Ball& ball);
    static bool sameColour(const Ball& a, const Ball& b);
    // What the group search reads of this ball.
    GroupCandidate groupCandidate() const;

    void explode(bool hit, DefaultDelegate onDestroy = nullptr);
    void changeToGray(bool hit, DefaultDelegate onDestroy = nullptr);
    void fadeDownAndDestroy();
    // A falling-apart figure lets the ball go: under `parent` (keeping its
    // world pose), heavy, at rest and free to fall, grey, fading away.
    void fallAndFade(engine::Transform* parent);

    static int watchdogCount() { return watchdog; }

private:
    void followShooting();

    bool isExploded = false;
    bool crowdRole_ = false;
    static inline int watchdog = 0;
};

}  // namespace popshot
