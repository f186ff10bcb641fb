/*
 * Advances the turn by speed times frame time and records the ball's lowest height.
 */
#include "tests/engine_sample/turntable.h"
#include <algorithm>
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine_sample {

void Turntable::update() {
    float step = degreesPerSecond * engine::Time::deltaTime();
    transform().rotate({0, step, 0});
    turned += step;
    // With no live ball the record stays as it was, infinity at first.
    if (engine::Rigidbody* body = ball.get()) lowestBall = std::min(lowestBall, body->transform().position().y);
    ++updates;
}

}  // namespace engine_sample
