// The fast group search against the literal rule on seeded random clusters:
// same members in the same order, same watchdog cut, same final count.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include "bench/group_search_reference.h"
#include "src/targets/group_search.h"

namespace popshot {
namespace {

struct Case {
    GroupCandidate start;
    int startIndex = -1;
    std::vector<GroupCandidate> candidates;
    bool checkMaterial = true;
};

engine::Vec3 randomDirection(std::mt19937& rng) {
    std::normal_distribution<float> n(0, 1);
    engine::Vec3 v{n(rng), n(rng), n(rng)};
    float l = v.length();
    return l > 1e-6f ? v * (1 / l) : engine::Vec3{1, 0, 0};
}

std::string randomColour(std::mt19937& rng) {
    // Mostly plain colours; a few names that contain another, and the empty
    // name that matches every ball.
    static const std::vector<std::string> palette = {"Red", "Blue", "Green", "Red", "Blue", "DarkRed", "Bl", ""};
    std::uniform_int_distribution<size_t> pick(0, palette.size() - 1);
    std::uniform_int_distribution<int> plain(0, 9);
    return plain(rng) < 8 ? palette[pick(rng) % 3] : palette[pick(rng)];
}

// Each ball is placed beside an earlier one, some just within reach, some
// just beyond.
Case randomBlob(std::mt19937& rng) {
    Case c;
    std::uniform_int_distribution<int> size(1, 90);
    const float bases[] = {0.3f, 1.0f, 2.5f};
    float base = bases[std::uniform_int_distribution<int>(0, 2)(rng)];
    std::uniform_real_distribution<float> jitter(0.8f, 1.25f), gap(0.35f, 0.7f), unit(0, 1);
    int n = size(rng);
    for (int i = 0; i < n; ++i) {
        GroupCandidate b;
        b.scale = base * jitter(rng);
        b.colour = randomColour(rng);
        b.exists = unit(rng) > 0.05f;
        if (i > 0) {
            const GroupCandidate& near =
                c.candidates[std::uniform_int_distribution<size_t>(0, c.candidates.size() - 1)(rng)];
            b.position = near.position + randomDirection(rng) * ((near.scale + b.scale) * gap(rng));
        }
        c.candidates.push_back(b);
    }
    c.checkMaterial = unit(rng) > 0.1f;
    if (unit(rng) < 0.8f) {
        c.startIndex = std::uniform_int_distribution<int>(0, n - 1)(rng);
        c.start = c.candidates[static_cast<size_t>(c.startIndex)];
        c.start.exists = true;
        c.candidates[static_cast<size_t>(c.startIndex)].exists = true;
    } else {
        // A shot ball that is not one of the candidates, up to three times
        // the size of any of them.
        c.start.scale = base * (1 + 2 * unit(rng));
        c.start.colour = c.candidates[0].colour;
        c.start.position = c.candidates[0].position + randomDirection(rng) * (c.start.scale * 0.9f);
    }
    return c;
}

// A line of same-colour balls in shuffled array order: long enough that the
// recursion passes 1000 calls and the watchdog cuts the group short.
Case shuffledLine(std::mt19937& rng) {
    Case c;
    int n = std::uniform_int_distribution<int>(45, 130)(rng);
    float scale = std::uniform_real_distribution<float>(0.5f, 2)(rng);
    std::uniform_real_distribution<float> wobble(-0.1f, 0.1f);
    for (int i = 0; i < n; ++i) {
        GroupCandidate b;
        b.scale = scale;
        b.colour = "Yellow";
        b.position = {static_cast<float>(i) * scale, wobble(rng) * scale, 0};
        c.candidates.push_back(b);
    }
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<GroupCandidate> shuffled;
    for (int i : order) shuffled.push_back(c.candidates[static_cast<size_t>(i)]);
    c.candidates = shuffled;
    c.startIndex = std::uniform_int_distribution<int>(0, n - 1)(rng);
    c.start = c.candidates[static_cast<size_t>(c.startIndex)];
    return c;
}

void expectSame(const Case& c, const std::string& label) {
    auto literal = reference::LiteralGroupSearch::run(c.start, c.startIndex, c.candidates, c.checkMaterial);
    auto fast = searchGroup(c.start, c.startIndex, c.candidates, c.checkMaterial);
    EXPECT_EQ(fast.members, literal.members) << label;
    EXPECT_EQ(fast.watchdogFired, literal.watchdogFired) << label;
    EXPECT_EQ(fast.calls, literal.calls) << label;
}

TEST(GroupSearchEquivalence, RandomBlobsGiveTheLiteralGroup) {
    for (uint32_t seed = 0; seed < 400; ++seed) {
        std::mt19937 rng(seed);
        expectSame(randomBlob(rng), "blob seed " + std::to_string(seed));
    }
}

TEST(GroupSearchEquivalence, LongLinesAreCutByTheWatchdogAtTheSameCall) {
    int cut = 0;
    for (uint32_t seed = 0; seed < 60; ++seed) {
        std::mt19937 rng(1000 + seed);
        Case c = shuffledLine(rng);
        auto literal = reference::LiteralGroupSearch::run(c.start, c.startIndex, c.candidates, true);
        cut += literal.watchdogFired;
        expectSame(c, "line seed " + std::to_string(seed));
    }
    // The lines must reach the cut, or the cases above prove nothing about it.
    EXPECT_GT(cut, 30);
}

TEST(GroupSearchEquivalence, ALargeShotBallOutsideTheCandidatesReachesItsNeighbours) {
    Case c;
    c.start = {{0, 0, 0}, 4, "Red", true};
    c.candidates = {{{2.6f, 0, 0}, 0.5f, "Red", true}, {{3.0f, 0, 0}, 0.5f, "Red", true}};
    auto fast = searchGroup(c.start, -1, c.candidates, true);
    EXPECT_EQ(fast.members, (std::vector<int>{0, 1}));
    expectSame(c, "large shot ball");
}

// Whether the cut loses members depends on which call it lands on: a call
// that would only find known neighbours, or the one that would grow the group.
TEST(GroupSearchEquivalence, TheCutOfAStraightLineLosesMembersOnlyWhenItLandsOnAGrowingCall) {
    struct Line {
        int length, start;
        bool loses;
    };
    for (Line line : {Line{80, 0, false}, Line{60, 17, true}}) {
        Case c;
        for (int i = 0; i < line.length; ++i) c.candidates.push_back({{static_cast<float>(i), 0, 0}, 1, "Red", true});
        c.startIndex = line.start;
        c.start = c.candidates[static_cast<size_t>(line.start)];
        auto literal = reference::LiteralGroupSearch::run(c.start, c.startIndex, c.candidates, true);
        EXPECT_EQ(literal.errors, (std::vector<std::string>{"Ball.GetSiblings() watchdog: 1000"}));
        EXPECT_EQ(literal.members.size() + 1 < c.candidates.size(), line.loses) << line.length;
        expectSame(c, "line of " + std::to_string(line.length));
    }
}

// A ball with a broken place sits between the shot ball and its row in the
// array: it joins no group, and a shot ball with a broken place finds none.
TEST(GroupSearchEquivalence, BallsWithoutAFinitePlaceAreLeftOut) {
    const float nan = std::nanf(""), inf = INFINITY;
    struct Broken {
        const char* name;
        GroupCandidate ball;
    };
    for (Broken b : {Broken{"nan position", {{nan, 0, 0}, 1, "Red", true}},
                     Broken{"infinite position", {{0.5f, -inf, 0}, 1, "Red", true}},
                     Broken{"nan scale", {{0.5f, 0, 0}, nan, "Red", true}},
                     Broken{"infinite scale", {{0.5f, 0, 0}, inf, "Red", true}}}) {
        Case c;
        c.candidates = {{{0, 0, 0}, 1, "Red", true}, b.ball, {{1, 0, 0}, 1, "Red", true}, {{2, 0, 0}, 1, "Red", true}};
        c.startIndex = 0;
        c.start = c.candidates[0];
        EXPECT_EQ(searchGroup(c.start, c.startIndex, c.candidates, true).members, (std::vector<int>{2, 3})) << b.name;
        expectSame(c, b.name);

        c.start = b.ball;
        c.startIndex = -1;
        EXPECT_TRUE(searchGroup(c.start, c.startIndex, c.candidates, true).members.empty()) << "shot with " << b.name;
        expectSame(c, std::string("shot with ") + b.name);
    }
}

}  // namespace
}  // namespace popshot
