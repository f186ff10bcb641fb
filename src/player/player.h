// The shooter: walks the level's route, and at each shooting stop aims the
// gun and fires the loaded ball of its four-ball magazine. Also drives the
// camera sway and tracking and the idle gun sway.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "engine/anim/animator.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/ui/pointer_input.h"
#include "src/paths/path_follower_character.h"

namespace orrery {
class Timer;
class FixedTimer;
}  // namespace orrery

namespace popshot {

class Ball;

class Player : public PathFollowerCharacter {
    ENGINE_COMPONENT(Player)
public:
    engine::Ref<engine::Transform> gun;
    engine::Ref<engine::Transform> gunObject;
    engine::Ref<Ball> ballPrefab;
    std::vector<engine::Ref<engine::Transform>> bulletPoints;
    engine::Ref<engine::Transform> shootStartPoint;
    bool isShooting = false;
    engine::Ref<engine::Animator> myAnimator;
    float shootSpeed = 0.01f;
    template <class V>
    void fields(V& v) {
        v("gun", gun);
        v("gunObject", gunObject);
        v("ballPrefab", ballPrefab);
        v("bulletPoints", bulletPoints);
        v("shootStartPoint", shootStartPoint);
        v("myAnimator", myAnimator);
        v("shootSpeed", shootSpeed);
    }

    void awake() override;
    void onStart() override;
    void doUpdate() override;
    void onPathElementReached(PathElement& currentPathElement, bool isLast) override;

    void onTouch(const engine::PointerEventData& e);
    void onDrag(const engine::PointerEventData& e);
    void onClick(const engine::PointerEventData& e);
    // A press given up outside the game (the pointer left the window, or
    // the window lost focus): no shot, the marker goes, and the gun and
    // the base of the next drag are as the press found them.
    void onCancel(const engine::PointerEventData& e);

    void playBall();
    void shoot(std::function<void()> onEndDelegate);
    void reload(bool addNewBall);
    void stightenTheGun();
    void playHit();
    void playPrepare();

    // How far the gun reaches: the length of the aim ray, and where a shot
    // that meets nothing ends.
    static constexpr float AIM_DISTANCE = 70;

    bool getIsBusy() const { return isBusy; }
    bool getIsAiming() const { return isAiming; }
    bool getIsTouch() const { return isTouch; }
    static float limitToRange(float value, float inclusiveMinimum, float inclusiveMaximum);

    // Read by tests and the bot.
    engine::Vec3 getViewfinderOffset() const { return viewfinderOffset; }
    engine::Vec2 getLastDragOffset() const { return lastDragOffset; }
    bool getCenterCamera() const { return centerCamera; }
    int getShootIndex() const { return shootIndex; }
    int getScreenWidth() const { return screenWidth; }
    int getScreenHeight() const { return screenHeight; }
    bool getIsStraighteningTheGun() const { return isStraighteningTheGun; }
    orrery::FixedTimer* getShootTimer() const;

private:
    struct Shot;
    void updateViewfinder();
    void updateCameraAndGun();
    void swayGun(float dt);
    // Turns the camera towards `target`; gives the helper it aimed with, or
    // null when there is none and the camera stays.
    engine::Transform* trackTarget(engine::Transform& camera, engine::Vec3 target, float dt);
    void setViewfinderVisible(bool visible);
    void halt();

    bool isAiming = false;
    bool isDrag = false;
    bool isTouch = false;
    bool isStraighteningTheGun = false;
    engine::Vec3 viewfinderOffset;
    engine::Vec2 lastDragOffset;
    engine::Vec2 tempDragOffset;
    engine::Quat gunRotationAtPress;
    engine::Ref<orrery::Timer> straightenTimer;
    engine::Ref<orrery::FixedTimer> shootTimer;
    bool isBusy = false;
    bool rotateGunRight = true;
    bool rotateCameraRight = true;
    float rotateSpeed = 0.75f;
    bool isRotateSpeedInc = false;
    int shootIndex = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    bool centerCamera = false;
};

}  // namespace popshot
