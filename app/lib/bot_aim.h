// What the bot sees and where its shots go: the gun when it may fire, the
// figures of the wave under way, the first ball along a line of flight, a
// clear shot into the sky, and a hand that shakes.
#pragma once
#include <optional>
#include <vector>
#include "engine/core/random.h"
#include "engine/math/ray.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "src/player/player.h"

namespace engine {
class GameObject;
}

namespace popshot {
class Ball;
class Bomb;
class Level;
class StageBase;
}  // namespace popshot

namespace popshot::app {

// The gun at a stop, loaded and free to fire.
struct ReadyGun {
    Level& level;
    StageBase& stage;
    engine::Camera& camera;
    Ball& loaded;
    engine::Vec3 muzzle;
};

// Empty while the level is over, the player walks, a shot is in flight or
// the magazine is empty.
std::optional<ReadyGun> readyGun();

// The live enemies of the stage, then the finish's live bonus figures.
std::vector<engine::GameObject*> liveFigures(StageBase& stage);

// Where `world` is on screen, when it is in front of the camera and on it,
// clear of the pause button.
std::optional<engine::Vec2> onScreen(const engine::Camera& camera, engine::Vec3 world);

// What a ball flying along `flight` meets first within `length`, nearest
// hit first. A wall, an obstacle or a barrel in the way stops it (the
// barrel is reported through `barrel`).
Ball* firstBallAlong(const engine::Ray& flight, Bomb** barrel, float length = Player::AIM_DISTANCE);

// What a shot fired by a press at `screen` meets first: the ball flies from
// the muzzle through the aim point.
Ball* firstBallHit(const engine::Camera& camera, engine::Vec2 screen, engine::Vec3 muzzle, Bomb** barrel);

// A press high up, clear of the pause button, whose shot meets no figure
// and no barrel.
engine::Vec2 skyShot(const engine::Camera& camera, engine::Vec3 muzzle, float ballWidth);

// A normally distributed miss, `sigma` pixels on each axis.
engine::Vec2 handShake(engine::Random& random, float sigma);

}  // namespace popshot::app
