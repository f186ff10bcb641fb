// A player who knows only what is drawn on the screen. It does not know how
// far the gun reaches or which wave is under way: it waits until the view
// stands still, reacts after a moment, then taps at a steady pace the
// biggest-looking ball of the colour it sees loaded (any colour when none
// is in sight), missing by a shaky hand and now and then tapping some
// other ball it sees. With no ball in sight it taps the middle of the view.
#pragma once
#include <optional>
#include <string>
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/math/vec.h"
#include "src/targets/ball.h"

namespace popshot::app {

// What the person's taps went at, for level design.
struct PersonTally {
    int taps = 0;         // taps aimed at a ball in sight
    int outOfReach = 0;   // of them, at a ball farther from the muzzle than the gun reaches
    int underFinger = 0;  // taps that fired a shot with a ball under the finger
    int met = 0;          // of them, shots that stuck to that ball
    std::string report() const;
};

class PersonPlayer {
public:
    explicit PersonPlayer(engine::Random& random) : random_(random) {}

    // The view stands still when the camera has moved slower than this for
    // STILL_SECONDS: the player has stopped walking. The camera's small
    // turns towards the figures at a stop are slower.
    static constexpr float STILL_SECONDS = 0.3f;
    static constexpr float STILL_SPEED = 2.0f;       // units a second
    static constexpr float STILL_TURN_RATE = 20.0f;  // degrees a second
    static constexpr float REACTION_MIN = 0.4f, REACTION_MAX = 0.8f;
    static constexpr float TAP_MIN = 1.0f, TAP_MAX = 1.6f;
    // One standard deviation of the miss on each axis, in pixels on a
    // screen whose short side is 1080 pixels; it scales with that side.
    static constexpr float AIM_ERROR = 30;
    static constexpr float STRAY_CHANCE = 0.1f;   // a tap at any ball in sight
    static constexpr float PANEL_SECONDS = 1.5f;  // reading a panel before pressing
    static constexpr float AD_SECONDS = 2.0f;     // looking at an ad before closing it

    // Each frame of play (no panel and no ad up): where to tap, if now.
    std::optional<engine::Vec2> play();
    // Each frame: follows the shot of the last tap to see what it met.
    void watchShot();
    // A panel or an ad hides the view: the next stop is noticed afresh.
    void lookAway();
    const PersonTally& tally() const { return tally_; }

private:
    bool viewStill();
    std::optional<engine::Vec2> chooseTap();

    engine::Random& random_;
    PersonTally tally_;
    std::optional<engine::Vec3> lastPosition_, lastForward_;
    float lastTime_ = 0;
    std::optional<float> stillSince_;
    std::optional<float> nextTap_;
    // The shot of the last tap and the ball under the finger then.
    engine::Ref<Ball> shot_, fingerBall_;
    bool hadFinger_ = false;
    bool shotSeenFlying_ = false;
};

}  // namespace popshot::app
