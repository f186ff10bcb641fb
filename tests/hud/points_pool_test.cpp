// The floating points labels and their pool, in a scene of their own with a
// label template among the scene's templates.
#include "src/hud/points_pool.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/world_text.h"
#include "tests/support/case_name.h"
#include "tests/timing/scene_fixture.h"

namespace popshot {
namespace {

// Ten steps make about a second. Rounding may shift the moment a label expires by a step, so the
// tests look clearly before and after it, for instance at 0.9 s and 1.2 s.
constexpr float FRAME = 0.1f;

class PointsPoolTest : public timingtest::SceneTest {
protected:
    void SetUp() override {
        timingtest::SceneTest::SetUp();
        // Lives under the template root, and the pool makes its labels from it; values a test sets
        // on it before the first label show up in the copies.
        engine::GameObject& prefab = scene.createGameObject("Points", &scene.templateRoot());
        auto& points = prefab.addComponent<Points>();
        points.labelText = &prefab.addComponent<engine::WorldText>();
        pool = &object("PointsPool").addComponent<PointsPool>();
        pool->pointsPrefab = &points;
    }

    // The labels the pool has made, in the order it made them.
    std::vector<engine::GameObject*> labels() const {
        std::vector<engine::GameObject*> out;
        // The argument true takes in inactive children too, so labels waiting in the pool are
        // listed as well as those on display.
        for (Points* p : pool->gameObject().getComponentsInChildren<Points>(true)) out.push_back(&p->gameObject());
        return out;
    }

    // A yaw of 30 reads back unchanged, so a label shown this way logs no angle warning.
    void show(float x, int value = 1) { pool->showPoints({x, 0, 0}, value, {0, 30, 0}); }

    PointsPool* pool = nullptr;
};

TEST_F(PointsPoolTest, ALabelShowsThePlusValueWhereTheBallWas) {
    pool->showPoints({1, 2, 3}, 3, {0, 30, 0});
    auto made = labels();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->activeSelf());
    EXPECT_EQ(made[0]->getComponent<engine::WorldText>()->text, "+3");
    // Standing on the ball's centre, clear of the ground under a figure.
    float half = made[0]->getComponent<engine::WorldText>()->halfExtent().y;
    EXPECT_TRUE(engine::approxEqual(made[0]->transform().position(), {1, 2 + half, 3}));
}

TEST_F(PointsPoolTest, LabelsAreMadeOnlyWhenAllAreOnDisplayAndReusedLastReturnedFirst) {
    // Shown at 0, 0.3 and 0.6 s, so after the last steps the oldest is 0.9 s old and all three are
    // still out. They come back in the same order, made[2] last.
    for (float x : {1.0f, 2.0f, 3.0f}) {
        show(x);
        steps(3, FRAME);
    }
    auto made = labels();
    ASSERT_EQ(made.size(), 3u) << "three labels on display at once";
    EXPECT_EQ(pool->busyCount(), 3u);

    steps(20, FRAME);
    EXPECT_EQ(pool->availableCount(), 3u);
    for (auto* label : made) EXPECT_FALSE(label->activeSelf());

    show(4);
    EXPECT_EQ(labels(), made) << "no fourth label";
    EXPECT_TRUE(made[2]->activeSelf()) << "the label returned last is handed out first";
    EXPECT_FALSE(made[0]->activeSelf());
    EXPECT_FALSE(made[1]->activeSelf());
}

TEST_F(PointsPoolTest, ALabelOnDisplayReturnsOneSecondAfterItWasShown) {
    show(1);
    steps(9, FRAME);
    EXPECT_EQ(pool->busyCount(), 1u);
    // Shown at 0.9 s, so at 1.2 s the first label is back and this one, 0.3 s old, is the busy
    // one.
    show(2);
    EXPECT_EQ(labels().size(), 2u) << "the first label is still on display";
    steps(3, FRAME);
    EXPECT_EQ(pool->busyCount(), 1u);
    EXPECT_EQ(pool->availableCount(), 1u);
}

TEST_F(PointsPoolTest, ALabelFadesOutOverTheEndOfItsSecondAndComesBackWhole) {
    // Not 1, so that a label reset to full opacity instead of the template's own alpha would be
    // caught.
    pool->pointsPrefab->labelText->color.a = 0.8f;
    show(1);
    engine::WorldText* text = labels()[0]->getComponent<engine::WorldText>();
    steps(6, FRAME);
    EXPECT_FLOAT_EQ(text->color.a, 0.8f) << "whole for most of its second";
    steps(3, FRAME);
    EXPECT_GT(text->color.a, 0);
    EXPECT_LT(text->color.a, 0.7f * 0.8f) << "fading at its end";
    steps(3, FRAME);
    show(2);
    // One label in all means that the second show took the first one again, so text still points
    // at the label on display.
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_FLOAT_EQ(text->color.a, 0.8f) << "handed out again as the template made it";
}

// Labels filmed as the game films them: a camera at the origin looking along
// +z, on a screen of a 1080 x 2400 phone.
class PointsOnScreen : public PointsPoolTest {
protected:
    void SetUp() override {
        PointsPoolTest::SetUp();
        // The screen size is process-wide; TearDown() puts back the size read when the fixture was
        // constructed, before this line ran.
        engine::Screen::setSize(1080, 2400);
        object("Camera").addComponent<engine::Camera>().fieldOfView = 36;
        pool->pointsPrefab->labelText->size = 1;
    }
    void TearDown() override { engine::Screen::setSize(savedWidth, savedHeight); }

