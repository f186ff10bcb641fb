// A walking figure of balls: walks its path towards the player, reacts to
// hits, dies when none of its own balls is left (or at once near a barrel),
// and loses the level for the player when it reaches the end of its path.
// A kind of enemy with behaviour of its own derives from it and answers
// hits, pops and the end of a shot in its own way.
#pragma once
#include <string>
#include <vector>
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/assets.h"
#include "src/paths/path_follower_character.h"
#include "src/targets/hit_target.h"

namespace orrery {
class Timer;
}

namespace popshot {

class Ball;

class Enemy : public PathFollowerCharacter, public HitTarget {
    ENGINE_COMPONENT(Enemy)
public:
    static inline const std::string WALKING = "Walking";
    // The five hit names make setAnimationTrigger halt the path for 2 seconds; the other names
    // only set the trigger.
    static inline const std::string HIT_THE_GROIN = "HitTheGroin";
    static inline const std::string HIT = "Hit";
    static inline const std::string DYING = "Dying";
    static inline const std::string HIT_FROM_LEFT = "HitFromLeft";
    static inline const std::string HIT_FROM_CENTER = "HitFromCenter";
    static inline const std::string HIT_FROM_RIGHT = "HitFromRight";
    static inline const std::string ATTACK = "Attack";
    static inline const std::string ZOMPIE_WALK = "ZombieWalk";

    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::Transform>> ballPoints;
    // Goes up with each incDestoryedBalls call, even one after death; death is decided by scanning
    // the child balls, not by this count.
    int destroyedBalls = 0;
    // The ball whose second material shows the face; without it setFace changes nothing.
    engine::Ref<Ball> face;
    engine::Ref<Ball> stomach;
    std::vector<engine::Ref<Ball>> centerBalls, leftBalls, rightBalls;
    bool isBoss = false, isBonus = false;
    bool isMonoColor = false, isCustomColor = false;
    int colorsInGroup = 0;
    engine::Ref<engine::Rigidbody> myRigidbody;
    // Takes the FigureBody role in awake and is switched off at death.
    engine::Ref<engine::CapsuleCollider> myCollider;
    // Visits the set-up values, each under its own name; run-time state such as destroyedBalls,
    // the timers and isDestroyed is left out.
    template <class V>
    void fields(V& v) {
        v("animator", animator);
        v("ballPoints", ballPoints);
        v("face", face);
        v("stomach", stomach);
        v("centerBalls", centerBalls);
        v("leftBalls", leftBalls);
        v("rightBalls", rightBalls);
        v("isBoss", isBoss);
        v("isBonus", isBonus);
        v("isMonoColor", isMonoColor);
        v("isCustomColor", isCustomColor);
        v("colorsInGroup", colorsInGroup);
        v("myRigidbody", myRigidbody);
        v("myCollider", myCollider);
    }

    void awake() override;
    void onStart() override;
    void doUpdate() override;
    void onPathElementReached(PathElement& targetPathElement, bool isLast) override;

    // A fired ball that touched one of the figure's balls sticks beside it,
    // facing the gun, while the figure stands.
    HitAnswer answerHit(Ball& ball, Ball* touched, engine::Collider& other) override;
    bool holdsBalls() const override { return true; }
    // A shot that popped a group pushes the figure back; one that popped
    // nothing and touches none of the figure's own balls falls away. Then
    // the figure, if it still stands, shows where it was hit.
    void shotEnded(Ball& ball, bool popped) override;
    // Each popped ball is worth a point; the figure falls apart when none of
    // its own balls is left.
    PopScore ballPopped(Ball& ball) override;

    // One of the figure's balls is gone (or, forced, a barrel blew the
    // figure up).
    virtual void incDestoryedBalls(Ball* ball, bool forceDestroy);
    // A shot popped a group of the figure: it is pushed back.
    virtual void onEnemyHit();
    // The face and the hit animation, by where `ball` stuck.
    virtual void reactToHit(Ball& ball);
    void fallApartAndFade();
    void disapear();
    void maybeSetSadFace();
    void maybeSetDevilFace();
    void maybeSetHappyFace();
    void setAnimationTrigger(const std::string& name);
    bool getIsDestroyed() const { return isDestroyed; }

private:
    bool touchesOwnBall(const Ball& ball) const;
    void fallAway(Ball& ball);
    bool setFace(const engine::TexturePtr& texture);

    // timer runs the face change and the final sinking, timer2 the motions of hit and death,
    // timer3 the pause of the path after a hit.
    engine::Ref<orrery::Timer> timer, timer2, timer3;
    // Set in incDestoryedBalls and not cleared again; reached path elements are ignored from then
    // on.
    bool isDestroyed = false;
};

}  // namespace popshot
