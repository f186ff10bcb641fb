/*
 * Tests how a Button turns a tap into calls: first the handler registered under the target's type
 * name and the handler name, then the onClick callback. The fixture registers one handler on a
 * counting panel, and the tests compare that counter, the callbacks' own counts and captured log
 * errors.
 */
#include "engine/ui/button.h"
#include <gtest/gtest.h>
#include <string>
#include "engine/core/log.h"
#include "engine/ui/button_handlers.h"
#include "tests/ui/ui_fixture.h"

using namespace engine;

namespace {

class PlayPanel : public Component {
    ENGINE_COMPONENT(PlayPanel)
public:
    int plays = 0;
    void onPlayButtonClick() { ++plays; }
};

class Buttons : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ButtonHandlers::add("PlayPanel", "onPlayButtonClick",
                            [](Component& c) { static_cast<PlayPanel&>(c).onPlayButtonClick(); });
    }
    Button& button(const std::string& name) { return element(name, {0, 0, 400, 200}).addComponent<Button>(); }
    PlayPanel& panel = scene.createGameObject("panel").addComponent<PlayPanel>();
};

TEST_F(Buttons, AClickCallsTheNamedHandlerOnTheTargetThenOnClick) {
    auto& play = button("PlayButton");
    play.target = &panel;
    play.handler = "onPlayButtonClick";
    // -1 tells a callback that never ran from one that ran before the handler, which would read 0.
    int playsSeenByOnClick = -1;
    play.onClick = [&] { playsSeenByOnClick = panel.plays; };
    LogCapture log;
    tap({100, 100});
    EXPECT_EQ(panel.plays, 1);
    EXPECT_EQ(playsSeenByOnClick, 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(Buttons, HandlersAreKnownByTypeAndName) {
    EXPECT_TRUE(ButtonHandlers::has("PlayPanel", "onPlayButtonClick"));
    EXPECT_FALSE(ButtonHandlers::has("PlayPanel", "onQuitButtonClick"));
    EXPECT_FALSE(ButtonHandlers::has("OtherPanel", "onPlayButtonClick"));
}

TEST_F(Buttons, ABrokenHandlerIsLoggedOnceNamingTheButtonAndTheHandler) {
    struct Case {
        const char* name;
        bool withTarget;
        const char* handler;
    };
    for (Case c : {Case{"unknown handler", true, "onPlayButtonClik"}, Case{"no target", false, "onPlayButtonClick"}}) {
        auto& broken = button(std::string("Broken") + (c.withTarget ? "Name" : "Target"));
        if (c.withTarget) broken.target = &panel;
        broken.handler = c.handler;
        int clicks = 0;
        broken.onClick = [&] { ++clicks; };
        LogCapture log;
        // Two taps must give two clicks but one error, so the button has to remember that it has
        // reported the problem.
        tap({100, 100});
        tap({100, 100});
        EXPECT_EQ(log.count(LogLevel::Error), 1) << c.name;
        EXPECT_EQ(log.count(LogLevel::Error, broken.gameObject().name()), 1) << c.name;
        EXPECT_EQ(log.count(LogLevel::Error, c.handler), 1) << c.name;
        EXPECT_EQ(clicks, 2) << c.name;  // the code callback still runs
        EXPECT_EQ(panel.plays, 0) << c.name;
        // Both buttons cover the same rect, and this one's callback refers to the local clicks, so
        // it is switched off before the next round.
        broken.gameObject().setActive(false);
    }
}

TEST_F(Buttons, ACodeBuiltButtonMayReplaceItsCallbackWhileItRuns) {
    auto& close = button("Close");
    int closed = 0;
    close.onClick = [&] {
        // This replaces the very callable that is running, and the next line still uses its
        // capture, so the button must keep it alive until it returns. The second tap then finds no
        // callback.
        close.onClick = nullptr;
        ++closed;
    };
    tap({100, 100});
    tap({100, 100});
    EXPECT_EQ(closed, 1);
}

TEST_F(Buttons, ACopiedButtonTargetsTheCopyOfItsPanel) {
    auto& tmpl = scene.createGameObject("tmpl", &scene.templateRoot());
    auto& inner = tmpl.addComponent<PlayPanel>();
    auto& b = tmpl.addComponent<Button>();
    b.target = &inner;
    b.handler = "onPlayButtonClick";
    // The copy's target must be redirected from inner to the copy's own PlayPanel; an unchanged
    // pointer would raise inner.plays to 1 instead.
    auto& copy = scene.instantiate(tmpl);
    copy.getComponent<Button>()->click();
    EXPECT_EQ(copy.getComponent<PlayPanel>()->plays, 1);
    EXPECT_EQ(inner.plays, 0);
}

}  // namespace