    void pop(float x, float y = 0, float z = 20, int value = 1) { pool->showPoints({x, y, z}, value, {0, 0, 0}); }

    // The texts of the labels on display, in the order the pool made them.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (auto* label : labels())
            if (label->activeSelf()) out.push_back(label->getComponent<engine::WorldText>()->text);
        return out;
    }

    // Where the drawn labels stand on screen, from the frame the renderer
    // would draw: one box of pixels per world text quad.
    std::vector<engine::Rect> drawnLabels() {
        engine::RenderFrame frame;
        builder.buildScene(scene, engine::Screen::width(), engine::Screen::height(), frame);
        engine::Mat4 toClip = frame.view.projection * frame.view.view;
        std::vector<engine::Rect> out;
        for (const engine::SpriteBatch& batch : frame.effects)
            for (size_t q = 0; q + 3 < batch.vertices.size(); q += 4) {
                // Starts as a box turned inside out, so that the first corner sets all four sides.
                float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
                for (size_t i = q; i < q + 4; ++i) {
                    engine::Vec3 p = batch.vertices[i].position;
                    engine::Vec4 c = toClip * engine::Vec4{p.x, p.y, p.z, 1};
                    // Dividing by w gives -1 to 1 across the screen, which is scaled to pixels: 0
                    // lands at 540 in x and 1200 in y. The 1080 and 2400 have to match the size
                    // set in SetUp().
                    float x = (c.x / c.w * 0.5f + 0.5f) * 1080, y = (c.y / c.w * 0.5f + 0.5f) * 2400;
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
                out.push_back({x0, y0, x1 - x0, y1 - y0});
            }
        return out;
    }

    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        // Strict comparisons: boxes that only share an edge do not overlap, so one from 0 to 10
        // and one starting at 10 pass.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    const int savedWidth = engine::Screen::width(), savedHeight = engine::Screen::height();
    // Declared before builder, which is constructed from it; members are built in the order of
    // declaration.
    engine::TextCache text;
    engine::FrameBuilder builder{text};
};

TEST_F(PointsOnScreen, APopWhoseLabelWouldTouchOneOnDisplayAddsItsPointsToIt) {
    pop(0);
    pop(0.3f, 0.2f);
    pop(0.2f, 0, 24) /* behind it, but on the same spot of the screen */;
    pop(10);
    EXPECT_EQ(shown(), (std::vector<std::string>{"+3", "+1"}));
    EXPECT_EQ(pool->busyCount(), 2u);
}

TEST_F(PointsOnScreen, AGrownLabelStaysOneSecondFromItsLastPop) {
    pop(0);
    steps(9, FRAME);
    pop(0.2f);
    EXPECT_FLOAT_EQ(labels()[0]->getComponent<engine::WorldText>()->color.a, 1) << "whole again";
    steps(8, FRAME);
    EXPECT_EQ(shown(), (std::vector<std::string>{"+2"})) << "1.7 s after the first pop, 0.8 s after the second";
    steps(3, FRAME);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(pool->availableCount(), 1u);
}

TEST_F(PointsOnScreen, ALabelGrownIntoItsNeighbourTakesTheNeighboursPointsIn) {
    // "+9" and "+1" side by side with a gap; "+10" is wider and reaches over it.
    pop(0, 0, 20, 9);
    pop(1.9f);
    ASSERT_EQ(shown(), (std::vector<std::string>{"+9", "+1"}));
    // This pop turns "+9" into "+10", which then reaches "+1" and takes it in: 9 + 1 + 1 = 11.
    pop(-0.2f);
    EXPECT_EQ(shown(), (std::vector<std::string>{"+11"}));
    EXPECT_EQ(pool->availableCount(), 1u);
    pop(1.9f);
    EXPECT_EQ(shown(), (std::vector<std::string>{"+12"})) << "the returned label is not counted twice";
}

TEST_F(PointsOnScreen, NoTwoLabelsOfABigPopOverlapAndNoPointIsLost) {
    pool->pointsPrefab->labelText->size = 1.3f;
    // Five figures of 3 x 6 balls, a unit apart, side by side and at five
    // depths, so that nearer ones hide parts of farther ones; their balls pop
    // one after the other, 0.03 s apart, as chains of pops do.
    int pops = 0;
    for (int ball = 0; ball < 18; ++ball) {
        for (int figure = 0; figure < 5; ++figure) {
            // The figures start at x = -5, -2.5, 0, 2.5 and 5; ball % 3 gives the column and ball
            // / 3, a whole-number division, the row, from y = -3 to 2.
            float x = -5 + 2.5f * static_cast<float>(figure) + static_cast<float>(ball % 3);
            pop(x, static_cast<float>(ball / 3) - 3, 22 + 4 * static_cast<float>(figure));
            ++pops;
            // Checked after every pop and not just at the end, since each pop can widen a label
            // into another.
            std::vector<engine::Rect> drawn = drawnLabels();
            for (size_t i = 0; i < drawn.size(); ++i)
                for (size_t j = i + 1; j < drawn.size(); ++j)
                    ASSERT_FALSE(overlap(drawn[i], drawn[j]))
                        << "labels " << i << " and " << j << " after " << pops << " pops";
        }
        // Runs once per round of five pops. The 18 rounds take 0.54 s, less than a label's second,
        // so none has expired when the points are added up; a longer run would lose some from the
        // total.
        steps(1, 0.03f);
    }
    int total = 0;
    for (const std::string& label : shown()) total += std::stoi(label.substr(1));
    EXPECT_EQ(total, pops) << "every pop counted by a label on display";
    // A single label holding all the points would pass every check above, so more than one is
    // asked for.
    EXPECT_GT(shown().size(), 1u);
}

struct AngleCase {
    const char* name;
    engine::Vec3 angles;
    int poolWarnings;
};

class PointsPoolAngles : public PointsPoolTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(PointsPoolAngles, AnglesThatReadBackOtherwiseAreReportedAndTheLabelShownAllTheSame) {
    engine::LogCapture log;
    pool->showPoints({0, 0, 0}, 1, GetParam().angles);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "PointsPool.showPoints() eulerAngles: "), GetParam().poolWarnings);
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_TRUE(labels()[0]->activeSelf());
    steps(12, FRAME);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "Points.show() eulerAngles: "), GetParam().poolWarnings)
        << "the label checks its angles again when it hides";
    // The pool warns once when it shows the label and the label once when it hides, so a case with
    // a warning logs two entries and a case without logs none; nothing else may be logged.
    EXPECT_EQ(log.entries().size(), static_cast<size_t>(2 * GetParam().poolWarnings));
}

// Negative angles read back with 360 added: -30 comes back as 330 and -10 as 350, which differ
// from the request, while 30 comes back as it was.
INSTANTIATE_TEST_SUITE_P(Angles, PointsPoolAngles,
                         ::testing::Values(AngleCase{"NegativeYaw", {0, -30, 0}, 1},
                                           AngleCase{"PositiveYaw", {0, 30, 0}, 0},
                                           AngleCase{"NegativePitch", {-10, 0, 0}, 1}),
                         test_support::CaseName());

TEST_F(PointsPoolTest, TheWarningNamesTheAnglesReadBackAndTheRequestedOnes) {
    engine::LogCapture log;
    pool->showPoints({0, 0, 0}, 1, {0, -30, 0});
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text,
              "PointsPool.showPoints() eulerAngles: (0.0, 330.0, 0.0) pointsEulerAngles: (0.0, -30.0, 0.0)");
}

}  // namespace
}  // namespace popshot
