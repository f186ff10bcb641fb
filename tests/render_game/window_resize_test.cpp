// The game's window on a desktop: resized while the game runs, the HUD lays
// itself out again at the corners of the new size. Needs a display with
// OpenGL 3.3 (tools/test.sh runs the suite under xvfb-run); skipped where
// there is none.
#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include "app/lib/panel_buttons.h"
#include "engine/core/time.h"
#include "engine/window/window.h"
#include "tests/support/game_fixture.h"

namespace popshot {
namespace {

// Reads the window's events until its drawable is w x h; false after 5 s.
bool waitForSize(engine::Window& window, int w, int h) {
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 5000; SDL_Delay(10)) {
        window.pollEvents();
        if (window.drawableWidth() == w && window.drawableHeight() == h) return true;
    }
    return false;
}

TEST(WindowResize, AResizedWindowLaysTheHudOutAgainAtItsCorners) {
    testing::GameFixture game({});
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>(engine::WindowOptions{"resize", 540, 960, false, false, false});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "No display with OpenGL 3.3 here: " << e.what();
    }
    ASSERT_EQ(engine::Screen::width(), window->drawableWidth());
    game.frames(2);
    game.tap({270, 480});  // the start panel
    game.frames(30);

    struct Size {
        int width, height;
    };
    for (Size s : {Size{960, 540}, Size{400, 900}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), s.width, s.height);
        ASSERT_TRUE(waitForSize(*window, s.width, s.height));
        EXPECT_EQ(engine::Screen::width(), s.width);
        EXPECT_EQ(engine::Screen::height(), s.height);
        game.frames(1);
        std::optional<engine::Vec2> pause = app::pauseButtonCentre();
        ASSERT_TRUE(pause);
        // In the top left corner of the new size, inside the window.
        EXPECT_GT(pause->x, 0);
        EXPECT_LT(pause->x, 0.15f * static_cast<float>(s.width));
        EXPECT_LT(pause->y, static_cast<float>(s.height));
        EXPECT_GT(pause->y, 0.8f * static_cast<float>(s.height));
    }
}

}  // namespace
}  // namespace popshot
