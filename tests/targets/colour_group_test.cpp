// The connected same-colour group of real balls and its order by distance.
#include <gtest/gtest.h>
#include "bench/group_search_reference.h"
#include "engine/core/log.h"
#include "tests/targets/playground.h"

namespace popshot {
namespace {

using testing::Playground;

struct Placed {
    std::string colour;
    engine::Vec3 position;
    float scale = 1;
};

// Balls at the scene root, so positions and sizes are exact; the first is
// the shot ball. Returns the group as indices into `balls`.
std::vector<int> groupOf(Playground& p, const std::vector<Placed>& balls) {
    // Made in the order of the input, so a ball's place in this list is also its index in the
    // result.
    std::vector<Ball*> made;
    for (auto& b : balls) made.push_back(&p.ball(nullptr, b.position, b.colour, true, b.scale));
    // The search adds to the list it is given, so the shot ball has to be in it from the start.
    // That is why each expected group begins with 0.
    std::vector<Ball*> group{made[0]};
    Ball::GetSiblings(*made[0], group, made, true, true);
    std::vector<int> out;
    for (Ball* g : group) out.push_back(static_cast<int>(std::find(made.begin(), made.end(), g) - made.begin()));
    // The balls are destroyed and a frame is run, so those of one case are gone before the next
    // case builds its own in the same scene.
    for (Ball* m : made) m->gameObject().destroy();
    p.settle();
    return out;
}

TEST(ColourGroup, NeighboursColoursAndChains) {
    struct Case {
        const char* what;
        std::vector<Placed> balls;
        std::vector<int> group;
    };
    // Two balls are neighbours when their distance is at most 0.6 times the sum of their sizes:
    // 0.6 * (1 + 1) = 1.2, and 0.6 * (1 + 3) = 2.4. In the last row the shot reaches indices 2 and
    // 3 at once, while index 1 at x = 2 is reached only through index 3, so it comes last.
    const Case cases[] = {
        {"exactly at 0.6 of the two sizes", {{"Red", {0, 0, 0}}, {"Red", {1.2f, 0, 0}}}, {0, 1}},
        {"slightly beyond", {{"Red", {0, 0, 0}}, {"Red", {1.21f, 0, 0}}}, {0}},
        {"sizes 1 and 3 at 2.4", {{"Red", {0, 0, 0}}, {"Red", {0, 2.4f, 0}, 3}}, {0, 1}},
        {"sizes 1 and 3 beyond 2.4", {{"Red", {0, 0, 0}}, {"Red", {0, 2.42f, 0}, 3}}, {0}},
        {"a longer name holding the shot's", {{"Red", {0, 0, 0}}, {"DarkRed", {1, 0, 0}}}, {0, 1}},
        {"the shot's name holding a shorter one", {{"DarkRed", {0, 0, 0}}, {"Red", {1, 0, 0}}}, {0, 1}},
        {"another colour", {{"Red", {0, 0, 0}}, {"Blue", {1, 0, 0}}}, {0}},
        {"red-red-blue-red stops at blue",
         {{"Red", {0, 0, 0}}, {"Red", {1, 0, 0}}, {"Blue", {2, 0, 0}}, {"Red", {3, 0, 0}}},
         {0, 1}},
        {"discovery order follows the candidates' order",
         {{"Red", {0, 0, 0}}, {"Red", {2, 0, 0}}, {"Red", {-1, 0, 0}}, {"Red", {1, 0, 0}}},
         {0, 2, 3, 1}},
    };
    Playground p;
    for (const Case& c : cases) EXPECT_EQ(groupOf(p, c.balls), c.group) << c.what;
}

TEST(ColourGroup, SortingKeepsDiscoveryOrderOnTiesAndDropsFarMembers) {
    Playground p;
    Ball& shot = p.ball(nullptr, {0, 0, 0}, "Red");
    Ball& east = p.ball(nullptr, {2, 0, 0}, "Red");
    Ball& west = p.ball(nullptr, {-2, 0, 0}, "Red");
    Ball& near = p.ball(nullptr, {0, 1, 0}, "Red");
    Ball& justIn = p.ball(nullptr, {0, 0, 99.9f}, "Red");
    Ball& atHundred = p.ball(nullptr, {0, 0, 100}, "Red");
    // East and west are both 2 away from the shot. Swapping them in the input swaps them in the
    // result, which shows that ties keep their input order.
    EXPECT_EQ(Ball::SortBallsByDistance({&shot, &east, &west, &near}, shot),
              (std::vector<Ball*>{&shot, &near, &east, &west}));
    EXPECT_EQ(Ball::SortBallsByDistance({&shot, &west, &east, &near}, shot),
              (std::vector<Ball*>{&shot, &near, &west, &east}));
    // The limit is exclusive: 99.9 stays and exactly 100 is dropped. The input is also out of
    // order, so the result shows sorting and dropping together.
    EXPECT_EQ(Ball::SortBallsByDistance({&shot, &atHundred, &justIn, &near}, shot),
              (std::vector<Ball*>{&shot, &near, &justIn}));
}

// The game's search on real balls matches the literal rule on the same
// balls, and writes the watchdog line once when the recursion reaches it.
TEST(ColourGroup, ALongLineUnderAnEnemyIsCutLikeTheLiteralRule) {
    Playground p;
    auto figure = p.enemy({0, 0, 30});
    std::vector<Ball*> line;
    // Neighbours are 1 apart and reach 1.2, so each ball touches only the next one on either side
    // and the search has to walk along the line.
    for (int i = 0; i < 60; ++i) line.push_back(&p.ball(&figure.body, {static_cast<float>(i) - 30, 2, 0}, "Green"));
    p.settle();
    Ball& shot = *line[17];
    // World positions and sizes are read back after the balls are placed, so the reference works
    // on the same numbers as the real balls, including the enemy's half turn.
    std::vector<GroupCandidate> candidates;
    for (Ball* b : line)
        candidates.push_back({b->transform().position(), b->transform().lossyScale().x, "Green", true});
    auto literal = reference::LiteralGroupSearch::run(candidates[17], 17, candidates, true);

    // Capturing starts just before the real search, so the error counts below belong to that call.
    engine::LogCapture log;
    std::vector<Ball*> group{&shot};
    Ball::GetSiblings(shot, group, figure.enemy.gameObject().getComponentsInChildren<Ball>(), true, true);

    // The reference lists only the members it found, without the shot ball, whereas the group of
    // real balls starts with it.
    std::vector<Ball*> expected{&shot};
    for (int i : literal.members) expected.push_back(line[static_cast<size_t>(i)]);
    EXPECT_EQ(group, expected);
    EXPECT_LT(group.size(), line.size()) << "the cut loses part of the line";
    EXPECT_EQ(Ball::watchdogCount(), literal.calls);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    // Together with the total of one error above, this shows that the watchdog line is the only
    // error written.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Ball.GetSiblings() watchdog: 1000"), 1);
}

}  // namespace
}  // namespace popshot
