// What a fired ball can meet. The ball asks the nearest target above what it
// touched (above the resting ball it touched, if it touched one) how the hit
// goes, and each kind of target answers in its own way: a new kind of target
// is a new implementation, and the ball stays as it is.
#pragma once
#include <vector>
#include "engine/core/object.h"

namespace engine {
class Collider;
class Component;
class GameObject;
}  // namespace engine

namespace popshot {

class Ball;

// How a hit ends the fired ball's flight.
enum class HitAnswer {
    Ignored,  // the ball flies on
    Stopped,  // the shot ends where the ball is
    Stuck,    // the ball joined the target's balls, and the shot ends there
};

// What a popped ball of a target was worth; no owner, no points.
struct PopScore {
    int points = 0;
    const char* owner = nullptr;
};

class HitTarget {
public:
    virtual ~HitTarget() = default;

    // The fired `ball` touched `other`, a collider under this target;
    // `touched` is the target's resting ball it met, if it met one. The
    // target does its part (places the ball, takes it in, blows up) and says
    // how the shot goes on.
    virtual HitAnswer answerHit(Ball& ball, Ball* touched, engine::Collider& other) = 0;

    // A target that balls stick to (a figure) holds balls: a shot that ends
    // on it searches its group among them, and its popped balls score.
    virtual bool holdsBalls() const { return false; }
    // The shot of `ball`, stuck among this target's balls, has ended;
    // `popped` when its group (two balls or more) pops.
    virtual void shotEnded(Ball& ball, bool popped) {}
    // One of this target's balls popped from a hit.
    virtual PopScore ballPopped(Ball& ball) { return {}; }
};

// The nearest target above `object`, itself included; null if none.
HitTarget* hitTargetAbove(const engine::GameObject& object);

// The figure `ball` belongs to: the nearest target above it that holds balls.
engine::Component* figureHolding(const Ball& ball);

// A figure's list of balls (its left, centre or right side, say) takes the
// fired ball that stuck to one of them, once.
void joinList(std::vector<engine::Ref<Ball>>& list, const Ball& touched, Ball& fired);

}  // namespace popshot
