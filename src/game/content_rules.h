// The game's rules for content it can play: checked when a file loads, in
// the game and in `popshot validate` alike, each fault reported once with
// its file and JSON path. The limits bound what the game allocates from
// content; docs/level-design.md says how each was chosen.
#pragma once
#include "engine/serial/validation_context.h"

namespace services {
class Breakable;
}

namespace popshot {

class Bomb;
class Bonus;
class Enemy;
class Game;
class Level;
class MotionTween;
class Path;
class PathFollower;
class Player;
class Stage;

struct ContentLimits {
    static constexpr int ENEMIES_PER_WAVE = 24;
    static constexpr int BALLS_PER_FIGURE = 200;
    static constexpr int BALLS_PER_WAVE = 1200;
    static constexpr int WAYPOINTS_PER_ROUTE = 64;
    static constexpr int FRAGMENTS = 64;
    // Units a second a figure or the player walks; a figure standing still
    // (a target on a practice range) walks at 0.
    static constexpr float MAX_WALK_SPEED = 30;
    // How far around the player's route a level reaches.
    static constexpr float LEVEL_MARGIN = 200;
    // How close to its wave's stop an enemy's route ends: it walks to the player.
    static constexpr float ROUTE_END_REACH = 8;
};

void checkGame(const Game& game, engine::serial::ValidationContext& v);
void checkLevel(const Level& level, engine::serial::ValidationContext& v);
void checkStage(const Stage& stage, engine::serial::ValidationContext& v);
void checkPlayer(const Player& player, engine::serial::ValidationContext& v);
void checkPathFollower(const PathFollower& follower, engine::serial::ValidationContext& v);
void checkPath(const Path& path, engine::serial::ValidationContext& v);
void checkMotionTween(const MotionTween& tween, engine::serial::ValidationContext& v);
void checkEnemy(const Enemy& enemy, engine::serial::ValidationContext& v);
void checkBonus(const Bonus& bonus, engine::serial::ValidationContext& v);
void checkBomb(const Bomb& bomb, engine::serial::ValidationContext& v);
void checkBreakable(const services::Breakable& breakable, engine::serial::ValidationContext& v);

}  // namespace popshot
