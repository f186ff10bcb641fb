/*
 * Decides when and where a tap falls from what the camera shows, then follows the shot to count
 * what it met. Each frame play() waits for viewStill() and for the reaction or pacing delay, then
 * chooseTap() picks a visible ball, shakes the aim and stores the loaded ball and the one under
 * the finger. watchShot() reads that stored state on later frames and settles the tally once a
 * flight it has seen is over. Another tap at a ball overwrites the state, so a shot not settled by
 * then goes uncounted.
 */
#include "app/lib/bot_person.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include "app/lib/bot_aim.h"
#include "app/lib/bot_sight.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/player/player.h"
#include "src/targets/group_search.h"

namespace popshot::app {

using engine::Vec2;
using engine::Vec3;

namespace {
Player* currentPlayer() {
    Game* game = Game::instance.get();
    Level* level = game ? game->getCurrentLevel() : nullptr;
    return level ? level->player.get() : nullptr;
}

// The ball drawn at the muzzle, the next to be fired.
Ball* loadedBall(const Player& player) {
    // Slot 0 is the muzzle; an empty magazine or slot gives null, and chooseTap() then aims
    // without a colour.
    if (player.bulletPoints.empty() || !player.bulletPoints[0]) return nullptr;
    return player.bulletPoints[0]->gameObject().getComponentInChildren<Ball>();
}

const SeenBall* biggest(const std::vector<const SeenBall*>& balls) {
    auto it = std::max_element(balls.begin(), balls.end(),
                               [](const SeenBall* a, const SeenBall* b) { return a->radius < b->radius; });
    return it == balls.end() ? nullptr : *it;
}

// The ball a shot that stuck was pulled against: the nearest of the balls
// it now hangs beside.
Ball* stuckTo(const Ball& shot) {
    // A shot with no parent hangs on no figure, so it has met nothing.
    const engine::Transform* parent = shot.transform().parent();
    if (!parent) return nullptr;
    Ball* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Ball* b : parent->gameObject().getComponentsInChildren<Ball>()) {
        if (b == &shot) continue;
        float d = engine::distance(b->transform().position(), shot.transform().position());
        if (d < best) best = d, nearest = b;
    }
    // Pulled against it means touching: the two radii apart.
    float touching = 0.5f * (shot.transform().lossyScale().x + (nearest ? nearest->transform().lossyScale().x : 0));
    // The 5% covers small gaps: two balls of width 2 touch at distance 2, and up to 2.1 still
    // counts.
    return nearest && best <= touching * 1.05f ? nearest : nullptr;
}
}  // namespace

std::string PersonTally::report() const {
    char line[160];
    std::snprintf(line, sizeof line, "person taps %d  out of reach %d  under the finger %d  met %d\n", taps, outOfReach,
                  underFinger, met);
    return line;
}

bool PersonPlayer::viewStill() {
    Game* game = Game::instance.get();
    engine::Camera* camera = game ? game->myCamera.get() : nullptr;
    if (!camera) return false;
    float now = engine::Time::time();
    Vec3 position = camera->transform().position(), forward = camera->transform().forward();
    float dt = now - lastTime_;
    // The first sample after a reset has nothing to compare with, and a frame without game time
    // would divide by zero.
    if (lastPosition_ && dt > 0) {
        float speed = engine::distance(position, *lastPosition_) / dt;
        // Rounding can push the dot product just past 1, where acos gives NaN; that would fail the
        // comparison below and pass for standing still.
        float cosine = std::clamp(engine::dot(forward, *lastForward_), -1.0f, 1.0f);
        float turn = std::acos(cosine) * engine::mathf::RAD2DEG / dt;
        if (speed > STILL_SPEED || turn > STILL_TURN_RATE) {
            // Dropping the planned tap too makes the next stop begin with a fresh reaction delay.
            stillSince_.reset();
            nextTap_.reset();
        } else if (!stillSince_) {
            stillSince_ = now;
        }
    }
    if (dt > 0 || !lastPosition_) {
        lastPosition_ = position;
        lastForward_ = forward;
        lastTime_ = now;
    }
    return stillSince_ && now - *stillSince_ >= STILL_SECONDS;
}

