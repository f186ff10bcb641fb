// What a person sees of the game: the coloured balls drawn on the screen,
// where nothing drawn stands in front of them and no HUD element covers
// them, and how big each looks.
#pragma once
#include <optional>
#include <vector>
#include "engine/math/ray.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"

namespace popshot {
class Ball;
}

namespace popshot::app {

struct SeenBall {
    Ball* ball;
    engine::Vec2 screen;  // its centre, pixels
    float radius;         // how big it looks, pixels
};

// The screen rectangles of the HUD drawn over the view while a level is
// played (pause button, progress bar, score...), read from the HUD canvas.
std::vector<engine::Rect> hudRects();

// Whether a player could take a ball for a target: coloured, on the field
// (not in the player's magazine), not in flight and not popping.
bool isTargetBall(const Ball& ball);

// Every target ball in front of the camera whose centre is on the screen
// and clear of `hud`, and whose centre or most of its face nothing drawn
// (another ball, a wall, a crate, a barrel, the ground) hides.
std::vector<SeenBall> seenBalls(const engine::Camera& camera, const std::vector<engine::Rect>& hud);

// The target ball a press at `screen` covers: the first thing drawn along
// the camera's ray through it, when that is a target ball.
Ball* ballUnderFinger(const engine::Camera& camera, engine::Vec2 screen);

}  // namespace popshot::app
