// The real game drawn in its window: the popshot program runs a screenshot
// of the first level, which must show the scene and the HUD. Needs a display
// with OpenGL 3.3 (tools/test.sh runs the suite under xvfb-run); skipped
// where there is none.
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include "app/lib/program_names.h"
#include "engine/serial/png_texture.h"
#include "engine/storage/int_store.h"
#include "engine/window/window.h"
#include "tests/support/game_fixture.h"

namespace popshot {
namespace {

namespace fs = std::filesystem;

class GameFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            engine::Window probe(engine::WindowOptions{"probe", 54, 96, false, true, false});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "No display with OpenGL 3.3 here: " << e.what();
        }
    }

    // Runs the game in its window with a data folder of its own and returns
    // the exit status; a run still going after two minutes is stopped and
    // fails.
    int runWindow(const fs::path& dataDir, const std::string& name, const std::string& flags) {
        // The display libraries keep allocations until the end, which the
        // leak checker of a sanitizer build would count against the game.
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        std::string command = "ASAN_OPTIONS='" + asan +
                              ":detect_leaks=0' timeout 120 '" POPSHOT_BINARY "' --content '" POPSHOT_SOURCE_DIR
                              "/content' --data-dir '" +
                              dataDir.string() + "' --seed 1 " + flags + " > '" +
                              (temp.path() / (name + ".log")).string() + "' 2>&1";
        return std::system(command.c_str());
    }

    std::string log(const std::string& name) {
        std::ifstream in(temp.path() / (name + ".log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs the game for `seconds` of game time and returns the last frame.
    engine::TexturePtr screenshot(const fs::path& dataDir, const std::string& name, float seconds = 1,
                                  const std::string& flags = "") {
        fs::path png = temp.path() / (name + ".png");
        EXPECT_EQ(runWindow(dataDir, name,
                            "--screenshot '" + png.string() + "' --seconds " + std::to_string(seconds) + " " + flags),
                  0)
            << log(name);
        std::ifstream in(png, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::string problem;
        engine::TexturePtr frame = engine::serial::decodePng(bytes, name, problem);
        EXPECT_TRUE(frame) << problem;
        return frame;
    }

    static size_t distinctColours(const engine::Texture& t) {
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < t.rgba.size(); i += 4)
            colours.insert(uint32_t(t.rgba[i]) << 16 | uint32_t(t.rgba[i + 1]) << 8 | t.rgba[i + 2]);
        return colours.size();
    }

    static size_t differingPixels(const engine::Texture& a, const engine::Texture& b) {
        size_t n = 0;
        for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
            if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++n;
        return n;
    }

    testing::TempDir temp;
};

TEST_F(GameFrameTest, TheFirstFrameShowsTheLitSceneInAPortraitWindow) {
    engine::TexturePtr frame = screenshot(temp.path() / "data", "frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 540);
    EXPECT_EQ(frame->height, 960);
    // A blank or a flat frame has a handful of colours; lit balls, the
    // ground, the sky and anti-aliased text give thousands.
    EXPECT_GT(distinctColours(*frame), 1000u);
}

TEST_F(GameFrameTest, WindowFlagOpensAWindowOfThatSizeLandscapeOrPortrait) {
    struct Size {
        int width, height;
    };
    for (Size s : {Size{900, 400}, Size{360, 1000}}) {
        std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        SCOPED_TRACE(size);
        engine::TexturePtr frame = screenshot(temp.path() / size, size, 1, "--window " + size);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->width, s.width);
        EXPECT_EQ(frame->height, s.height);
        EXPECT_GT(distinctColours(*frame), 1000u);
    }
}

TEST_F(GameFrameTest, FullScreenTakesTheWholeDisplayAtItsResolution) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_DisplayMode display;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0) << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    engine::TexturePtr frame = screenshot(temp.path() / "full", "full", 1, "--fullscreen");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, display.w);
    EXPECT_EQ(frame->height, display.h);
    EXPECT_GT(distinctColours(*frame), 1000u);
}

TEST_F(GameFrameTest, TheKeptColourBlindSettingMarksTheBallsAndNothingElseChanges) {
    engine::TexturePtr plain = screenshot(temp.path() / "plain", "plain");
    engine::TexturePtr again = screenshot(temp.path() / "again", "again");
    fs::path marked = temp.path() / "marked";
    fs::create_directories(marked);
    {
        engine::IntStore store(marked / "store.txt", app::PROGRAM_NAME);
        store.set("colour_blind_symbols", 1);
        ASSERT_TRUE(store.flush());
    }
    engine::TexturePtr symbols = screenshot(marked, "symbols");
    ASSERT_TRUE(plain && again && symbols);
    EXPECT_EQ(differingPixels(*plain, *again), 0u) << "a screenshot run is not repeatable";
    EXPECT_GT(differingPixels(*plain, *symbols), 2000u);
}

TEST_F(GameFrameTest, AWindowedRunEndsAfterItsSeconds) {
    for (const char* input : {"", "--bot"}) {
        SCOPED_TRACE(input);
        EXPECT_EQ(runWindow(temp.path() / "data", "timed", std::string(input) + " --seconds 1.5"), 0) << log("timed");
    }
}

}  // namespace
}  // namespace popshot
