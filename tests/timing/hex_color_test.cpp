/*
 * Checks how colour texts become channel values and how malformed texts are refused. One table
 * holds texts that must parse, compared channel by channel, and the other holds texts that must
 * throw orrery::FormatError, compared by the whole message. The exact wording is therefore part of
 * what is tested, and a change to it has to be made in the table too.
 */
#include "src/timing/hex_color.h"
#include <gtest/gtest.h>
#include <ostream>
#include "tests/support/case_name.h"

namespace Utils = orrery::Utils;

namespace {

struct HexCase {
    const char* name;
    const char* hex;
    engine::Color expected;
};

void PrintTo(const HexCase& c, std::ostream* os) { *os << c.name; }

class ColorFromHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorFromHex, ReadsTheChannels) {
    const HexCase& c = GetParam();
    engine::Color got = Utils::GetColorFromHex(c.hex);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
}

// Each pair of digits is divided by 255, so 80 becomes 128 / 255 = 0.50196. Six digits leave alpha
// at 1, while a fourth pair sets it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorFromHex,
    ::testing::Values(HexCase{"SixDigits", "#FF8000", {1, 0.50196f, 0, 1}},
                      HexCase{"WithoutHash", "FF8000", {1, 0.50196f, 0, 1}},
                      HexCase{"EveryLeadingHashGoes", "###ff8000", {1, 0.50196f, 0, 1}},
                      HexCase{"EitherLetterCase", "#aBcDeF", {0xab / 255.0f, 0xcd / 255.0f, 0xef / 255.0f, 1}},
                      HexCase{"EightDigitsCarryAlpha", "#00FF0080", {0, 1, 0, 128 / 255.0f}}),
    test_support::CaseName());

struct BadHexCase {
    const char* name;
    const char* hex;
    const char* message;
};

void PrintTo(const BadHexCase& c, std::ostream* os) { *os << c.name; }

class BadColorFromHex : public ::testing::TestWithParam<BadHexCase> {};

// Only FormatError is caught here. Another exception type escapes the body, and GoogleTest then
// reports the test as failed.
TEST_P(BadColorFromHex, FailsWithOneFormatErrorThatQuotesTheTextAndSaysWhy) {
    const BadHexCase& c = GetParam();
    try {
        Utils::GetColorFromHex(c.hex);
        // Reached only when the call returns normally, so a text that is wrongly accepted cannot
        // pass unnoticed.
        FAIL() << "no error for \"" << c.hex << "\"";
    } catch (const orrery::FormatError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

// The length is counted after the leading hashes are dropped, so "##" reports 0 characters, yet
// the message quotes the text as given. The last rows have a valid length and fail on a single
// pair instead: " 1" and "-1" are there because number parsers such as strtol accept leading
// spaces and signs.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadColorFromHex,
    ::testing::Values(
        BadHexCase{"FiveDigits", "#12345",
                   "\"#12345\" is not a colour: expected RRGGBB or RRGGBBAA in hexadecimal after any leading '#', "
                   "found 5 characters"},
        BadHexCase{"SevenDigits", "1234567",
                   "\"1234567\" is not a colour: expected RRGGBB or RRGGBBAA in hexadecimal after any leading '#', "
                   "found 7 characters"},
        BadHexCase{"Nothing", "",
                   "\"\" is not a colour: expected RRGGBB or RRGGBBAA in hexadecimal after any leading '#', "
                   "found 0 characters"},
        BadHexCase{"OnlyHashes", "##",
                   "\"##\" is not a colour: expected RRGGBB or RRGGBBAA in hexadecimal after any leading '#', "
                   "found 0 characters"},
        BadHexCase{"LettersPastF", "#GG0000", "\"#GG0000\" is not a colour: \"GG\" is not a hexadecimal number"},
        BadHexCase{"LowerCaseLettersPastF", "#00zz00",
                   "\"#00zz00\" is not a colour: \"zz\" is not a hexadecimal number"},
        BadHexCase{"ASpace", "#0000 1", "\"#0000 1\" is not a colour: \" 1\" is not a hexadecimal number"},
        BadHexCase{"ASignInTheAlpha", "#000000-1",
                   "\"#000000-1\" is not a colour: \"-1\" is not a hexadecimal number"}),
    test_support::CaseName());

}  // namespace
