// The shipped HUD on phones held upright and on their side: the buttons a
// finger presses keep their size on the screen when the phone turns and are
// at least 9 mm across, every panel fits the screen, and on the side the
// progress bar stays up at the top edge, clear of the wave.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/elements.h"
#include "src/game/game.h"
#include "src/hud/game_over_panel.h"
#include "src/hud/pause_panel.h"
#include "src/hud/success_panel.h"
#include "src/hud/waves_progress_bar.h"
#include "tests/support/game_fixture.h"

namespace popshot {
namespace {

// 9 mm on a phone of 420 pixels an inch (2.625 pixels a CSS pixel, a
// 1080 pixel short side), as pixels.
constexpr float NINE_MM = 9 / 25.4f * 420;

struct Screen {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
    testing::GameFixture::Options game() const {
        testing::GameFixture::Options options;
        options.screenWidth = width;
        options.screenHeight = height;
        return options;
    }
};

engine::Rect screenRect(const engine::GameObject& object) {
    auto* canvas = object.getComponentInParent<engine::Canvas>(true);
    auto* rt = object.getComponent<engine::RectTransform>();
    if (!canvas || !rt) return {};
    return canvas->canvasToScreen(rt->rect);
}

// The screen rects of the buttons under a panel, in hierarchy order.
std::vector<engine::Rect> buttonsOf(const engine::Component* panel) {
    std::vector<engine::Rect> rects;
    if (!panel) return rects;
    for (engine::Button* b : panel->gameObject().getComponentsInChildren<engine::Button>(true))
        rects.push_back(screenRect(b->gameObject()));
    return rects;
}

struct Layout {
    engine::Rect pause;
    std::vector<engine::Rect> pausePanel, success, failure;
};

class HudLayout : public ::testing::Test {
protected:
    // The first frames of the game on a screen of that size.
    static Layout layoutOn(Screen screen) {
        testing::GameFixture::Options options;
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        testing::GameFixture game(options);
        game.frames(2);
        Layout out;
        if (engine::GameObject* pause = Game::instance->pauseButton.get()) out.pause = screenRect(*pause);
        out.pausePanel = buttonsOf(PausePanel::instance.get());
        out.success = buttonsOf(SuccessPanel::instance.get());
        out.failure = buttonsOf(GameOverPanel::instance.get());
        return out;
    }
};

void expectSameSize(const engine::Rect& upright, const engine::Rect& onItsSide) {
    EXPECT_NEAR(upright.width, onItsSide.width, 0.5f);
    EXPECT_NEAR(upright.height, onItsSide.height, 0.5f);
    EXPECT_GE(std::min(upright.width, upright.height), NINE_MM);
}

TEST_F(HudLayout, ButtonsKeepTheirSizeOnTheScreenWhenThePhoneTurns) {
    Layout upright = layoutOn({1080, 2400});
    Layout onItsSide = layoutOn({2400, 1080});
    SCOPED_TRACE("pause button");
    expectSameSize(upright.pause, onItsSide.pause);
    EXPECT_NEAR(upright.pause.width, 150, 0.5f);
    struct Panel {
        const char* name;
        const std::vector<engine::Rect>& upright;
        const std::vector<engine::Rect>& onItsSide;
    };
    for (const Panel& p : {Panel{"pause panel", upright.pausePanel, onItsSide.pausePanel},
                           Panel{"success panel", upright.success, onItsSide.success},
                           Panel{"failure panel", upright.failure, onItsSide.failure}}) {
        SCOPED_TRACE(p.name);
        ASSERT_FALSE(p.upright.empty());
        ASSERT_EQ(p.upright.size(), p.onItsSide.size());
        for (size_t i = 0; i < p.upright.size(); ++i) expectSameSize(p.upright[i], p.onItsSide[i]);
    }
}

bool inside(const engine::Rect& r, Screen s) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(s.width) &&
           r.y + r.height <= static_cast<float>(s.height);
}

TEST_F(HudLayout, EveryPanelAndTheWholeHudFitTheScreen) {
    for (Screen s : {Screen{1080, 1920}, Screen{1080, 2400}, Screen{1080, 2520}, Screen{1920, 1080}, Screen{2400, 1080},
                     Screen{2048, 1536}, Screen{1536, 2048}, Screen{540, 960}}) {
        SCOPED_TRACE(s.name());
        testing::GameFixture game(s.game());
        game.frames(2);
        auto* hud = Game::instance->pauseButton->getComponentInParent<engine::Canvas>();
        ASSERT_TRUE(hud);
        // Every drawn piece of the HUD and its panels, shown or not yet.
        for (auto* rt : hud->gameObject().getComponentsInChildren<engine::RectTransform>(true)) {
            const engine::GameObject& piece = rt->gameObject();
            if (!piece.getComponent<engine::Image>() && !piece.getComponent<engine::Text>()) continue;
            EXPECT_TRUE(inside(screenRect(piece), s)) << piece.name() << " lies off the screen";
        }
    }
}

TEST_F(HudLayout, OnItsSideTheProgressBarStaysAtTheTopEdge) {
    for (Screen s : {Screen{2400, 1080}, Screen{1920, 1080}}) {
        SCOPED_TRACE(s.name());
        testing::GameFixture game(s.game());
        game.frames(2);
        WavesProgressBar* bar = Game::instance->wavesProgressBar.get();
        ASSERT_TRUE(bar);
        // The bar with the level numbers at its ends.
        for (auto* rt : bar->gameObject().getComponentsInChildren<engine::RectTransform>(true)) {
            engine::Rect r = screenRect(rt->gameObject());
            EXPECT_GE(r.y, static_cast<float>(s.height) * 0.895f) << rt->gameObject().name();
        }
    }
}

}  // namespace
}  // namespace popshot
