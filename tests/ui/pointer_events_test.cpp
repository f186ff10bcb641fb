/*
 * Checks how pointer input pushed into the UI system becomes down, drag, click and cancel calls on
 * components. The tests build elements, feed in presses, moves and releases, and compare the calls
 * that result, in order, with an expected list. Recorder and ClickOnly write that list through a
 * shared journal pointer, which the fixture aims at its own vector while a test runs. The other
 * components are hit test filters, which decide whether an element takes a point or lets it
 * through. Several tests hide, destroy, cancel or throw in the middle of a gesture.
 */
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_raycast.h"
#include "tests/ui/ui_fixture.h"

using namespace engine;

namespace {

// Points at the running fixture's calls and is null outside a test, when nothing is written.
std::vector<std::string>* journal = nullptr;

struct Received {
    std::string kind;
    PointerEventData data;
};

// Takes every kind of pointer event and writes "object.kind" to the journal.
class Recorder : public Component,
                 public PointerDownHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public PointerClickHandler,
                 public PointerCancelHandler {
    ENGINE_COMPONENT(Recorder)
public:
    // Keeps the full event data, and is not emptied when a test clears the journal.
    std::vector<Received> received;
    std::function<void()> whenClicked;
    std::string failing;  // the kind of event it throws on, after noting it

    void onPointerDown(const PointerEventData& e) override { note("down", e); }
    void onBeginDrag(const PointerEventData& e) override { note("beginDrag", e); }
    void onDrag(const PointerEventData& e) override { note("drag", e); }
    void onEndDrag(const PointerEventData& e) override { note("endDrag", e); }
    void onPointerClick(const PointerEventData& e) override {
        note("click", e);
        if (whenClicked) whenClicked();
    }
    void onPointerCancel(const PointerEventData& e) override { note("cancel", e); }

private:
    // Notes the event before throwing, so the journal shows that a failing handler was reached.
    // The comparison with failing is by text, since one side is a std::string.
    void note(const char* kind, const PointerEventData& e) {
        received.push_back({kind, e});
        if (journal) journal->push_back(gameObject().name() + "." + kind);
        if (kind == failing) throw std::runtime_error("no such panel");
    }
};

class ClickOnly : public Component, public PointerClickHandler {
    ENGINE_COMPONENT(ClickOnly)
public:
    void onPointerClick(const PointerEventData&) override {
        if (journal) journal->push_back(gameObject().name() + ".clickOnly");
    }
};

// Lets only the left part of the screen through, in pixels.
class LeftOfLine : public Component, public HitTestFilter {
    ENGINE_COMPONENT(LeftOfLine)
public:
    float line = 0;
    std::vector<Vec2> asked;
    bool isRaycastLocationValid(Vec2 screenPoint) override {
        asked.push_back(screenPoint);
        return screenPoint.x < line;
    }
};

class Broken : public Component, public HitTestFilter {
    ENGINE_COMPONENT(Broken)
public:
    bool isRaycastLocationValid(Vec2) override { throw std::runtime_error("mask gone"); }
};

class PointerEvents : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        journal = &calls;
    }
    void TearDown() override {
        // Cleared before the base TearDown(), so that no later call can write to calls, which is
        // destroyed before the base class's scene.
        journal = nullptr;
        UiFixture::TearDown();
    }
    Recorder& recorded(const std::string& name, Rect r, GameObject* parent = nullptr) {
        return element(name, r, parent).addComponent<Recorder>();
    }
    std::vector<std::string> calls;
    using Calls = std::vector<std::string>;
};

