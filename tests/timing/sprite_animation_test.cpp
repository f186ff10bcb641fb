/*
 * Checks SpriteAnimation by stepping a real scene and reading which sprite the image or renderer
 * shows after each step. play() starts the clock and stores the callbacks, ticks pick the sprite
 * from the elapsed time, and reaching the end, looping or stop() decides what stays on show. The
 * shared fixture's steps land between sprite changes, where float rounding can't tip the result.
 * Local counters captured by the callbacks record what ran and how often. Resizing, looping,
 * resetting and self-destruction are tried as options, and the last tests cover list clean-up,
 * sorting and copying.
 */
#include "src/timing/sprite_animation.h"
#include <gtest/gtest.h>
#include <locale>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/render/renderers.h"
#include "engine/ui/elements.h"
#include "tests/support/case_name.h"
#include "tests/timing/scene_fixture.h"

using engine::SpritePtr;
using engine::Vec2;
using orrery::SpriteAnimation;

namespace {

// Sprite i is named "s<i>" and is (10 + i) by (20 + 2i) pixels.
std::vector<SpritePtr> makeSprites(int count) {
    std::vector<SpritePtr> out;
    for (int i = 0; i < count; ++i) {
        auto s = std::make_shared<engine::Sprite>();
        s->name = "s" + std::to_string(i);
        s->rect = {0, 0, 10.0f + static_cast<float>(i), 20.0f + 2.0f * static_cast<float>(i)};
        out.push_back(s);
    }
    return out;
}

// A sprite with a name and no size, for the tests where only the order of the list counts.
SpritePtr named(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

class SpriteAnimating : public timingtest::SceneTest {
protected:
    // An image on a UI rectangle, ten sprites at 25 frames per second.
    engine::GameObject& owner = object("animated");
    engine::RectTransform& rect = owner.addComponent<engine::RectTransform>();
    engine::Image& image = owner.addComponent<engine::Image>();
    // Members are initialized in the order they are declared, and addAnimation() uses owner and
    // image, so this has to stay below both of them.
    SpriteAnimation& animation = addAnimation();
    // A copy of the list that shares the sprite objects, so shown() still knows them after a test
    // clears or replaces animation.sprites.
    std::vector<SpritePtr> sprites = animation.sprites;

    SpriteAnimation& addAnimation() {
        auto& a = owner.addComponent<SpriteAnimation>();
        a.sprites = makeSprites(10);
        a.image = &image;
        return a;
    }
    // Index of the sprite on the image, -1 for none or another.
    int shown() const {
        // Compares pointers, not names: a different sprite that happened to be called "s0" would
        // still give -1.
        for (size_t i = 0; i < sprites.size(); ++i)
            if (image.sprite == sprites[i]) return static_cast<int>(i);
        return -1;
    }
    // After play() at time 0: 0.02 s, then steps of 0.04 s, so every tick
    // falls in the middle of a frame (frame k at 0.04 k + 0.02).
    void firstTick() { scene.step(0.02f); }
    void nextFrame() { scene.step(0.04f); }
};

// Tick k comes 0.04 k + 0.02 s after play(), which is k + 0.5 sprite lengths, so sprite k shows.
// At 0.42 s that is 10.5, past the ten sprites, and the animation ends.
TEST_F(SpriteAnimating, TenSpritesAt25FpsChangeEvery004SecondsAndStopOnTheTenthAt04Seconds) {
    int starts = 0, ends = 0;
    std::vector<int> frames;
    animation.play([&] { ++starts; }, [&] { ++ends; }, [&](int f) { frames.push_back(f); });
    EXPECT_EQ(starts, 1) << "called at once";
    EXPECT_TRUE(animation.getIsPlaying());
    firstTick();
    EXPECT_EQ(shown(), 0);
    for (int k = 1; k < 10; ++k) {
        nextFrame();
        EXPECT_EQ(shown(), k) << "at " << engine::Time::time();
        EXPECT_TRUE(animation.getIsPlaying());
    }
    EXPECT_EQ(ends, 0);
    nextFrame();  // 0.42 s: the first tick at or after 0.4 s
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(animation.getIsPlaying());
    EXPECT_EQ(shown(), 9) << "stays on the tenth sprite";
    // Five more frames after the end: a second end callback or further progress calls would show
    // up in the checks below.
    for (int k = 0; k < 5; ++k) nextFrame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(shown(), 9);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
        << "the progress callback sees the number past the end too";
}

// The new cycle counts from the tick that noticed the end, not from the exact end at 0.4 s. The
// restarts therefore come at 0.42 s and 0.84 s. With the call made by play() itself that gives
// three starts, and a looping animation reports no end.
TEST_F(SpriteAnimating, ALoopingAnimationRestartsFromTheTickThatPassesTheEnd) {
    animation.loop = true;
    int starts = 0, ends = 0;
    animation.play([&] { ++starts; }, [&] { ++ends; });
    EXPECT_EQ(starts, 1);
    firstTick();
    for (int k = 1; k < 10; ++k) nextFrame();
    EXPECT_EQ(shown(), 9);
    nextFrame();  // 0.42 s: the first sprite again, the clock restarts here
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(starts, 2) << "the stored start callback runs at the restart";
    EXPECT_TRUE(animation.getIsPlaying());
    firstTick();  // 0.02 s into the new cycle: still the first sprite
    EXPECT_EQ(shown(), 0);
    for (int k = 1; k < 10; ++k) {
        nextFrame();
        EXPECT_EQ(shown(), k);
    }
    nextFrame();
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 0);
}

// The second play() begins a fresh run before the first has finished. The first run's end callback
// must not fire when the second one ends.
TEST_F(SpriteAnimating, AOneShotStartCallbackIsCalledOnceAndNotKept) {
    int firstStarts = 0, firstEnds = 0;
    animation.play([&] { ++firstStarts; }, [&] { ++firstEnds; });
    EXPECT_EQ(firstStarts, 1);
    firstTick();
    animation.play();  // no arguments: nothing stays stored
    firstTick();
    // Ten of these steps reach the end at 0.42 s after the second play(); the other two would
    // reveal a late call.
    for (int k = 0; k < 12; ++k) nextFrame();
    EXPECT_FALSE(animation.getIsPlaying());
    EXPECT_EQ(firstStarts, 1);
    EXPECT_EQ(firstEnds, 0);
}

// An end callback has to be passed to play() or set after it, because play() overwrites what was
// stored earlier.
TEST_F(SpriteAnimating, CallbacksSetBeforePlayAreReplacedByItsArguments) {
    int setterEnds = 0, playEnds = 0;
    animation.setEndDelegate([&] { ++setterEnds; });
    animation.play(nullptr, [&] { ++playEnds; });
    firstTick();
    for (int k = 0; k < 10; ++k) nextFrame();
    EXPECT_EQ(setterEnds, 0);
    EXPECT_EQ(playEnds, 1);
}

TEST_F(SpriteAnimating, SettersStoreCallbacksForAPlayingAnimation) {
    animation.loop = true;
    animation.play();
    int starts = 0, ends = 0, progress = 0;
    // Set after play(), which has already made its own start call, so the one start counted below
    // can only come from the restart.
    animation.setStartDelegate([&] { ++starts; });
    animation.setProgressDelegate([&](int) { ++progress; });
    animation.setEndDelegate([&] { ++ends; });
    firstTick();
    for (int k = 0; k < 10; ++k) nextFrame();
    // One call per tick: the first tick and ten more. The tick that restarts the cycle reports
    // once, not twice.
    EXPECT_EQ(progress, 11);
    EXPECT_EQ(starts, 1) << "restarted at 0.42 s";
    // Switched off after the restart, in the middle of a run, and the animation then ends at its
    // next end. So loop is looked at when the end is reached, not fixed by play().
    animation.loop = false;
    firstTick();
    for (int k = 0; k < 9; ++k) nextFrame();
    EXPECT_EQ(ends, 0);
    nextFrame();
    EXPECT_EQ(ends, 1);
}

// Autoplay goes through play() without arguments when the first frame starts the component, which
// is why the setters used before that frame have no effect.
TEST_F(SpriteAnimating, AutoplayStartsWithoutCallbacksJustBeforeTheFirstFrame) {
    auto& other = object("autoplayed");
    auto& otherImage = other.addComponent<engine::Image>();
    auto& auto_ = other.addComponent<SpriteAnimation>();
    // Has to be set before the first scene step, since that is when the component starts and acts
    // on it.
    auto_.autoplay = true;
    auto_.sprites = makeSprites(3);
    auto_.image = &otherImage;
    int starts = 0, ends = 0, progress = 0;
    auto_.setStartDelegate([&] { ++starts; });
    auto_.setEndDelegate([&] { ++ends; });
    auto_.setProgressDelegate([&](int) { ++progress; });
    EXPECT_FALSE(auto_.getIsPlaying());
    scene.step(0.02f);
    EXPECT_TRUE(auto_.getIsPlaying());
    EXPECT_EQ(otherImage.sprite, auto_.sprites[0]);
    for (int k = 0; k < 5; ++k) scene.step(0.04f);
    EXPECT_FALSE(auto_.getIsPlaying()) << "three sprites take 0.12 s";
    EXPECT_EQ(otherImage.sprite, auto_.sprites[2]);
    // None of the counters can go below zero, so a sum of 0 proves that all three callbacks stayed
    // silent.
    EXPECT_EQ(starts + ends + progress, 0) << "callbacks set before the first frame are dropped";
}

// The size is worked out afresh from each sprite, so the factor doesn't pile up: sprite 3 is 13 by
// 26 and shows at 26 by 52, whatever came before it.
TEST_F(SpriteAnimating, AutoResizeWithFactorTwoShowsEverySpriteAtTwiceItsNativeSize) {
    animation.autoResizeSprite = true;
    animation.sizeScaleFactor = 2;
    animation.play();
    firstTick();
    for (int k = 0; k < 10; ++k) {
        if (k > 0) nextFrame();
        ASSERT_EQ(shown(), k);
        EXPECT_EQ(rect.sizeDelta, (Vec2{2 * (10.0f + k), 2 * (20.0f + 2.0f * k)})) << "sprite " << k;
    }
}

// Here the factor multiplies the size the rectangle already has, so 100 by 50 doubles on each
// tick. The first tick gives 200 by 100, which also shows that play() alone didn't scale it.
TEST_F(SpriteAnimating, WithoutAutoResizeTheFactorCompoundsOnEveryTick) {
    rect.sizeDelta = {100, 50};
    animation.sizeScaleFactor = 2;
    animation.play();
    firstTick();
    EXPECT_EQ(rect.sizeDelta, (Vec2{200, 100}));
    nextFrame();
    EXPECT_EQ(rect.sizeDelta, (Vec2{400, 200}));
    nextFrame();
    EXPECT_EQ(rect.sizeDelta, (Vec2{800, 400}));
    animation.stop();  // resetOnStop: reset() scales once more
    EXPECT_EQ(rect.sizeDelta, (Vec2{1600, 800}));
    nextFrame();
    EXPECT_EQ(rect.sizeDelta, (Vec2{1600, 800})) << "a stopped animation does nothing";
}

struct FpsCase {
    const char* name;
    int fps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const FpsCase& c, std::ostream* os) { *os << c.name; }

// SceneFixture takes its base class as a parameter, so parameterized tests get the same scene and
// clock reset as plain ones.
class StillFps : public timingtest::SceneFixture<::testing::TestWithParam<FpsCase>> {};

// A rate of zero or below must neither move forward nor run backwards, and must not count as
// finished. The animation goes on playing and reports frame 0 on every tick.
TEST_P(StillFps, StaysOnTheFirstSpriteAndNeverEnds) {
    auto& owner = object("animated");
    auto& image = owner.addComponent<engine::Image>();
    auto& animation = owner.addComponent<SpriteAnimation>();
    animation.sprites = makeSprites(4);
    animation.image = &image;
    animation.fps = GetParam().fps;
    int ends = 0;
    std::vector<int> frames;
    animation.play(
        nullptr, [&] { ++ends; }, [&](int f) { frames.push_back(f); });
    // Five seconds in all; at 25 frames per second four sprites would be over after 0.16 s.
    steps(50, 0.1f);
    EXPECT_TRUE(animation.getIsPlaying());
    EXPECT_EQ(image.sprite, animation.sprites[0]);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(frames, std::vector<int>(50, 0));
}

INSTANTIATE_TEST_SUITE_P(Rates, StillFps, ::testing::Values(FpsCase{"Zero", 0}, FpsCase{"Negative", -25}),
                         test_support::CaseName());

struct StopCase {
    const char* name;
    bool resetOnStop;
    int shownAfterStop;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class Stop : public timingtest::SceneFixture<::testing::TestWithParam<StopCase>> {};

// Stopping is not ending: the end callback stays silent in both cases, and resetOnStop only
// decides which sprite is left on the image.
TEST_P(Stop, ShowsTheFirstSpriteOnlyWithResetOnStop) {
    const StopCase& c = GetParam();
    auto& owner = object("animated");
    auto& image = owner.addComponent<engine::Image>();
    auto& animation = owner.addComponent<SpriteAnimation>();
    animation.sprites = makeSprites(10);
    animation.image = &image;
    animation.resetOnStop = c.resetOnStop;
    int ends = 0;
    animation.play(nullptr, [&] { ++ends; });
    // 0.02 s and four steps of 0.04 s make 0.18 s, or 4.5 sprite lengths, so sprite 4 is showing
    // when stop() comes.
    scene.step(0.02f);
    steps(4, 0.04f);
    ASSERT_EQ(image.sprite, animation.sprites[4]);
    animation.stop();
    EXPECT_FALSE(animation.getIsPlaying());
    EXPECT_EQ(image.sprite, animation.sprites[static_cast<size_t>(c.shownAfterStop)]);
    // 0.8 s more, twice the length of the whole animation, so one that was still running would
    // change the sprite or end.
    steps(20, 0.04f);
    EXPECT_EQ(image.sprite, animation.sprites[static_cast<size_t>(c.shownAfterStop)]);
    EXPECT_EQ(ends, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, Stop,
                         ::testing::Values(StopCase{"ResetOnStopShowsTheFirstSprite", true, 0},
                                           StopCase{"WithoutItTheCurrentSpriteStays", false, 4}),
                         test_support::CaseName());

// No scene step is taken, so both the sprite and the size must come from play() itself. Starting
// on sprite 5 makes the change visible.
TEST_F(SpriteAnimating, ResetOnPlayStartsFromTheFirstSpriteAndSizes) {
    animation.resetOnPlay = true;
    animation.autoResizeSprite = true;
    image.sprite = sprites[5];
    animation.play();
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(rect.sizeDelta, (Vec2{10, 20}));
}

struct DestroyCase {
    const char* name;
    bool autoDestroyOnEnd, loop;
    bool destroyed;
};

void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class AutoDestroy : public timingtest::SceneFixture<::testing::TestWithParam<DestroyCase>> {};

// The end callback still finds the object alive and not yet marked for destruction; by the time
// the step returns, the object and its child are gone. A looping animation has no end, so the
// option does nothing there.
TEST_P(AutoDestroy, DestroysTheObjectAtTheEndOfTheFrameInWhichAOneShotAnimationEnds) {
    const DestroyCase& c = GetParam();
    auto& owner = object("animated");
    auto& child = scene.createGameObject("child", &owner.transform());
    auto& image = owner.addComponent<engine::Image>();
    auto& animation = owner.addComponent<SpriteAnimation>();
    animation.sprites = makeSprites(2);
    animation.image = &image;
    animation.autoDestroyOnEnd = c.autoDestroyOnEnd;
    animation.loop = c.loop;
    // The objects may be gone after the last step, so the checks ask these references and leave
    // the plain ones alone.
    engine::Ref<engine::GameObject> ownerRef = &owner, childRef = &child;
    // Stays false if the callback never runs, which is what the looping case expects.
    bool aliveInCallback = false;
    animation.play(nullptr, [&] { aliveInCallback = ownerRef.alive() && !ownerRef->isDestroyRequested(); });
    steps(2, 0.02f);
    ASSERT_TRUE(ownerRef.alive());
    scene.step(0.06f);  // 0.1 s: past the second sprite
    EXPECT_EQ(aliveInCallback, !c.loop) << "the end callback comes first";
    EXPECT_EQ(!ownerRef.alive(), c.destroyed);
    EXPECT_EQ(!childRef.alive(), c.destroyed);
}

INSTANTIATE_TEST_SUITE_P(Options, AutoDestroy,
                         ::testing::Values(DestroyCase{"Set", true, false, true},
                                           DestroyCase{"Clear", false, false, false},
                                           DestroyCase{"SetButLooping", true, true, false}),
                         test_support::CaseName());

// Automatic sizing would give sprite 0, 10 by 20, a size of 30 by 60. The expected 30 by 30 shows
// that the rectangle's own 10 by 10 was scaled instead.
TEST_F(SpriteAnimating, WithoutAnImageTheSpriteRendererShowsTheSpritesAndItsRectangleIsScaled) {
    auto& other = object("world");
    auto& renderer = other.addComponent<engine::SpriteRenderer>();
    auto& otherRect = other.addComponent<engine::RectTransform>();
    otherRect.sizeDelta = {10, 10};
    auto& a = other.addComponent<SpriteAnimation>();
    a.sprites = makeSprites(3);
    a.spriteRenderer = &renderer;
    a.sizeScaleFactor = 3;
    a.autoResizeSprite = true;  // images only
    a.play();
    scene.step(0.02f);
    EXPECT_EQ(renderer.sprite, a.sprites[0]);
    EXPECT_EQ(otherRect.sizeDelta, (Vec2{30, 30}));
    EXPECT_EQ(a.rt(), &otherRect);
    scene.step(0.04f);
    EXPECT_EQ(renderer.sprite, a.sprites[1]);
}

// With both targets set, only the image is written to, and rt() gives the rectangle on the image's
// object.
TEST_F(SpriteAnimating, TheImageTakesPrecedenceOverTheSpriteRenderer) {
    auto& renderer = object("world").addComponent<engine::SpriteRenderer>();
    animation.spriteRenderer = &renderer;
    animation.play();
    firstTick();
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(renderer.sprite, nullptr);
    EXPECT_EQ(animation.rt(), &rect);
}

// Zero sprites take zero seconds, so the first tick is already past the end. The image keeps the
// sprite it had, and neither the tick nor the reset may reach for a first entry.
TEST_F(SpriteAnimating, AnEmptySpriteListShowsNothingAndStillEnds) {
    animation.sprites.clear();
    image.sprite = sprites[3];
    int ends = 0;
    animation.play(nullptr, [&] { ++ends; });
    firstTick();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(animation.getIsPlaying());
    EXPECT_EQ(shown(), 3);
    animation.stop();  // reset() has no first sprite to show either
    EXPECT_EQ(shown(), 3);

    animation.loop = true;
    int starts = 0;
    animation.play([&] { ++starts; });
    // One start comes from play() and one from each of the three ticks, which makes four.
    steps(3, 0.04f);
    EXPECT_EQ(starts, 4) << "a looping one restarts on every tick";
    EXPECT_EQ(shown(), 3);
}

TEST_F(SpriteAnimating, ClearEmptyDropsEmptyEntriesAndKeepsTheOrder) {
    // The names are out of alphabetical order on purpose here: if clearEmpty() also sorted, "a"
    // would come first.
    animation.sprites = {named("b"), nullptr, named("a"), nullptr, named("c")};
    animation.clearEmpty();
    ASSERT_EQ(animation.sprites.size(), 3u);
    EXPECT_EQ(animation.sprites[0]->name, "b");
    EXPECT_EQ(animation.sprites[1]->name, "a");
    EXPECT_EQ(animation.sprites[2]->name, "c");
}

// Orders text backwards, to tell the locale's collation from byte order.
class BackwardsCollate : public std::collate<char> {
protected:
    // The public compare() of the facet calls this virtual method, so flipping the sign turns the
    // order round for code that compares through the locale.
    int do_compare(const char* low1, const char* high1, const char* low2, const char* high2) const override {
        return -std::collate<char>::do_compare(low1, high1, low2, high2);
    }
};

// Names are compared as text, so the numbers need their leading zeros: "frame2" would come after
// "frame10".
TEST_F(SpriteAnimating, SortDropsEmptyEntriesAndOrdersByNameWithTheGlobalLocalesCollation) {
    animation.sprites = {named("frame10"), nullptr, named("frame02"), named("frame01"), nullptr};
    animation.sort();
    ASSERT_EQ(animation.sprites.size(), 3u);
    EXPECT_EQ(animation.sprites[0]->name, "frame01");
    EXPECT_EQ(animation.sprites[1]->name, "frame02");
    EXPECT_EQ(animation.sprites[2]->name, "frame10");

    // The facet takes the place of the standard one because it inherits its id, and the locale
    // owns and deletes it. global() hands back the old locale, which is kept for restoring.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new BackwardsCollate));
    animation.sort();
    // Put back before the checks, so that the backwards order doesn't leak into their messages or
    // into later tests.
    std::locale::global(previous);
    EXPECT_EQ(animation.sprites[0]->name, "frame10");
    EXPECT_EQ(animation.sprites[1]->name, "frame02");
    EXPECT_EQ(animation.sprites[2]->name, "frame01");
}

// Plain settings are copied and the sprites themselves are shared, but the image reference is
// redirected; otherwise the copy would animate the original's image.
TEST_F(SpriteAnimating, TheComponentCopiesItsSceneFieldsWhenInstantiated) {
    animation.fps = 12;
    animation.autoDestroyOnEnd = true;
    auto& copy = scene.instantiate(owner);
    auto* copied = copy.getComponent<SpriteAnimation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getFPS(), 12);
    EXPECT_TRUE(copied->autoDestroyOnEnd);
    EXPECT_EQ(copied->sprites, animation.sprites);
    EXPECT_EQ(copied->image.get(), copy.getComponent<engine::Image>()) << "points at the copy's own image";
}

}  // namespace
