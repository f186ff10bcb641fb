// A ball's group search, the ordering of a group, and the animations that
// destroy balls: pop, pulse-then-pop, and the fade of a figure falling apart.
#include <algorithm>
#include <memory>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage_base.h"
#include "src/targets/ball.h"
#include "src/targets/bonus.h"
#include "src/targets/enemy.h"
#include "src/targets/group_search.h"
#include "src/timing/easing.h"
#include "src/timing/timer.h"
#include "src/trace/trace.h"

namespace popshot {

using engine::Vec3;

namespace {
// A ball swells to this much of its size before it pops or turns grey.
constexpr float SWELL = 1.2f;

// Zero angles when there is no game, level or stage.
Vec3 currentPointsAngles() {
    Level* level = Game::instance ? Game::instance->getCurrentLevel() : nullptr;
    StageBase* stage = level ? level->getCurrentStage() : nullptr;
    return stage ? stage->pointsEulerAngles : Vec3{};
}

// Runs a completion callback, if any, and forgets it.
void callOnce(Ball::DefaultDelegate& callback) {
    if (!callback) return;
    // Moved out and cleared before the call, so a callback that leads back here finds nothing to
    // run again.
    auto once = std::move(callback);
    callback = nullptr;
    once();
}

// `progress` gets the share of time still left, going from 1 to 0, which is why the callers work
// with 1 - r. The timer is started again after each job is added.
void addTimerJob(orrery::Timer& timer, float duration, std::function<void(float)> progress, std::function<void()> end) {
    timer.addJob(std::make_shared<orrery::Timer::TimerJob>(std::move(progress), std::move(end), duration, false));
    timer.play();
}
}  // namespace

bool Ball::sameColour(const Ball& a, const Ball& b) { return sameColourName(a.materialName(), b.materialName()); }

GroupCandidate Ball::groupCandidate() const {
    return {transform().position(), transform().lossyScale().x, materialName(), true};
}

// Turns the balls into plain values for searchGroup() and its answer back into pointers.
// `totalSiblings` is only appended to, and `ball` itself should be among `targetBalls`; otherwise
// the start index stays -1.
void Ball::GetSiblings(Ball& ball, std::vector<Ball*>& totalSiblings, const std::vector<Ball*>& targetBalls,
                       bool checkMaterial, bool startWatchdog) {
    std::vector<GroupCandidate> candidates;
    candidates.reserve(targetBalls.size());
    int startIndex = -1;
    for (size_t i = 0; i < targetBalls.size(); ++i) {
        Ball* c = targetBalls[i];
        if (c == &ball) startIndex = static_cast<int>(i);
        // A null ball still gets an entry, marked as not present, because the search answers with
        // indexes that must match `targetBalls`.
        candidates.push_back(c ? c->groupCandidate() : GroupCandidate{{}, 0, {}, false});
    }
    // The counter is static and shared by all searches. A fresh search resets it; one started with
    // false carries on counting, and on reaching the limit logs an error and adds nothing.
    if (startWatchdog) {
        watchdog = 0;
    } else if (++watchdog == GROUP_SEARCH_WATCHDOG_LIMIT) {
        engine::Log::error("Ball.GetSiblings() watchdog: " + std::to_string(watchdog));
        return;
    }
    GroupSearchResult result = searchGroup(ball.groupCandidate(), startIndex, candidates, checkMaterial, watchdog);
    watchdog = static_cast<int>(result.calls);
    if (result.watchdogFired)
        engine::Log::error("Ball.GetSiblings() watchdog: " + std::to_string(GROUP_SEARCH_WATCHDOG_LIMIT));
    for (int i : result.members) totalSiblings.push_back(targetBalls[static_cast<size_t>(i)]);
}

// The given ball comes first whatever the input order, and others at a distance of 100 or more are
// dropped: distances 3, 1 and 120 give the ball, then 1, then 3. Equal distances keep their input
// order. Entries must not be null.
std::vector<Ball*> Ball::SortBallsByDistance(const std::vector<Ball*>& ballsToSrot, Ball& ball) {
    Vec3 centre = ball.transform().position();
    std::vector<std::pair<float, Ball*>> keyed;
    keyed.reserve(ballsToSrot.size());
    for (Ball* x : ballsToSrot) {
        if (x == &ball) continue;
        float d = engine::distance(centre, x->transform().position());
        if (d < 100) keyed.emplace_back(d, x);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Ball*> sorted{&ball};
    for (auto& [d, x] : keyed) sorted.push_back(x);
    return sorted;
}

// Pops in two chained timer jobs: 0.02 s swelling to 1.2 times the size, then 0.05 s shrinking to
// nothing, so a scale of 0.5 goes to 0.6 and then to 0. Score, effect and destruction come at the
// end of the second. With `hit` false the ball pops without points and no figure is told.
void Ball::explode(bool hit, DefaultDelegate onDestroy) {
    if (isExploded) return;
    if (Game::instance) Game::instance->playPopSound(transform().position());
    // Set at the start rather than the end, so a second call during the animation does nothing,
    // its callback included, and group and figure checks already see the ball as gone.
    isExploded = true;
    Vec3 start = transform().localScale();
    Vec3 peak = start * SWELL;
    // The figure is looked up now because the ball may be moved out from under it before the
    // animation ends. Refs are used since figure and ball can both be destroyed meanwhile.
    engine::Ref<Enemy> enemy = getComponentInParent<Enemy>();
    engine::Ref<Bonus> bonus = getComponentInParent<Bonus>();
    engine::Ref<Ball> self = this;
    auto callback = std::make_shared<DefaultDelegate>(std::move(onDestroy));
    addTimerJob(
        *timer, 0.02f,
        [self, start, peak](float r) {
            if (Ball* b = self.get()) b->transform().setLocalScale(engine::mathf::lerp(start, peak, 1 - r));
        },
        [self, peak, hit, enemy, bonus, callback] {
            Ball* b = self.get();
            if (!b) return;
            // The callback runs at full swell, before the shrinking; if the ball is destroyed
            // earlier it never runs.
            callOnce(*callback);
            addTimerJob(
                *b->timer, 0.05f,
                [self, peak](float r) {
                    if (Ball* x = self.get()) x->transform().setLocalScale(engine::mathf::lerp(peak, {}, 1 - r));
                },
                [self, hit, enemy, bonus] {
                    Ball* x = self.get();
                    if (!x) return;
                    Vec3 at = x->transform().position();
                    // Switched off before the figure is told, so that a figure falling apart in
                    // response doesn't find this ball among its active children and start a fade
                    // on it.
                    x->gameObject().setActive(false);
                    if (Game::instance)
                        if (engine::ParticleSystem* effect = Game::instance->getExplodeParticles(*x)) {
                            effect->transform().setPosition(at);
                            effect->transform().setLocalScale({1, 1, 1});
                            effect->play();
                        }
                    // Both stay empty in the trace unless a figure was credited.
                    trace::Value points, owner;
                    if (hit && Game::instance) {
                        if (Enemy* e = enemy.get()) {
                            // An enemy's ball is worth one point, a bonus ball the figure's
                            // multiplier. The figure hears of the pop first and may fall apart
                            // within this call.
                            e->incDestoryedBalls(x, false);
                            Game::instance->showPoints(at, 1, currentPointsAngles());
                            points = 1;
                            owner = "enemy";
                        }
                        if (Bonus* bn = bonus.get()) {
                            bn->incDestoryedBalls(x);
                            Game::instance->showPoints(at, bn->bonusMultiplier, currentPointsAngles());
                            points = bn->bonusMultiplier;
                            owner = "bonus";
                        }
                    }
                    // Traced before destroy(), while the material name can still be read.
                    trace::emit("ball_popped", {{"color", x->materialName()}, {"points", points}, {"owner", owner}});
                    x->gameObject().destroy();
                });
        });
}

void Ball::changeToGray(bool hit, DefaultDelegate onDestroy) {
    // `isExploded` is checked but not set, so another hit may pop the ball during the pulse; the
    // explode() at the end then returns at once.
    if (isExploded) return;
    Vec3 start = transform().localScale();
    Vec3 peak = start * SWELL;
    engine::Ref<Enemy> enemy = getComponentInParent<Enemy>();
    engine::Ref<Bonus> bonus = getComponentInParent<Bonus>();
    engine::Ref<Ball> self = this;
    auto callback = std::make_shared<DefaultDelegate>(std::move(onDestroy));
    addTimerJob(
        *timer, 0.1f,
        [self, start, peak](float r) {
            float p = orrery::Utils::interpolatePingPong(1 - r);
            if (Ball* b = self.get()) b->transform().setLocalScale(engine::mathf::lerp(start, peak, p));
        },
        [self, hit, enemy, bonus, callback] {
            Ball* b = self.get();
            if (!b) return;
            if (hit) {
                // If both figures were present the second call would do nothing, as the first has
                // set `isExploded`.
                if (enemy) b->explode(true);
                if (bonus) b->explode(true);
            }
            callOnce(*callback);
        });
}

void Ball::fallAndFade(engine::Transform* parent) {
    transform().setParent(parent, true);
    if (auto* body = myRigidbody.get()) {
        body->setMass(100000);
        body->setVelocity({});
        // A ball stuck by a shot was frozen in onShootEnd(); without lifting that it would hang in
        // the air while it fades.
        body->setConstraints(engine::RigidbodyConstraints::None);
    }
    // Must come before the fade, which takes the material from the renderer when it starts.
    if (Game::instance) setMaterial(Game::instance->grayFadeMaterial);
    fadeDownAndDestroy();
}

void Ball::fadeDownAndDestroy() {
    engine::MeshRenderer* r = meshRenderer.get();
    // A ball without a material has nothing to fade, but goes all the same.
    engine::MaterialPtr material = r ? r->sharedMaterial() : nullptr;
    // The material is shared, so the fade shows on whatever else uses it.
    engine::Color start = material ? material->color : engine::Color{};
    engine::Ref<Ball> self = this;
    addTimerJob(
        *timer, 0.5f,
        [material, start](float remaining) {
            if (!material) return;
            float t = 1 - remaining;
            // Colour goes from its start value to white while alpha goes from 1 to 0: halfway, a
            // red of 0.5 is 0.75 and alpha is 0.5. Alpha starts at 1 rather than at the material's
            // own value, because an earlier fade may have left it at 0.
            material->color = {engine::mathf::lerp(start.r, 1, t), engine::mathf::lerp(start.g, 1, t),
                               engine::mathf::lerp(start.b, 1, t), engine::mathf::lerp(1, 0, t)};
        },
        [self, material] {
            // Sets the exact end state, whatever the last progress step reached.
            if (material) material->color = {1, 1, 1, 0};
            if (Ball* b = self.get()) b->gameObject().destroy();
        });
}

}  // namespace popshot
