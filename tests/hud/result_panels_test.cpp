// The result panels of the shipped main scene after the first level of a
// fresh install is won or lost, and what their buttons start.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/lib/panel_buttons.h"
#include "engine/core/time.h"
#include "engine/ui/elements.h"
#include "src/game/game.h"
#include "src/hud/game_over_panel.h"
#include "src/hud/success_panel.h"
#include "src/hud/waves_progress_bar.h"
#include "tests/support/game_fixture.h"

namespace popshot {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

class ResultPanels : public ::testing::Test {
protected:
    // Leaves the start panel with a touch and ends the first level.
    void endFirstLevel(bool isWin) {
        game.frames(2);
        game.tap({540, 960});
        // The ASSERT_ macros leave a function with a plain return, which is why these helpers
        // return void and hand nothing back.
        ASSERT_FALSE(Game::instance->getIsGameOver());
        // Drops what was recorded while leaving the start panel, so that the single panel_shown
        // the tests count is that of the result panel.
        game.clearEvents();
        // Read just before the level is ended, so the tests can subtract it from the time of the
        // panel_shown event to get the delay of the panel.
        outcomeTime = engine::Time::time();
        Game::instance->maybeGameOver(isWin);
        // The limit of 4 leaves room above both delays accepted below: less than 2.1 after a win
        // and less than 3.2 after a loss.
        ASSERT_TRUE(game.runUntil("panel_shown", 4));
    }

    // Presses the button of the result panel on screen, as a player would.
    void pressButtonOf(const engine::Component& panel) {
        ASSERT_TRUE(panel.gameObject().activeInHierarchy());
        app::ResultPanelButtons buttons = app::resultPanelButtons();
        ASSERT_FALSE(buttons.centres.empty());
        // Cleared right before the tap, so whatever the tests find afterwards was caused by the
        // button or came later. The panel_shown that endFirstLevel waited for is gone by then.
        game.clearEvents();
        game.tap(buttons.centres.front());
    }

    // Takes a pointer to member so that one helper reads either label of the bar. The bar is
    // fetched from the game on each call, and a label that is not set reads as an empty text,
    // which fails the comparison instead of crashing the test.
    std::string barText(engine::Ref<engine::Text> WavesProgressBar::*label) {
        engine::Text* text = (Game::instance->wavesProgressBar.get()->*label).get();
        return text ? text->text : "";
    }