TEST_F(PointerEvents, TopmostElementTakesThePress) {
    auto& back = recorded("back", {0, 0, 600, 600}).gameObject();
    recorded("child", {300, 300, 200, 200}, &back);
    recorded("front", {400, 400, 400, 400});
    struct Press {
        Vec2 at;
        const char* taker;
    };
    // Rects are relative to the parent: back spans 0 to 600, child 300 to 500 and front 400 to
    // 800. So 450, 450 lies in all three and goes to front, the later sibling of back, while 350,
    // 350 goes to the child over its parent.
    for (Press p : {Press{{100, 100}, "back.down"}, Press{{350, 350}, "child.down"}, Press{{450, 450}, "front.down"},
                    Press{{700, 700}, "front.down"}}) {
        calls.clear();
        frame({down(p.at)});
        EXPECT_EQ(calls, Calls{p.taker}) << "at " << p.at;
        frame({up(p.at)});
    }
    calls.clear();
    frame({down({900, 100})});
    EXPECT_TRUE(calls.empty());
}

TEST_F(PointerEvents, TransparentPartOfAHitTestFilterLetsThePressThroughToTheElementBehind) {
    recorded("back", {0, 0, 1080, 1920});
    auto& front = recorded("front", {0, 0, 500, 500});
    // The filter passes x below 200: the tap at 100 stays with front, the one at 300 falls through
    // to back.
    front.gameObject().addComponent<LeftOfLine>().line = 200;
    tap({100, 100});
    tap({300, 100});
    EXPECT_EQ(calls, (Calls{"front.down", "front.click", "back.down", "back.click"}));
}

TEST_F(PointerEvents, ScreenPointsMapToCanvasUnitsAndFiltersSeePixels) {
    Screen::setSize(540, 960);
    auto& target = recorded("target", {0, 0, 200, 200});
    auto& filter = target.gameObject().addComponent<LeftOfLine>();
    filter.line = 1000;
    // At 540x960 the scale is 0.5, so the target of 200 units is 100 pixels wide: 90 is inside and
    // 110 outside. The filter must be asked about 90, 90 in pixels, not 180, 180 in canvas units.
    frame({down({90, 90}), up({90, 90}), down({110, 110}), up({110, 110})});
    EXPECT_EQ(calls, (Calls{"target.down", "target.click"}));
    ASSERT_FALSE(filter.asked.empty());
    EXPECT_EQ(filter.asked.front(), (Vec2{90, 90}));
}

