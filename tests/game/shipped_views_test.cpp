// What the player sees of the shipped levels at every stop, on tall and
// wide screens: the whole live wave in view and clear of the HUD, and no
// figure of a later wave on the screen while it is out of the gun's reach.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/lib/bot_sight.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/enemy.h"
#include "tests/support/fixture_levels.h"

namespace popshot::testing {
namespace {

struct Screen {
    const char* name;
    int width, height;
};

const Screen SCREENS[] = {
    {"Portrait9x16", 1080, 1920},
    {"Portrait9x19_5", 1080, 2340},
    {"Portrait9x21", 1080, 2520},
    {"Landscape16x9", 1920, 1080},
};

struct ViewCase {
    int level;
    Screen screen;
};

std::string caseName(const ::testing::TestParamInfo<ViewCase>& info) {
    return "Template" + std::to_string(info.param.level) + "_" + info.param.screen.name;
}

std::vector<ViewCase> allCases() {
    std::vector<ViewCase> out;
    for (int level = 0; level < SHIPPED_TEMPLATES; ++level)
        for (const Screen& screen : SCREENS) out.push_back({level, screen});
    return out;
}

class ShippedView : public ::testing::TestWithParam<ViewCase> {
protected:
    static GameFixture::Options optionsAt(const TempDir& dir, const ViewCase& c) {
        seedLevelCounter(dir.path(), c.level);
        GameFixture::Options options;
        options.dataDir = dir.path();
        options.screenWidth = c.screen.width;
        options.screenHeight = c.screen.height;
        return options;
    }

    TempDir dir;
    GameFixture game{optionsAt(dir, GetParam())};
};

// Where a ball's disc lies on screen: its centre and its radius in pixels.
struct Disc {
    engine::Vec2 centre;
    float radius;
    bool inFront;
};

Disc discOf(const engine::Camera& camera, const Ball& ball) {
    engine::Vec3 p = ball.transform().position();
    engine::Vec3 s = camera.worldToScreenPoint(p);
    float r = 0.5f * ball.transform().lossyScale().x;
    engine::Vec3 edge = camera.worldToScreenPoint(p + camera.transform().up() * r);
    return {{s.x, s.y}, (engine::Vec2{edge.x, edge.y} - engine::Vec2{s.x, s.y}).length(), s.z > 0};
}

bool overlaps(const engine::Rect& r, const Disc& d) {
    float nx = std::clamp(d.centre.x, r.x, r.x + r.width), ny = std::clamp(d.centre.y, r.y, r.y + r.height);
    return (engine::Vec2{nx, ny} - d.centre).length() < d.radius;
}

// At every stop, as its wave sets off: each ball of the wave's figures is
// whole on the screen and clear of every HUD element, and the person sees
// no ball beyond the gun's reach (the later waves stand out of view).
TEST_P(ShippedView, TheLiveWaveIsWhollyInViewAndNothingOutOfReachIsSeen) {
    pressPlay(game);
    Level& level = currentLevel();
    const float w = static_cast<float>(GetParam().screen.width), h = static_cast<float>(GetParam().screen.height);
    for (size_t wv = 0; wv < level.stages.size(); ++wv) {
        SCOPED_TRACE("wave " + std::to_string(wv));
        ASSERT_TRUE(game.runUntil("wave_started", 90));
        game.frames(1);
        engine::Camera& camera = *Game::instance->myCamera;
        std::vector<engine::Rect> hud = app::hudRects();
        ASSERT_FALSE(hud.empty());
        int checked = 0;
        for (const engine::Ref<Enemy>& enemy : wave(static_cast<int>(wv)).getEnemies())
            for (Ball* ball : enemy->gameObject().getComponentsInChildren<Ball>()) {
                Disc d = discOf(camera, *ball);
                ++checked;
                ASSERT_TRUE(d.inFront) << ball->gameObject().name();
                EXPECT_TRUE(d.centre.x >= d.radius && d.centre.x <= w - d.radius && d.centre.y >= d.radius &&
                            d.centre.y <= h - d.radius)
                    << enemy->gameObject().name() << " ball " << ball->gameObject().name() << " at " << d.centre.x
                    << ", " << d.centre.y << " is cut by the screen's edge";
                for (const engine::Rect& r : hud)
                    EXPECT_FALSE(overlaps(r, d)) << enemy->gameObject().name() << " ball " << ball->gameObject().name()
                                                 << " at " << d.centre.x << ", " << d.centre.y << " is under the HUD";
            }
        EXPECT_GT(checked, 0);
        Player& player = *level.player;
        engine::Vec3 muzzle = player.shootStartPoint->position();
        for (const app::SeenBall& seen : app::seenBalls(camera, hud))
            EXPECT_LE(engine::distance(muzzle, seen.ball->transform().position()), Player::AIM_DISTANCE)
                << "in sight out of reach: " << seen.ball->gameObject().name() << " of "
                << seen.ball->transform().parent()->gameObject().name();
        for (size_t e = 0; e < wave(static_cast<int>(wv)).getEnemies().size(); ++e)
            forceDestroy(static_cast<int>(wv), static_cast<int>(e));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedView, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace popshot::testing