// lastForward_ may stay, as it is read only while lastPosition_ is set. The shot being followed is
// kept, so its result still counts.
void PersonPlayer::lookAway() {
    lastPosition_.reset();
    stillSince_.reset();
    nextTap_.reset();
}

std::optional<Vec2> PersonPlayer::play() {
    if (!viewStill()) return std::nullopt;
    float now = engine::Time::time();
    // A stop first noticed at 10.0 s gets its first tap between 10.7 and 11.1 s.
    if (!nextTap_) nextTap_ = *stillSince_ + STILL_SECONDS + random_.range(REACTION_MIN, REACTION_MAX);
    if (now < *nextTap_) return std::nullopt;
    nextTap_ = now + random_.range(TAP_MIN, TAP_MAX);
    return chooseTap();
}

std::optional<Vec2> PersonPlayer::chooseTap() {
    Game* game = Game::instance.get();
    engine::Camera* camera = game ? game->myCamera.get() : nullptr;
    Player* player = currentPlayer();
    if (!camera || !player) return std::nullopt;
    std::vector<SeenBall> seen = seenBalls(*camera, hudRects());
    float shortSide = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
    // On a short side of 720 pixels the error is 30 * 720 / 1080 = 20 pixels.
    float sigma = AIM_ERROR * shortSide / 1080;
    // Nothing to aim at: a person taps the middle of the view to see what
    // happens (a finish stage waits for the magazine to be fired).
    if (seen.empty())
        return Vec2{static_cast<float>(engine::Screen::width()) * 0.5f,
                    static_cast<float>(engine::Screen::height()) * 0.5f} +
               handShake(random_, sigma);

    Ball* loaded = loadedBall(*player);
    std::string colour = loaded ? loaded->materialName() : std::string();
    // These point into `seen`, which must stay unchanged while they are in use.
    std::vector<const SeenBall*> all, ofColour;
    for (const SeenBall& s : seen) {
        all.push_back(&s);
        if (!colour.empty() && sameColourName(s.ball->materialName(), colour)) ofColour.push_back(&s);
    }
    const SeenBall* target = nullptr;
    if (random_.value() < STRAY_CHANCE)
        target = all[static_cast<size_t>(random_.below(static_cast<int>(all.size())))];
    else
        target = ofColour.empty() ? biggest(all) : biggest(ofColour);

    Vec2 at = target->screen + handShake(random_, sigma);

    ++tally_.taps;
    Vec3 muzzle = player->shootStartPoint ? player->shootStartPoint->position() : player->transform().position();
    // Measured to the ball aimed at, even if the shaken tap lands elsewhere.
    if (engine::distance(muzzle, target->ball->transform().position()) > Player::AIM_DISTANCE) ++tally_.outOfReach;
    shot_ = loaded;
    Ball* finger = ballUnderFinger(*camera, at);
    fingerBall_ = finger;
    // Kept apart from fingerBall_, so the tap still counts if that ball is gone when the shot
    // ends.
    hadFinger_ = finger != nullptr;
    shotSeenFlying_ = false;
    return at;
}

void PersonPlayer::watchShot() {
    Ball* shot = shot_.get();
    if (shot && shot->isShooting) {
        shotSeenFlying_ = true;
        return;
    }
    // Not fired yet, or never (the gun was busy): the next tap forgets it.
    if (!shotSeenFlying_) return;
    // A shot that no longer exists counts as under the finger but not as met.
    if (hadFinger_) {
        ++tally_.underFinger;
        Ball* finger = fingerBall_.get();
        if (shot && finger && stuckTo(*shot) == finger) ++tally_.met;
    }
    shot_ = nullptr;
    fingerBall_ = nullptr;
    shotSeenFlying_ = hadFinger_ = false;
}

}  // namespace popshot::app
