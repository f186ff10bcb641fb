// The person model sees only what is drawn, waits for the view to stop and
// taps at a person's pace.
#include "app/lib/bot_person.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include "app/lib/bot.h"
#include "app/lib/bot_sight.h"
#include "app/lib/panel_buttons.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "engine/ui/canvas.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/hud/play_panel.h"
#include "src/hud/waves_progress_bar.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/enemy.h"
#include "tests/support/fixture_levels.h"

namespace popshot::testing {
namespace {

using app::Bot;
using app::BotSkill;
using app::PersonPlayer;
using engine::PointerInput;
using engine::Vec2;
using engine::Vec3;

GameFixture::Options oneSlowWave(int enemies, int balls) {
    LevelPlan plan = wavesOf("T0", 1, enemies, 0.3f);
    for (EnemyPlan& e : plan.waves[0]) {
        e.balls = balls;
        e.materials.assign(static_cast<size_t>(balls), "Red");
        e.colouring.rule = Colouring::Custom;
    }
    return optionsFor({plan});
}

engine::Camera& camera() { return *Game::instance->myCamera; }

// Plays until the player stands at its first stop with the gun free.
void reachFirstStop(GameFixture& game) {
    pressPlay(game);
    for (int i = 0; i < 600 && (currentLevel().player->getIsBusy() || wave(0).getEnemies().empty()); ++i)
        game.frames(1);
    ASSERT_FALSE(currentLevel().player->getIsBusy());
}

std::vector<Ball*> ballsOf(int enemy) {
    return wave(0).getEnemies()[static_cast<size_t>(enemy)]->gameObject().getComponentsInChildren<Ball>();
}

bool seen(const Ball& ball) {
    std::vector<app::SeenBall> all = app::seenBalls(camera(), app::hudRects());
    return std::any_of(all.begin(), all.end(), [&](const app::SeenBall& s) { return s.ball == &ball; });
}

// Puts a ball where the camera's ray through `screen` is `depth` along.
void placeOnRay(Ball& ball, Vec2 screen, float depth) {
    ball.transform().setPosition(camera().screenPointToRay(screen).pointAt(depth));
}

TEST(PersonSight, ABallBehindAnotherBallOrADrawnColliderIsNotSeen) {
    GameFixture game(oneSlowWave(1, 3));
    reachFirstStop(game);
    std::vector<Ball*> balls = ballsOf(0);
    Ball& front = *balls[0];
    Ball& back = *balls[1];
    const Vec2 spot{540, 1100}, aside{300, 1100};
    placeOnRay(front, spot, 25);
    placeOnRay(back, spot, 30);
    placeOnRay(*balls[2], aside, 30);
    EXPECT_TRUE(seen(front));
    EXPECT_FALSE(seen(back)) << "straight behind the front ball";
    EXPECT_TRUE(seen(*balls[2]));
    EXPECT_EQ(app::ballUnderFinger(camera(), spot), &front);

    // A little to the side, most of the back ball shows: it is seen.
    Vec3 side = camera().transform().right() * 0.9f;
    back.transform().setPosition(camera().screenPointToRay(spot).pointAt(30) + side);
    EXPECT_TRUE(seen(back));

    // A drawn box hides it; an undrawn trigger of the same size does not.
    engine::GameObject& box = game.scene().createGameObject("Crate");
    box.transform().setPosition(camera().screenPointToRay(aside).pointAt(20));
    box.transform().setLocalScale({3, 3, 3});
    box.addComponent<engine::BoxCollider>();
    auto& mesh = box.addComponent<engine::MeshRenderer>();
    EXPECT_FALSE(seen(*balls[2])) << "behind a crate";
    EXPECT_EQ(app::ballUnderFinger(camera(), aside), nullptr);
    mesh.setEnabled(false);
    EXPECT_TRUE(seen(*balls[2])) << "an undrawn collider hides nothing";

    // Under the ground, which is drawn but collides with nothing.
    balls[2]->transform().setPosition(balls[2]->transform().position() - Vec3{0, 8, 0});
    EXPECT_FALSE(seen(*balls[2])) << "under the ground";
}

TEST(PersonSight, NoBallUnderTheHudOrOffTheScreenIsSeen) {
    GameFixture game(oneSlowWave(1, 3));
    reachFirstStop(game);
    std::vector<Ball*> balls = ballsOf(0);
    std::vector<engine::Rect> hud = app::hudRects();
    std::optional<Vec2> pause = app::pauseButtonCentre();
    ASSERT_TRUE(pause);
    ASSERT_TRUE(std::any_of(hud.begin(), hud.end(), [&](auto& r) { return r.contains(pause->x, pause->y); }))
        << "the pause button is part of the HUD";
    // The progress bar's middle, from the HUD object itself.
    auto* bar = Game::instance->wavesProgressBar->getComponent<engine::RectTransform>();
    auto* canvas = Game::instance->wavesProgressBar->gameObject().getComponentInParent<engine::Canvas>(true);
    engine::Rect barRect = canvas->canvasToScreen(bar->rect);
    Vec2 barMiddle{barRect.x + barRect.width / 2, barRect.y + barRect.height / 2};

    placeOnRay(*balls[0], *pause, 30);
    placeOnRay(*balls[1], barMiddle, 30);
    balls[2]->transform().setPosition(camera().transform().position() - camera().transform().forward() * 10);
    for (Ball* b : balls) EXPECT_FALSE(seen(*b)) << b->gameObject().name();
    // The same balls below the HUD, in the open, are seen.
    placeOnRay(*balls[0], {pause->x, pause->y - 300}, 30);
    placeOnRay(*balls[1], {barMiddle.x, barMiddle.y - 300}, 30);
    EXPECT_TRUE(seen(*balls[0]));
    EXPECT_TRUE(seen(*balls[1]));
}

TEST(PersonSight, TheBiggestLookingBallIsTheNearestOfTheSameSize) {
    GameFixture game(oneSlowWave(1, 2));
    reachFirstStop(game);
    std::vector<Ball*> balls = ballsOf(0);
    placeOnRay(*balls[0], {400, 1100}, 20);
    placeOnRay(*balls[1], {700, 1100}, 40);
    std::vector<app::SeenBall> all = app::seenBalls(camera(), app::hudRects());
    auto radiusOf = [&](const Ball& b) {
        auto it = std::find_if(all.begin(), all.end(), [&](auto& s) { return s.ball == &b; });
        return it == all.end() ? 0.0f : it->radius;
    };
    EXPECT_NEAR(radiusOf(*balls[0]), 2 * radiusOf(*balls[1]), 0.1f * radiusOf(*balls[1]));
}

// Every frame of a level played by the person: when the camera moved and
// when the person tapped.
struct PersonRun {
    std::vector<float> taps;         // game time of each press in play
    std::vector<float> movingUntil;  // the last moving frame before each tap
    std::vector<Vec2> at;
    // The biggest-looking ball in sight of the loaded colour, else of any.
    std::vector<Vec2> biggestOfColour;
};

PersonRun playAsPerson(GameFixture& game, uint64_t seed, float seconds) {
    game.frames(1);
    Bot bot(seed, BotSkill::Person);
    PersonRun run;
    std::optional<Vec3> last;
    float lastMoving = -1;
    std::vector<PointerInput> sent;
    float end = engine::Time::time() + seconds;
    while (engine::Time::time() < end && game.eventsNamed("game_finished").empty()) {
        Vec3 p = camera().transform().position();
        if (last && engine::distance(p, *last) > 5 * PersonPlayer::STILL_SPEED * engine::Time::deltaTime())
            lastMoving = engine::Time::time();
        last = p;
        bool playing = !(PlayPanel::instance && PlayPanel::instance->gameObject().activeInHierarchy());
        std::optional<Vec2> target;
        if (playing) {
            Player& player = *currentLevel().player;
            Ball* loaded = player.bulletPoints[0]->gameObject().getComponentInChildren<Ball>();
            float best = 0, bestAny = 0;
            std::optional<Vec2> any;
            for (const app::SeenBall& s : app::seenBalls(camera(), app::hudRects())) {
                if (loaded && s.ball->materialName() == loaded->materialName() && s.radius > best)
                    best = s.radius, target = s.screen;
                if (s.radius > bestAny) bestAny = s.radius, any = s.screen;
            }
            if (!target) target = any;
        }
        sent.clear();
        bot.act(game.runtime().ui(), sent);
        for (const PointerInput& in : sent)
            if (in.type == PointerInput::Type::Down && playing) {
                run.taps.push_back(engine::Time::time());
                run.movingUntil.push_back(lastMoving);
                run.at.push_back(in.position);
                run.biggestOfColour.push_back(target.value_or(Vec2{-1e4f, -1e4f}));
            }
        game.frames(1);
    }
    return run;
}

TEST(PersonPlay, WaitsForTheViewToStopThenTapsAtAPersonsPace) {
    GameFixture game(oneSlowWave(2, 6));
    PersonRun run = playAsPerson(game, 5, 40);
    ASSERT_GE(run.taps.size(), 6u);
    const float earliest = PersonPlayer::STILL_SECONDS + PersonPlayer::REACTION_MIN;
    for (size_t i = 0; i < run.taps.size(); ++i) {
        SCOPED_TRACE("tap " + std::to_string(i));
        EXPECT_GE(run.taps[i] - run.movingUntil[i], earliest - 0.05f) << "not before the view stood still";
        if (i > 0 && run.movingUntil[i] < run.taps[i - 1]) {
            EXPECT_GE(run.taps[i] - run.taps[i - 1], PersonPlayer::TAP_MIN - 0.02f);
            EXPECT_LE(run.taps[i] - run.taps[i - 1], PersonPlayer::TAP_MAX + 0.02f);
        }
    }
    EXPECT_LE(run.taps.front() - run.movingUntil.front(),
              PersonPlayer::STILL_SECONDS + PersonPlayer::REACTION_MAX + 0.05f);
}

TEST(PersonPlay, MostTapsGoAtTheBiggestLookingBallOfTheLoadedColour) {
    GameFixture game(oneSlowWave(2, 6));
    PersonRun run = playAsPerson(game, 9, 40);
    ASSERT_GE(run.taps.size(), 10u);
    const float sigma = PersonPlayer::AIM_ERROR;  // the fixture's screen is 1080 wide
    int near = 0;
    for (size_t i = 0; i < run.taps.size(); ++i) near += (run.at[i] - run.biggestOfColour[i]).length() < 4 * sigma;
    // One tap in ten goes at any ball in sight; the hand stays within four
    // standard deviations nearly always.
    EXPECT_GE(near, static_cast<int>(0.75 * static_cast<double>(run.taps.size())));
}

}  // namespace
}  // namespace popshot::testing
