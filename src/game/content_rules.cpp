#include "src/game/content_rules.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "services/demolition/breakable.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/game/stage_finish.h"
#include "src/paths/motion_tween.h"
#include "src/paths/path.h"
#include "src/paths/path_element.h"
#include "src/paths/path_follower.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/bomb.h"
#include "src/targets/bonus.h"
#include "src/targets/colour_blind_symbols.h"
#include "src/targets/enemy.h"

namespace popshot {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::serial::ValidationContext;

// The T components that will be live under `object` once the level is live,
// in hierarchy order (content is checked before anything is activated, so
// the active flags of the objects themselves are what counts).
template <class T>
void collectLive(const GameObject& object, std::vector<const T*>& out) {
    if (!object.activeSelf()) return;
    if (const T* found = object.getComponent<T>()) out.push_back(found);
    for (engine::Transform* child : object.transform().children()) collectLive<T>(child->gameObject(), out);
}

template <class T>
std::vector<const T*> liveUnder(const GameObject& object) {
    std::vector<const T*> out;
    collectLive<T>(object, out);
    return out;
}

std::string text(float x) {
    char out[32];
    std::snprintf(out, sizeof out, "%g", static_cast<double>(x));
    return out;
}

std::string text(Vec3 p) { return "(" + text(p.x) + ", " + text(p.y) + ", " + text(p.z) + ")"; }

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Every ball is a body and a renderer of its own, grouped by search on every hit.
void checkBallCount(const GameObject& figure, ValidationContext& v) {
    size_t balls = liveUnder<Ball>(figure).size();
    if (balls > ContentLimits::BALLS_PER_FIGURE)
        v.objectError(figure, "",
                      "figure '" + figure.name() + "' has " + std::to_string(balls) +
                          " balls; a figure may have at most " + std::to_string(ContentLimits::BALLS_PER_FIGURE));
}

// The box a level is played in: its player's route and a margin around it.
struct Bounds {
    Vec3 low, high;
    bool contains(Vec3 p) const {
        return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z && p.z <= high.z;
    }
    std::string describe() const {
        return "x " + text(low.x) + " to " + text(high.x) + ", y " + text(low.y) + " to " + text(high.y) + ", z " +
               text(low.z) + " to " + text(high.z);
    }
};

Bounds boundsAround(const std::vector<const PathElement*>& route) {
    Vec3 low = route.front()->transform().position(), high = low;
    for (const PathElement* e : route) {
        Vec3 p = e->transform().position();
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    Vec3 margin{ContentLimits::LEVEL_MARGIN, ContentLimits::LEVEL_MARGIN, ContentLimits::LEVEL_MARGIN};
    return {low - margin, high + margin};
}

// What the player does on reaching a waypoint before the last, in the order
// the player reads the flags: an end or a middle waypoint is passed, a stop
// starts the next wave, a start waits for the start panel; with none of
// these the player stands there for good.
enum class Role { Pass, Stop, Start, None };

Role roleOf(const PathElement& e) {
    if (e.isEnd) return Role::Pass;
    if (e.isShooting) return Role::Stop;
    if (e.isMiddle) return Role::Pass;
    if (e.isStart) return Role::Start;
    return Role::None;
}

// True when the route plays; its first fault is reported otherwise.
bool checkPlayerRoute(const GameObject& routeObject, const std::vector<const PathElement*>& route, size_t waves,
                      ValidationContext& v) {
    const PathElement& first = *route.front();
    if (roleOf(first) != Role::Start) {
        v.objectError(first.gameObject(), "",
                      "the first waypoint of the player's route is where the player waits for the start: it needs "
                      "isStart and none of isShooting, isMiddle and isEnd");
        return false;
    }
    size_t stops = 0;
    for (size_t i = 1; i + 1 < route.size(); ++i) {
        const PathElement& e = *route[i];
        Role role = roleOf(e);
        if (role == Role::Stop)
            ++stops;
        else if (role != Role::Pass) {
            v.objectError(e.gameObject(), "",
                          "waypoint '" + e.gameObject().name() +
                              "' of the player's route would hold the player for good: past the first waypoint "
                              "each needs isShooting, isMiddle or isEnd");
            return false;
        }
    }
    if (stops == waves) return true;
    v.objectError(routeObject, "",
                  "the player's route has " + std::to_string(stops) +
                      " shooting stops (the first and last waypoints aside) for " + std::to_string(waves) +
                      (waves == 1 ? " wave" : " waves") + "; it needs one stop per wave");
    return false;
}

// An enemy sets off when its wave starts and ends the level when it reaches
// the end of its route, so that route must exist, stay in the level and end
// at the player's stop.
void checkEnemyRoute(const Enemy& enemy, Vec3 stop, const Bounds& bounds, ValidationContext& v) {
    const GameObject& figure = enemy.gameObject();
    const std::string name = "enemy '" + figure.name() + "'";
    if (!bounds.contains(figure.transform().position()))
        return v.objectError(figure, "",
                             name + " stands at " + text(figure.transform().position()) +
                                 ", outside the level (the player's route and " + text(ContentLimits::LEVEL_MARGIN) +
                                 " units around it: " + bounds.describe() + ")");
    const PathFollower* follower = figure.getComponent<PathFollower>();
    const Path* path = follower ? follower->path.get() : nullptr;
    std::vector<const PathElement*> route =
        path ? liveUnder<PathElement>(path->gameObject()) : std::vector<const PathElement*>{};
    if (route.empty())
        return v.objectError(figure, "",
                             name +
                                 " needs a PathFollower with a route (a Path of at least one waypoint) to walk "
                                 "to the player");
    for (const PathElement* e : route)
        if (!bounds.contains(e->transform().position()))
            return v.objectError(e->gameObject(), "",
                                 "waypoint '" + e->gameObject().name() + "' of the route of " + name + " lies at " +
                                     text(e->transform().position()) + ", outside the level (" + bounds.describe() +
                                     ")");
    // A figure standing still (a target on a practice range) never walks it.
    if (follower->forwardSpeed == 0) return;
    Vec3 end = route.back()->transform().position();
    if (float gap = flatDistance(end, stop); gap > ContentLimits::ROUTE_END_REACH)
        v.objectError(route.back()->gameObject(), "",
                      "the route of " + name + " ends " + text(gap) + " units from its wave's stop at " + text(stop) +
                          "; it must end at the player, within " + text(ContentLimits::ROUTE_END_REACH) + " units");
}

}  // namespace

// Without a level there is nothing to play, and the game would wait forever.
// Every colour the gun deals needs a material, a burst and a symbol.
void checkGame(const Game& game, ValidationContext& v) {
    if (game.levels.empty()) v.fieldError("levels", "the game needs at least one level");
    for (size_t i = 0; i < game.levels.size(); ++i)
        if (!game.levels[i]) v.elementError("levels", i, "a level is needed here, found null");
    for (size_t i = 0; i < game.ballMaterials.size(); ++i) {
        const engine::MaterialPtr& material = game.ballMaterials[i];
        if (!material) {
            v.elementError("ballMaterials", i, "a colour of the palette needs its material, found null");
            continue;
        }
        const std::string& colour = material->name;
        const auto* pool = game.paletteParticles(colour);
        if (!pool)
            v.elementError("ballMaterials", i,
                           "colour " + colour +
                               " has no burst: the game has particle pools for Blue, Green, Red "
                               "and Yellow only");
        else if (pool->empty() || !pool->front())
            v.elementError("ballMaterials", i, "colour " + colour + " needs its burst: its particle pool is empty");
        else if (std::string symbol = ColourBlindSymbols::symbolFile(colour); !v.contentHas(symbol))
            v.elementError("ballMaterials", i, "colour " + colour + " needs its colour-blind symbol, " + symbol);
    }
}

void checkLevel(const Level& level, ValidationContext& v) {
    if (!level.player) return v.fieldError("player", "a level needs its player");
    const std::vector<const Stage*> waves = liveUnder<Stage>(level.gameObject());
    // A level of nothing but a walk would be won without a shot.
    if (waves.empty() && !level.stageFinish)
        return v.error("a level needs at least one wave (an active Stage with enemies under it) or a finish stage");
    const PathFollower* walker = level.player->getComponent<PathFollower>();
    const Path* path = walker ? walker->path.get() : nullptr;
    if (!path) return;  // the player's own rules say so
    std::vector<const PathElement*> route = liveUnder<PathElement>(path->gameObject());
    if (route.size() < 2) return;
    // Which stop a wave's enemies walk to is known once the route is right.
    if (!checkPlayerRoute(path->gameObject(), route, waves.size(), v)) return;
    const Bounds bounds = boundsAround(route);
    std::vector<Vec3> stops;
    for (size_t i = 1; i + 1 < route.size(); ++i)
        if (roleOf(*route[i]) == Role::Stop) stops.push_back(route[i]->transform().position());
    for (size_t w = 0; w < waves.size(); ++w) {
        std::vector<const Enemy*> enemies = liveUnder<Enemy>(waves[w]->gameObject());
        if (enemies.size() > ContentLimits::ENEMIES_PER_WAVE) {
            v.objectError(waves[w]->gameObject(), "",
                          "wave '" + waves[w]->gameObject().name() + "' has " + std::to_string(enemies.size()) +
                              " enemies; a wave may have at most " + std::to_string(ContentLimits::ENEMIES_PER_WAVE));
            continue;
        }
        size_t balls = 0;
        for (const Enemy* enemy : enemies) {
            checkBallCount(enemy->gameObject(), v);
            checkEnemyRoute(*enemy, stops[w], bounds, v);
            balls += liveUnder<Ball>(enemy->gameObject()).size();
        }
        if (balls > ContentLimits::BALLS_PER_WAVE)
            v.objectError(waves[w]->gameObject(), "",
                          "wave '" + waves[w]->gameObject().name() + "' has " + std::to_string(balls) +
                              " balls on its enemies; a wave may have at most " +
                              std::to_string(ContentLimits::BALLS_PER_WAVE));
    }
}

// A wave without enemies would never end, and the progress divides by the
// number of a wave's enemies.
void checkStage(const Stage& stage, ValidationContext& v) {
    if (stage.gameObject().activeSelf() && liveUnder<Enemy>(stage.gameObject()).empty())
        v.error("a wave (Stage) needs at least one active Enemy under it");
}

// The player walks the route of the PathFollower on its object, from its
// first waypoint on; with no route it never reaches a wave or the end.
void checkPlayer(const Player& player, ValidationContext& v) {
    if (!player.getComponent<PathFollower>()) v.error("a player needs a PathFollower on its object to walk its route");
}

void checkPathFollower(const PathFollower& follower, ValidationContext& v) {
    v.inRange("forwardSpeed", follower.forwardSpeed, 0, ContentLimits::MAX_WALK_SPEED);
    v.inRange("angleSpeed", follower.angleSpeed, 0.01, 100);
    if (!follower.getComponent<Player>()) return;
    const Path* path = follower.path.get();
    size_t waypoints = path ? liveUnder<PathElement>(path->gameObject()).size() : 0;
    if (!path)
        v.fieldError("path", "the player needs a route: a Path with at least 2 waypoints");
    else if (waypoints < 2)
        v.fieldError(
            "path", "the player's route needs at least 2 waypoints (PathElements), found " + std::to_string(waypoints));
}

void checkPath(const Path& path, ValidationContext& v) {
    size_t waypoints = liveUnder<PathElement>(path.gameObject()).size();
    if (waypoints > ContentLimits::WAYPOINTS_PER_ROUTE)
        v.error("a route has " + std::to_string(waypoints) + " waypoints; a route may have at most " +
                std::to_string(ContentLimits::WAYPOINTS_PER_ROUTE));
}

void checkMotionTween(const MotionTween& tween, ValidationContext& v) {
    v.inRange("duration", tween.duration, 0.01, 600);
}

void checkEnemy(const Enemy& enemy, ValidationContext& v) {
    v.inRange("colorsInGroup", enemy.colorsInGroup, 0, ContentLimits::BALLS_PER_FIGURE);
    checkBallCount(enemy.gameObject(), v);
}

void checkBonus(const Bonus& bonus, ValidationContext& v) {
    v.inRange("colorsInGroup", bonus.colorsInGroup, 0, ContentLimits::BALLS_PER_FIGURE);
    v.inRange("bonusMultiplier", bonus.bonusMultiplier, 0, 1000);
    checkBallCount(bonus.gameObject(), v);
}

void checkBomb(const Bomb& bomb, ValidationContext& v) {
    v.inRange("colorsInGroup", bomb.colorsInGroup, 0, ContentLimits::BALLS_PER_FIGURE);
    v.inRange("deadlyRange", bomb.deadlyRange, 0, ContentLimits::LEVEL_MARGIN);
}

// Every fragment is an object with a body of its own.
void checkBreakable(const services::Breakable& breakable, ValidationContext& v) {
    v.inRange("fragmentCount", breakable.fragmentCount, 1, ContentLimits::FRAGMENTS);
    v.inRange("fragmentLifetime", breakable.fragmentLifetime, 0, 60);
    v.inRange("pushSpeed", breakable.pushSpeed, 0, 1000);
}

}  // namespace popshot
