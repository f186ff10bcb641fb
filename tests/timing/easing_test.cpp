/*
 * Checks the easing curves at chosen points and the bounce curve along its hops. Table rows pair
 * an input with the value expected, and the parameterised test bodies hold the comparison that the
 * rows share, so a further point is just another row. The last test stands apart from the tables
 * because it must first search for an x whose scaled value lands exactly on the limit between two
 * hops.
 */
#include "src/timing/easing.h"
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include "tests/support/case_name.h"

namespace Utils = orrery::Utils;

namespace {

struct EaseCase {
    const char* name;
    float (*ease)(float);
    float x;
    double expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// EaseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class Easing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easing, GivesTheCurvesValue) {
    const EaseCase& c = GetParam();
    // The curves work in float while the expected values are doubles, so the tolerance leaves room
    // for float rounding.
    EXPECT_NEAR(c.ease(c.x), c.expected, 2e-6) << "x = " << c.x;
}

const double pi = 3.14159265358979;

// The rows at 2 and -1 lie outside 0..1 on purpose: squaring gives 2 * 2 = 4, and 1 - (1 - x)^2
// gives 1 - 4 = -3, where a clamped curve would give 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    Curves, Easing,
    ::testing::Values(EaseCase{"AccelerateAtZero", &Utils::interpolateAccelerate, 0, 0},
                      EaseCase{"AccelerateAtHalf", &Utils::interpolateAccelerate, 0.5f, 0.25},
                      EaseCase{"AccelerateIsNotClamped", &Utils::interpolateAccelerate, 2, 4},
                      EaseCase{"DecelerateAtHalf", &Utils::interpolateDecelerate, 0.5f, 0.75},
                      EaseCase{"DecelerateAtOne", &Utils::interpolateDecelerate, 1, 1},
                      EaseCase{"DecelerateIsNotClamped", &Utils::interpolateDecelerate, -1, -3},
                      EaseCase{"EaseInAtHalf", &Utils::interpolateEaseIn, 0.5f, std::sin(0.25 * pi)},
                      EaseCase{"EaseInAtOne", &Utils::interpolateEaseIn, 1, 1},
                      EaseCase{"EaseOutAtHalf", &Utils::interpolateEaseOut, 0.5f, 1 - std::cos(0.25 * pi)},
                      EaseCase{"EaseOutAtOne", &Utils::interpolateEaseOut, 1, 1},
                      EaseCase{"PingPongRises", &Utils::interpolatePingPong, 0.25f, 0.5},
                      EaseCase{"PingPongTopsAtHalf", &Utils::interpolatePingPong, 0.5f, 1},
                      EaseCase{"PingPongFalls", &Utils::interpolatePingPong, 0.75f, 0.5},
                      EaseCase{"PingPongBackAtOne", &Utils::interpolatePingPong, 1, 0},
                      EaseCase{"AccelerateDecelerateAtZero", &Utils::interpolateAccelerateDecelerate, 0, 0},
                      EaseCase{"AccelerateDecelerateAtQuarter", &Utils::interpolateAccelerateDecelerate, 0.25f,
                               std::cos(1.25 * pi) * 0.5 + 0.5},
                      EaseCase{"AccelerateDecelerateAtHalf", &Utils::interpolateAccelerateDecelerate, 0.5f, 0.5},
                      EaseCase{"AccelerateDecelerateAtOne", &Utils::interpolateAccelerateDecelerate, 1, 1}),
    test_support::CaseName());

struct BounceCase {
    const char* name;
    float x;
    double expected;
    // Set for each row, since some x values are rounded to a few digits and only come near the
    // point they aim at.
    double tolerance;
};

void PrintTo(const BounceCase& c, std::ostream* os) { *os << c.name; }

class Bounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(Bounce, FollowsTheFourHops) {
    const BounceCase& c = GetParam();
    EXPECT_NEAR(Utils::interpolateBounce(c.x), c.expected, c.tolerance) << "x = " << c.x;
}

// The input is scaled by 1.1226 before a hop is chosen. For x = 0.25 that gives 0.28065, and 8 *
// 0.28065^2 = 0.630115. For x = 1 it gives 1.1226, and 8 * (1.1226 - 1.0435)^2 + 0.95 = 1.0000545,
// so the curve ends slightly above 1.
INSTANTIATE_TEST_SUITE_P(Values, Bounce,
                         ::testing::Values(BounceCase{"StartsAtZero", 0, 0, 0},
                                           BounceCase{"RisesInTheFirstHop", 0.25f, 0.630115, 1e-5},
                                           BounceCase{"FirstReachesOneNearX0315", 0.315f, 1, 1e-3},
                                           BounceCase{"FallsBackTo07", 0.4874f, 0.7, 1e-5},
                                           BounceCase{"FallsBackTo09", 0.7595f, 0.9, 1e-5},
                                           BounceCase{"FallsBackTo095", 0.9295f, 0.95, 1e-5},
                                           BounceCase{"EndsJustAboveOneInTheFourthHop", 1, 1.0000545, 2e-6}),
                         test_support::CaseName());

TEST(BounceCurve, ComparesWithTheThirdHopsLimitInDoublePrecision) {
    // The float nearest 0.9644 lies just below 0.9644, so a u equal to it
    // still takes the third hop (a float comparison would take the fourth).
    const float limit = 0.9644f;
    // The test has a meaning only if the float rounds to below the double limit, so this is
    // asserted before anything is built on it.
    ASSERT_LT(static_cast<double>(limit), 0.9644);
    float x = limit / 1.1226f;
    // The division may round to an x that misses the limit when multiplied back. The loop moves x
    // by one representable float at a time, up if the product is too small and down otherwise, and
    // gives up after 64 steps.
    for (int i = 0; i < 64 && x * 1.1226f != limit; ++i) x = std::nextafter(x, x * 1.1226f < limit ? 2.0f : 0.0f);
    const float u = x * 1.1226f;
    ASSERT_EQ(u, limit);
    const float third = (u - 0.8526f) * (u - 0.8526f) * 8 + 0.9f;
    const float fourth = (u - 1.0435f) * (u - 1.0435f) * 8 + 0.95f;
    // Shows that the two hops differ enough here to be told apart: the third gives about 0.999994
    // and the fourth about 1.000055. EXPECT_FLOAT_EQ accepts only four float steps, far less than
    // that gap.
    ASSERT_GT(fourth - third, 5e-5f);
    EXPECT_FLOAT_EQ(Utils::interpolateBounce(x), third);
}

}  // namespace
