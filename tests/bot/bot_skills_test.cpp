// How each skill of the bot plays a small level.
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <vector>
#include "app/lib/bot.h"
#include "app/lib/bot_aim.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/hud/play_panel.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/enemy.h"
#include "src/targets/group_search.h"
#include "tests/support/fixture_levels.h"

namespace popshot::testing {
namespace {

using app::Bot;
using app::BotSkill;
using engine::PointerInput;
using engine::Vec2;

// One wave of enemies that keep the given template colours and walk slowly.
GameFixture::Options oneWave(std::vector<std::vector<std::string>> enemies) {
    // The loop indexes `plan.waves[0]` by enemy, so the wave is built with exactly as many enemies
    // as there are colour lists.
    LevelPlan plan = wavesOf("T0", 1, static_cast<int>(enemies.size()), 0.5f);
    for (size_t i = 0; i < enemies.size(); ++i) {
        EnemyPlan& e = plan.waves[0][i];
        e.materials = enemies[i];
        // One ball for each name in the list: {"Red", "Blue"} gives an enemy with two balls.
        e.balls = static_cast<int>(enemies[i].size());
        e.colouring.rule = Colouring::Custom;
    }
    return optionsFor({plan});
}

// True only while figures are alive, the game is not over and the play panel is not showing. Each
// pointer is tested before the next is read, and a missing panel counts as closed. The tests use
// this to leave out presses that only start the level.
bool inWave() {
    Level* level = Game::instance ? Game::instance->getCurrentLevel() : nullptr;
    StageBase* stage = level ? level->getCurrentStage() : nullptr;
    return stage && !Game::instance->getIsGameOver() && !app::liveFigures(*stage).empty() &&
           !(PlayPanel::instance && PlayPanel::instance->gameObject().activeInHierarchy());
}

// Gives an empty name while no gun is ready, which `screenPointsOf` takes as any colour.
std::string loadedColour() {
    std::optional<app::ReadyGun> gun = app::readyGun();
    return gun ? gun->loaded.materialName() : std::string();
}

// Where the balls an enemy has left are on screen: those of `colour` (any,
// when empty), and with `visibleOnly` only those nothing stands in front of.
std::vector<Vec2> screenPointsOf(const Enemy& enemy, const std::string& colour, bool visibleOnly) {
    std::vector<Vec2> out;
    engine::Camera& camera = *Game::instance->myCamera;
    for (Ball* b : enemy.gameObject().getComponentsInChildren<Ball>()) {
        if (b->getIsExploded() || (!colour.empty() && !sameColourName(b->materialName(), colour))) continue;
        std::optional<Vec2> s = app::onScreen(camera, b->transform().position());
        // The ray goes through the ball's projected position, so a ball covered there is left out
        // even if its edge shows.
        if (s && (!visibleOnly || app::firstBallAlong(camera.screenPointToRay(*s), nullptr, 200) == b))
            out.push_back(*s);
    }
    return out;
}

// The mean position of the balls an enemy has left.
engine::Vec3 middleOf(const Enemy& enemy) {
    engine::Vec3 sum;
    int n = 0;
    for (Ball* b : enemy.gameObject().getComponentsInChildren<Ball>())
        if (!b->getIsExploded()) sum += b->transform().position(), ++n;
    // With no ball left, the enemy's own position stands in, which avoids dividing by zero and
    // still gives a usable distance.
    return n ? sum / static_cast<float>(n) : enemy.transform().position();
}

// An empty list gives the largest float, so a check that the distance is below a limit fails
// instead of passing unnoticed.
float distanceToClosest(Vec2 p, const std::vector<Vec2>& points) {
    float best = std::numeric_limits<float>::max();
    for (Vec2 q : points) best = std::min(best, (p - q).length());
    return best;
}

// Lets the bot play until the first outcome or `limit` seconds: `before`
// sees each frame before the bot acts, `after` what the bot sent for it.
void play(GameFixture& game, Bot& bot, float limit, const std::function<void()>& before,
          const std::function<void(const std::vector<PointerInput>&)>& after) {
    std::vector<PointerInput> sent;
    float end = engine::Time::time() + limit;
    while (engine::Time::time() < end && game.eventsNamed("game_finished").empty()) {
        // The buffer is reused, so it is emptied to keep an earlier frame's presses out of
        // `after`. The game advances only once both callbacks have run, so they read the same game
        // time.
        sent.clear();
        before();
        bot.act(game.runtime().ui(), sent);
        after(sent);
        game.frames(1);
    }
}

// Releases do not count, so a tap whose press and release come in different frames is counted
// once.
bool pressed(const std::vector<PointerInput>& sent) {
    return std::any_of(sent.begin(), sent.end(), [](auto& p) { return p.type == PointerInput::Type::Down; });
}

struct Tap {
    float t;
    Vec2 at;
    std::string loaded;
    std::vector<Vec2> sameColour;  // in sight, of the loaded colour
};

TEST(BotSkills, CasualTapsEveryFewSecondsNearABallOfTheLoadedColourOrOnTheSky) {
    GameFixture game(oneWave({{"Red", "Blue", "Red", "Blue", "Red", "Blue"}}));
    Bot bot(7, BotSkill::Casual);
    std::vector<Tap> taps;
    // Refilled on every frame in play before the bot acts, so a tap is judged by what was loaded
    // and in sight when the bot chose it. It is kept only if that frame brings a press.
    Tap seen;
    bool inPlay = false;
    play(
        game, bot, 40,
        [&] {
            inPlay = inWave();
            if (!inPlay) return;
            seen = {engine::Time::time(), {}, loadedColour(), {}};
            seen.sameColour = screenPointsOf(*wave(0).getEnemies()[0], seen.loaded, true);
        },
        [&](const std::vector<PointerInput>& sent) {
            if (!inPlay || !pressed(sent)) return;
            seen.at = sent.front().position;
            taps.push_back(seen);
        });
    ASSERT_GE(taps.size(), 8u);
    int atBalls = 0, atSky = 0;
    const float h = static_cast<float>(engine::Screen::height());
    for (size_t i = 0; i < taps.size(); ++i) {
        const Tap& tap = taps[i];
        SCOPED_TRACE("tap " + std::to_string(i) + " with " + tap.loaded + " loaded");
        if (i > 0) {
            EXPECT_NEAR(tap.t - taps[i - 1].t, Bot::CASUAL_TAP_SECONDS, 0.02f);
        }
        // No ball of the loaded colour in sight means the tap must go to the sky. Screen y grows
        // upwards: on a screen 2000 pixels high the tap has to land above 1700.
        if (tap.sameColour.empty()) {
            ++atSky;
            EXPECT_GT(tap.at.y, 0.85f * h) << "the sky, above the figures";
        } else {
            ++atBalls;
            // Four standard deviations of the hand's miss.
            EXPECT_LT(distanceToClosest(tap.at, tap.sameColour), 4 * Bot::CASUAL_AIM_ERROR);
        }
    }
    // Both cases must really occur, or the checks of one branch could pass without having run.
    EXPECT_GE(atBalls, 3);
    EXPECT_GE(atSky, 3);
}

// On a 1080 pixel wide screen the miss has a standard deviation of 25
// pixels on each axis, centred on the target; the hand is seeded.
TEST(BotSkills, TheCasualHandMissesNormallyAroundTheTarget) {
    // The fixed seed gives the same 20000 misses on each run. The standard error of a mean is 25 /
    // sqrt(20000), about 0.18 pixels, so the 0.6 allowed below is over three times that.
    engine::Random random(11);
    const int n = 20000;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    int withinOne = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 miss = app::handShake(random, 25);
        sx += miss.x, sy += miss.y;
        sxx += miss.x * miss.x, syy += miss.y * miss.y, sxy += miss.x * miss.y;
        withinOne += std::fabs(miss.x) <= 25;
    }
    EXPECT_NEAR(sx / n, 0, 0.6);
    EXPECT_NEAR(sy / n, 0, 0.6);
    EXPECT_NEAR(std::sqrt(sxx / n), 25, 0.5);
    EXPECT_NEAR(std::sqrt(syy / n), 25, 0.5);
    // The axes must not move together: 12 against a variance of 25 * 25 = 625 allows a correlation
    // of about 0.02.
    EXPECT_NEAR(sxy / n, 0, 12);
    // A normal distribution holds 68.3 % within one standard deviation.
    EXPECT_NEAR(static_cast<double>(withinOne) / n, 0.683, 0.01);
    engine::Random again(11);
    engine::Random fresh(11);
    EXPECT_EQ(app::handShake(again, 25).x, app::handShake(fresh, 25).x);
}

TEST(BotSkills, SprayFiresAtTheNearestEnemyWheneverTheGunCanWhateverTheColour) {
    GameFixture game(oneWave({{"Red", "Blue", "Red", "Blue", "Red", "Blue"}, {"Red", "Blue", "Red", "Blue"}}));
    game.frames(1);
    // The second enemy stands 6 units further back; pops push either back.
    std::vector<engine::Ref<Enemy>> enemies = wave(0).getEnemies();
    Enemy& second = *enemies[1];
    second.transform().setPosition(second.transform().position() - second.transform().forward() * 6);
    Bot bot(3, BotSkill::Spray);
    int shots = 0, wrongColour = 0;
    std::set<const Enemy*> targets;
    bool ready = false, upPending = false;
    std::string loaded;
    const Enemy* nearest = nullptr;
    std::vector<Vec2> nearBalls, otherBalls;
    play(
        game, bot, 30,
        [&] {
            // The frame after a press is not counted as ready, as the finger still has to come up:
            // a press in frame 10 rules out frame 11, and frame 12 may count again.
            ready = inWave() && app::readyGun() && !upPending;
            if (!ready) return;
            loaded = loadedColour();
            engine::Vec3 muzzle = app::readyGun()->muzzle;
            nearest = nullptr;
            // The list was copied before play began, so dead or vanished enemies have to be
            // skipped here. Distance runs from the muzzle to the middle of the balls left, so
            // losing balls can also change which enemy is nearest.
            for (auto& e : enemies)
                if (e && !e->getIsDestroyed() &&
                    (!nearest || engine::distance(muzzle, middleOf(*e)) < engine::distance(muzzle, middleOf(*nearest))))
                    nearest = e.get();
            // Any colour, and covered balls too, so the points span the whole group the bot may
            // fire at.
            nearBalls = screenPointsOf(*nearest, "", false);
            otherBalls.clear();
            for (auto& e : enemies)
                if (e && e.get() != nearest && !e->getIsDestroyed())
                    for (Vec2 p : screenPointsOf(*e, "", false)) otherBalls.push_back(p);
        },
        [&](const std::vector<PointerInput>& sent) {
            bool down = pressed(sent);
            // Must come before the early return. Otherwise the unready frame after a press would
            // never clear the flag, and no later frame would count as ready.
            upPending = down;
            if (!ready || (!down && shots == 0)) return;  // it still waits after pressing play
            // A failure leaves only this callback, not the test, and keeps `front()` below from
            // reading an empty list.
            ASSERT_TRUE(down) << "the gun was free to fire at " << engine::Time::time() << " s";
            ++shots;
            targets.insert(nearest);
            // The enemies carry only red and blue balls, so any other loaded colour matches
            // nothing on them.
            wrongColour += loaded != "Red" && loaded != "Blue";
            // On the nearest enemy: among its balls on screen, nearer to them than to the other's.
            Vec2 at = sent.front().position;
            // Once the other enemy is dead or has no ball on screen, there is nothing to compare
            // with.
            if (!otherBalls.empty()) {
                EXPECT_LT(distanceToClosest(at, nearBalls), distanceToClosest(at, otherBalls));
            }
            // The box starts inside out, so the first ball sets all four sides, and with no balls
            // the checks fail. Balls at x 400, 460 and 520 allow a tap from 399 to 521.
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (Vec2 b : nearBalls) {
                minX = std::min(minX, b.x), maxX = std::max(maxX, b.x);
                minY = std::min(minY, b.y), maxY = std::max(maxY, b.y);
            }
            EXPECT_GE(at.x, minX - 1);
            EXPECT_LE(at.x, maxX + 1);
            EXPECT_GE(at.y, minY - 1);
            EXPECT_LE(at.y, maxY + 1);
        });
    EXPECT_GE(shots, 5);
    EXPECT_EQ(targets.size(), 2u) << "the nearest changes as pops push the enemies back and they die";
    EXPECT_GE(wrongColour, 2) << "it fires whatever is loaded";
}

}  // namespace
}  // namespace popshot::testing
