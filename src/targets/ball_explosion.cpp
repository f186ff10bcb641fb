// A ball's group search, the ordering of a group, and the animations that
// end balls, each a few named steps: pop (swell, shrink, pop), grey
// (pulse, then pop if hit) and the fade of a figure falling apart.
#include <algorithm>
#include <memory>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "src/game/game.h"
#include "src/targets/ball.h"
#include "src/targets/group_search.h"
#include "src/targets/hit_target.h"
#include "src/timing/easing.h"
#include "src/timing/timer.h"
#include "src/trace/trace.h"

namespace popshot {

using engine::Vec3;

namespace {
// A ball swells to this much of its size before it pops or turns grey.
constexpr float SWELL = 1.2f;

// Runs a completion callback, if any, and forgets it.
void callOnce(Ball::DefaultDelegate& callback) {
    if (!callback) return;
    // Moved out and cleared before the call, so a callback that leads back here finds nothing to
    // run again.
    auto once = std::move(callback);
    callback = nullptr;
    once();
}

void addTimerJob(orrery::Timer& timer, float duration, std::function<void(float)> progress, std::function<void()> end) {
    timer.addJob(std::make_shared<orrery::Timer::TimerJob>(std::move(progress), std::move(end), duration, false));
    timer.play();
}

// What the animations that end a ball carry from step to step: the ball,
// the figure it belonged to when its end began (which its pop scores for),
// its size then and at the top of its swell, and the completion callback.
struct Ending {
    engine::Ref<Ball> self;
    engine::Ref<engine::Component> figure;
    Vec3 start, peak;
    std::shared_ptr<Ball::DefaultDelegate> onDestroy;
};

// The opening both ends of a ball share.
Ending openEnding(Ball& ball, Ball::DefaultDelegate onDestroy) {
    Vec3 start = ball.transform().localScale();
    return {&ball, figureHolding(ball), start, start * SWELL,
            std::make_shared<Ball::DefaultDelegate>(std::move(onDestroy))};
}

std::function<void(float)> scaleBetween(engine::Ref<Ball> self, Vec3 from, Vec3 to) {
    return [self, from, to](float r) {
        if (Ball* b = self.get()) b->transform().setLocalScale(engine::mathf::lerp(from, to, 1 - r));
    };
}

// The ball is gone: its particles, the points its figure gives for it, the
// trace's note.
void pop(Ball& ball, const engine::Ref<engine::Component>& figure, bool hit) {
    Vec3 at = ball.transform().position();
    ball.gameObject().setActive(false);
    if (Game::instance)
        if (engine::ParticleSystem* effect = Game::instance->getExplodeParticles(ball)) {
            effect->transform().setPosition(at);
            effect->transform().setLocalScale({1, 1, 1});
            effect->play();
        }
    PopScore score;
    if (hit && Game::instance)
        if (HitTarget* target = engine::componentAs<HitTarget>(figure.get())) {
            score = target->ballPopped(ball);
            if (score.owner) Game::instance->showStagePoints(at, score.points);
        }
    trace::Value points, owner;
    if (score.owner) {
        points = score.points;
        owner = score.owner;
    }
    trace::emit("ball_popped", {{"color", ball.materialName()}, {"points", points}, {"owner", owner}});
    ball.gameObject().destroy();
}

// From the top of its swell the ball shrinks to nothing, then pops.
void shrinkThenPop(Ball& ball, const Ending& e, bool hit) {
    addTimerJob(*ball.timer, 0.05f, scaleBetween(e.self, e.peak, {}), [e, hit] {
        if (Ball* b = e.self.get()) pop(*b, e.figure, hit);
    });
}

// A popping ball swells quickly; its callback runs at the top of the swell.
void swellThenPop(const Ending& e, bool hit) {
    addTimerJob(*e.self->timer, 0.02f, scaleBetween(e.self, e.start, e.peak), [e, hit] {
        Ball* b = e.self.get();
        if (!b) return;
        callOnce(*e.onDestroy);
        shrinkThenPop(*b, e, hit);
    });
}

// A ball that turns grey pulses once; hit while its figure is there, it
// then pops. Its callback runs at the end of the pulse.
void pulseThenPop(const Ending& e, bool hit) {
    addTimerJob(
        *e.self->timer, 0.1f,
        [self = e.self, start = e.start, peak = e.peak](float r) {
            float p = orrery::Utils::interpolatePingPong(1 - r);
            if (Ball* b = self.get()) b->transform().setLocalScale(engine::mathf::lerp(start, peak, p));
        },
        [e, hit] {
            Ball* b = e.self.get();
            if (!b) return;
            if (hit && e.figure) b->explode(true);
            callOnce(*e.onDestroy);
        });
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

void Ball::explode(bool hit, DefaultDelegate onDestroy) {
    if (isExploded) return;
    if (Game::instance) Game::instance->playPopSound(transform().position());
    isExploded = true;
    swellThenPop(openEnding(*this, std::move(onDestroy)), hit);
}

void Ball::changeToGray(bool hit, DefaultDelegate onDestroy) {
    if (isExploded) return;
    pulseThenPop(openEnding(*this, std::move(onDestroy)), hit);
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