    // GoogleTest builds a new fixture object for each test, so each one starts a game of its own
    // and no progress carries over from the test before.
    testing::GameFixture game{{}};
    float outcomeTime = 0;
};

TEST_F(ResultPanels, AWinShowsTheNextLevelAndItsButtonStartsIt) {
    endFirstLevel(true);
    auto shown = game.eventsNamed("panel_shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fields["panel"], "success");
    EXPECT_EQ(shown[0].fields["level_text"], "LEVEL 2");
    // The text is one of several, so the test can only ask that it is in the list; two lines
    // further on it checks that the label shows the very text the event reported.
    EXPECT_TRUE(contains(Game::instance->levelCompletedTexts, shown[0].fields["text"]));
    EXPECT_EQ(SuccessPanel::instance->levelText->text, "LEVEL 2");
    EXPECT_EQ(SuccessPanel::instance->completedText->text, shown[0].fields["text"]);
    // The panel may not come before 2 seconds have passed, and the extra tenth allows for the
    // frames on which timers fire.
    EXPECT_GE(shown[0].t - outcomeTime, 2.0f);
    EXPECT_LT(shown[0].t - outcomeTime, 2.1f);

    pressButtonOf(*SuccessPanel::instance);
    auto started = game.eventsNamed("game_started");
    ASSERT_EQ(started.size(), 1u);
    // The event counts levels from 0 while the labels count from 1: level "1" is the one announced
    // as LEVEL 2, and the bar then runs from 2 to 3.
    EXPECT_EQ(started[0].fields["level"], "1");
    EXPECT_FALSE(SuccessPanel::instance->gameObject().activeInHierarchy());
    EXPECT_TRUE(game.eventsNamed("panel_shown").empty()) << "no start panel for the second level";
    EXPECT_EQ(barText(&WavesProgressBar::startLevelText), "2");
    EXPECT_EQ(barText(&WavesProgressBar::endLevelText), "3");
}

TEST_F(ResultPanels, EachPanelShowsThePointsItsOwnLevelWon) {
    game.frames(2);
    game.tap({540, 960});
    // Three calls of one point each make the 3 the success panel shows. The points must be given
    // before maybeGameOver, which ends the level they belong to.
    for (int i = 0; i < 3; ++i) Game::instance->showPoints({0, 1, 20}, 1, {0, 0, 0});
    Game::instance->maybeGameOver(true);
    ASSERT_TRUE(game.runUntil("panel_shown", 4));
    EXPECT_EQ(SuccessPanel::instance->pointsText->text, "POINTS 3");

    pressButtonOf(*SuccessPanel::instance);
    // Two more points in the second level: the panel must show 2 for this level alone, while the
    // running total becomes 3 + 2 = 5.
    for (int i = 0; i < 2; ++i) Game::instance->showPoints({0, 1, 20}, 1, {0, 0, 0});
    Game::instance->maybeGameOver(false);
    ASSERT_TRUE(game.runUntil("panel_shown", 4));
    EXPECT_EQ(GameOverPanel::instance->pointsText->text, "POINTS 2") << "not the 5 of the whole run";
    EXPECT_EQ(Game::instance->pointsValue->text, "5") << "the HUD counts the whole run";
}

TEST_F(ResultPanels, ALossShowsTheSameLevelAndItsButtonRestartsItWithoutTheStartPanel) {
    endFirstLevel(false);
    auto shown = game.eventsNamed("panel_shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fields["panel"], "failure");
    EXPECT_EQ(shown[0].fields["level_text"], "LEVEL 1");
    EXPECT_TRUE(contains(Game::instance->levelFailedTexts, shown[0].fields["text"]));
    EXPECT_EQ(GameOverPanel::instance->levelText->text, "LEVEL 1");
    EXPECT_EQ(GameOverPanel::instance->failedText->text, shown[0].fields["text"]);
    // Each of the five chained steps of the broken glass may start a frame late.
    EXPECT_GE(shown[0].t - outcomeTime, 3.0f);
    EXPECT_LT(shown[0].t - outcomeTime, 3.2f);

    // Kept only to compare addresses after the restart. It must not be dereferenced then, because
    // the level it points to has been replaced.
    const Level* lost = Game::instance->getCurrentLevel();
    pressButtonOf(*GameOverPanel::instance);
    EXPECT_NE(Game::instance->getCurrentLevel(), lost) << "a fresh copy of the level";
    auto started = game.eventsNamed("game_started");
    ASSERT_EQ(started.size(), 1u);
    // Still index 0, the level that was lost, so the labels below stay at 1 and 2 instead of
    // moving on as they do after a win.
    EXPECT_EQ(started[0].fields["level"], "0");
    EXPECT_FALSE(Game::instance->getIsGameOver());
    EXPECT_FALSE(GameOverPanel::instance->gameObject().activeInHierarchy());
    // Gives a start panel that would open with a delay the time to show up before the test looks
    // for it.
    game.seconds(1);
    EXPECT_TRUE(game.eventsNamed("panel_shown").empty()) << "the start panel does not come back";
    EXPECT_EQ(barText(&WavesProgressBar::startLevelText), "1");
    EXPECT_EQ(barText(&WavesProgressBar::endLevelText), "2");
}

TEST_F(ResultPanels, APanelAsksForAnAdBeforeItAppears) {
    endFirstLevel(false);
    // Keeps just the two names of interest, in the order they were recorded. The exact comparison
    // also fails if either event occurs twice.
    std::vector<std::string> order;
    for (auto& e : game.events())
        if (e.name == "ad_request" || e.name == "panel_shown") order.push_back(e.name);
    EXPECT_EQ(order, (std::vector<std::string>{"ad_request", "panel_shown"}));
    // The request is refused here and the panel appears all the same, so showing it does not
    // depend on an ad being accepted.
    EXPECT_EQ(game.eventsNamed("ad_request")[0].fields["accepted"], false) << "too early in the game";
}

}  // namespace
}  // namespace popshot
