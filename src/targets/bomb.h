// A barrel: hit by a flying ball it blows up, scatters its hidden balls as
// new projectiles and destroys the enemies of the current stage in range.
#pragma once
#include <vector>
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "services/demolition/fragment_explosion.h"
#include "src/targets/hit_target.h"

namespace orrery {
class Timer;
}

namespace popshot {

class Ball;

class Bomb : public engine::Behaviour, public HitTarget {
    ENGINE_COMPONENT(Bomb)
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<services::FragmentExplosion> fragmentExplosion;
    engine::Ref<engine::BoxCollider> boxCollider;
    bool isMonoColor = false, isCustomColor = false;
    int colorsInGroup = 0;
    float deadlyRange = 0;
    template <class V>
    void fields(V& v) {
        v("meshRenderer", meshRenderer);
        v("fragmentExplosion", fragmentExplosion);
        v("boxCollider", boxCollider);
        v("isMonoColor", isMonoColor);
        v("isCustomColor", isCustomColor);
        v("colorsInGroup", colorsInGroup);
        v("deadlyRange", deadlyRange);
    }
    void onStart() override;
    // A fired ball that meets the barrel stops on it, and the barrel blows up.
    HitAnswer answerHit(Ball& ball, Ball* touched, engine::Collider& other) override;
    void explode();
    bool getIsDestroyed() const { return isDestroyed; }

private:
    std::vector<engine::Ref<Ball>> balls;
    engine::Ref<orrery::Timer> timer;
    bool isDestroyed = false;
};

}  // namespace popshot