TEST_F(PointerEvents, ElementsThatCannotTakeThePointerLetItPassOrSwallowIt) {
    // An expected back.down means the press passed front. An empty list means front stopped the
    // press without a call, and back, a sibling and not an ancestor, gets none either.
    struct Case {
        const char* name;
        std::function<void(GameObject& front)> setUp;
        Calls expected;
    };
    std::vector<Case> cases{
        {"inactive", [](GameObject& f) { f.setActive(false); }, {"back.down"}},
        {"inactive parent",
         [](GameObject& f) { f.transform().parent()->gameObject().setActive(false); },
         {"back.down"}},
        {"image not a raycast target",
         [](GameObject& f) { f.getComponent<Image>()->raycastTarget = false; },
         {"back.down"}},
        {"image disabled", [](GameObject& f) { f.getComponent<Image>()->setEnabled(false); }, {"back.down"}},
        {"label as raycast target",
         [](GameObject& f) {
             f.getComponent<Image>()->raycastTarget = false;
             f.addComponent<Text>().raycastTarget = true;
         },
         {"front.down"}},
        {"group not blocking",
         [](GameObject& f) { f.transform().parent()->gameObject().addComponent<CanvasGroup>().blocksRaycasts = false; },
         {"back.down"}},
        {"group not interactable",
         [](GameObject& f) { f.transform().parent()->gameObject().addComponent<CanvasGroup>().interactable = false; },
         {}},
        {"handler disabled", [](GameObject& f) { f.getComponent<Recorder>()->setEnabled(false); }, {}},
    };
    for (const Case& c : cases) {
        // A scene and system per case keep one case's changes out of the next.
        Scene own;
        UiSystem system(own);
        own.addSystem(system);
        auto& root = ui::makeCanvas(own, "canvas");
        ui::makePanel(own, root.transform(), "back").addComponent<Recorder>();
        auto& group = ui::makePanel(own, root.transform(), "group");
        // The group covers the same area as front and lies over back, so its own image must not
        // stop a press that passes front.
        group.getComponent<Image>()->raycastTarget = false;
        auto& front = ui::makePanel(own, group.transform(), "front");
        front.addComponent<Recorder>();
        c.setUp(front);
        calls.clear();
        system.push(down({540, 960}));
        own.step(1.0f / 60);
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(PointerEvents, ReleaseOverThePressedElementClicksAlsoAfterADrag) {
    recorded("pad", {0, 0, 500, 500});
    frame({down({100, 100}), move({150, 100})});
    // The release is at the last move's position, so it adds no further drag before endDrag.
    frame({move({160, 110}), up({160, 110})});
    EXPECT_EQ(calls, (Calls{"pad.down", "pad.beginDrag", "pad.drag", "pad.drag", "pad.endDrag", "pad.click"}));
}

TEST_F(PointerEvents, NoClickWhenReleasedOverAnotherElementOrNothing) {
    recorded("a", {0, 0, 300, 300});
    recorded("b", {400, 0, 300, 300});
    // The jump from 100 to 500 comes with the release itself, so that one input begins the drag,
    // sends a drag and ends it. The gesture stays with a, and b gets nothing.
    frame({down({100, 100}), up({500, 100})});
    frame({down({100, 100}), up({1000, 1000})});
    EXPECT_EQ(calls,
              (Calls{"a.down", "a.beginDrag", "a.drag", "a.endDrag", "a.down", "a.beginDrag", "a.drag", "a.endDrag"}));
}

TEST_F(PointerEvents, DragEventsCarryPressAndCurrentPositions) {
    auto& pad = recorded("pad", {0, 0, 1080, 1920});
    frame({down({100, 100}), move({105, 100})});  // within the threshold: no drag yet
    frame({move({130, 100}), move({130, 150})});
    frame({up({140, 150})});
    struct Expected {
        const char* kind;
        Vec2 position, delta;
    };
    // A movement of 5 pixels starts no drag, one of 30 does. The first drag's delta runs from the
    // press, 130 - 100 = 30, not from the ignored point at 105, so no movement is lost. Later
    // deltas run from the previous position, as in 140 - 130 = 10 for the release.
    std::vector<Expected> expected{{"down", {100, 100}, {}},      {"beginDrag", {130, 100}, {}},
                                   {"drag", {130, 100}, {30, 0}}, {"drag", {130, 150}, {0, 50}},
                                   {"drag", {140, 150}, {10, 0}}, {"endDrag", {140, 150}, {}},
                                   {"click", {140, 150}, {}}};
    ASSERT_EQ(pad.received.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Received& r = pad.received[i];
        EXPECT_EQ(r.kind, expected[i].kind) << i;
        EXPECT_EQ(r.data.position, expected[i].position) << i;
        EXPECT_EQ(r.data.delta, expected[i].delta) << i;
        EXPECT_EQ(r.data.pressPosition, (Vec2{100, 100})) << i;
    }
}

TEST_F(PointerEvents, EventsBubbleToTheNearestHandlerOfTheirKind) {
    auto& panel = recorded("panel", {0, 0, 800, 800}).gameObject();
    auto& button = element("button", {100, 100, 400, 400}, &panel);
    auto& clickOnly = button.addComponent<ClickOnly>();
    element("label", {50, 50, 100, 100}, &button);
    // The label spans 150 to 250 on screen and takes the hit, but has no handlers. Each kind of
    // event climbs on its own: down passes the button, which handles clicks only, and reaches the
    // panel, while the click stops at the button.
    tap({200, 200});
    EXPECT_EQ(calls, (Calls{"panel.down", "button.clickOnly"}));
    calls.clear();
    // A disabled handler is passed over, so the click climbs on to the panel.
    clickOnly.setEnabled(false);
    tap({200, 200});
    EXPECT_EQ(calls, (Calls{"panel.down", "panel.click"}));
}

TEST_F(PointerEvents, PressOnALabelAndReleaseOnItsButtonIsAClick) {
    auto& button = element("button", {0, 0, 400, 400});
    button.addComponent<ClickOnly>();
    element("label", {100, 100, 100, 100}, &button);
    // Press and release hit different elements, label and button, but both lead up to the same
    // click handler, and that makes it a click.
    frame({down({150, 150}), up({350, 350})});
    EXPECT_EQ(calls, Calls{"button.clickOnly"});
}

TEST_F(PointerEvents, HigherSortingOrderCanvasTakesThePressBeforeLaterCanvases) {
    auto& overlay = ui::makeCanvas(scene, "overlay", 5);
    ui::makePanel(scene, overlay.transform(), "ad").addComponent<Recorder>();
    auto& later = ui::makeCanvas(scene, "later");
    ui::makePanel(scene, later.transform(), "hud").addComponent<Recorder>();
    frame({down({10, 10})});
    EXPECT_EQ(calls, Calls{"ad.down"});
    EXPECT_EQ(ui::raycast(scene, {10, 10})->name(), "ad");
    // No frame runs in between, so raycast() must notice the inactive canvas at once.
    overlay.setActive(false);
    EXPECT_EQ(ui::raycast(scene, {10, 10})->name(), "hud");
}

TEST_F(PointerEvents, AClickThatHidesItsPanelAndBuildsAnotherRoutesTheNextTapOfTheFrame) {
    recorded("world", {0, 0, 1080, 1920});
    auto& panel = recorded("panel", {0, 0, 1080, 1920});
    // Runs while inputs of the same frame are still waiting. The second tap at 500, 500 lies
    // outside next, 200x200, and must reach world because panel is inactive by then. The press at
    // 100, 100 must hit next, which therefore needs its layout before the frame is over.
    panel.whenClicked = [&] {
        panel.gameObject().setActive(false);
        recorded("next", {0, 0, 200, 200});
    };
    frame({down({500, 500}), up({500, 500}), down({500, 500}), up({500, 500}), down({100, 100})});
    EXPECT_EQ(calls, (Calls{"panel.down", "panel.click", "world.down", "world.click", "next.down"}));
}

TEST_F(PointerEvents, AnElementDestroyedDuringTheGestureGetsNothingMore) {
    // With false the objects still exist and the parent is only marked; with true they are gone,
    // so a stored reference to the pressed element must not be used again. The receiver is the
    // child, panel, though destroy() is called on its parent.
    for (bool deleted : {false, true}) {
        auto& target = recorded("target", {0, 0, 500, 500});
        recorded("panel", {0, 0, 500, 500}, &target.gameObject());
        calls.clear();
        frame({down({100, 100}), move({200, 100})});
        // Destroying the parent marks only the parent until the frame ends.
        target.gameObject().destroy();
        if (deleted) scene.flushDestroyed();
        frame({move({250, 100}), up({250, 100}), down({100, 100})});
        EXPECT_EQ(calls, (Calls{"panel.down", "panel.beginDrag", "panel.drag"})) << deleted;
    }
}

TEST_F(PointerEvents, APressWithoutReleaseCancelsTheOpenGestureWithoutAClick) {
    recorded("pad", {0, 0, 500, 500});
    // The second press ends the first: endDrag and cancel come before the new down. The next frame
    // has no move, so its open press gets cancel without endDrag.
    frame({down({100, 100}), move({200, 100}), down({300, 300}), up({300, 300})});
    frame({down({100, 100}), down({300, 300}), up({300, 300})});
    EXPECT_EQ(calls, (Calls{"pad.down", "pad.beginDrag", "pad.drag", "pad.endDrag", "pad.cancel", "pad.down",
                            "pad.click", "pad.down", "pad.cancel", "pad.down", "pad.click"}));
}

// A cancel (the pointer left the window, or the window lost focus) ends the
// press where the pointer last was, without a click, wherever the cancel
// says it is; the next press starts afresh.
TEST_F(PointerEvents, ACancelEndsThePressWithoutAClick) {
    struct Case {
        const char* name;
        std::vector<PointerInput> gesture;
        Calls expected;
        // Where the last event must place the pointer: in the dragged case at the last move, 250,
        // 150, and not at the cancel's own 900, 1500.
        Vec2 lastPosition;
    };
    const std::vector<Case> cases = {
        {"pressed", {down({100, 100}), cancel({100, 100})}, {"pad.down", "pad.cancel"}, {100, 100}},
        {"dragged",
         {down({100, 100}), move({200, 100}), move({250, 150}), cancel({900, 1500})},
         {"pad.down", "pad.beginDrag", "pad.drag", "pad.drag", "pad.endDrag", "pad.cancel"},
         {250, 150}},
        {"moved within the threshold",
         {down({100, 100}), move({105, 100}), cancel({105, 100})},
         {"pad.down", "pad.cancel"},
         {105, 100}},
        {"not pressed", {cancel({100, 100})}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder& pad = recorded("pad", {0, 0, 500, 500});
        calls.clear();
        for (const PointerInput& in : c.gesture) ui.push(in);
        scene.step(1.0f / 60);
        EXPECT_EQ(calls, c.expected);
        // Without a press nothing is received, so there is no last event to check.
        if (!pad.received.empty()) {
            EXPECT_EQ(pad.received.back().data.position, c.lastPosition);
            EXPECT_EQ(pad.received.back().data.pressPosition, (Vec2{100, 100}));
        }
        calls.clear();
        // No press is open any more, so another cancel, a move and a release must do nothing, and
        // the tap then gives a plain down and click.
        frame({cancel({100, 100}), move({300, 100}), up({300, 100})});
        tap({100, 100});
        EXPECT_EQ(calls, (Calls{"pad.down", "pad.click"}));
        pad.gameObject().destroy();
        scene.flushDestroyed();
    }
}

TEST_F(PointerEvents, AFailingHandlerIsLoggedOnceAndTheGesturesGoOn) {
    struct Case {
        const char* kind;
        const char* call;
    };
    for (Case c : {Case{"down", "onPointerDown"}, Case{"beginDrag", "onBeginDrag"}, Case{"drag", "onDrag"},
                   Case{"endDrag", "onEndDrag"}, Case{"click", "onPointerClick"}}) {
        auto& pad = recorded("pad", {0, 0, 500, 500});
        pad.failing = c.kind;
        calls.clear();
        LogCapture log;
        // The same gesture runs twice: the handlers are called in full both times, although one of
        // them throws, but the error is logged once.
        for (int i = 0; i < 2; ++i) frame({down({100, 100}), move({200, 100}), up({200, 100})});
        Calls gesture{"pad.down", "pad.beginDrag", "pad.drag", "pad.endDrag", "pad.click"};
        Calls twice = gesture;
        twice.insert(twice.end(), gesture.begin(), gesture.end());
        EXPECT_EQ(calls, twice) << c.kind;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << c.kind;
        EXPECT_EQ(log.count(LogLevel::Error, std::string("Recorder.") + c.call + "() on pad failed: no such panel"), 1)
            << c.kind;
        // The next round needs a new Recorder in this place, one that fails on another kind of
        // event.
        pad.gameObject().destroy();
        scene.flushDestroyed();
    }
}

TEST_F(PointerEvents, AFailingHitTestFilterIsAMiss) {
    recorded("back", {0, 0, 1080, 1920});
    // front has a Recorder too, so a press it took would show in calls. The throwing filter counts
    // as a miss: back gets both taps, and the error is logged once.
    recorded("front", {0, 0, 500, 500}).gameObject().addComponent<Broken>();
    LogCapture log;
    tap({100, 100});
    tap({100, 100});
    EXPECT_EQ(calls, (Calls{"back.down", "back.click", "back.down", "back.click"}));
    EXPECT_EQ(log.count(LogLevel::Error, "Broken.isRaycastLocationValid() on front failed: mask gone"), 1);
}

}  // namespace
