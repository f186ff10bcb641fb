/*
 * Turns the argument list into an Options value, or throws UsageError at the first thing it cannot
 * accept. generate and validate have small grammars of their own; all other runs go flag by flag
 * through a Reader, with numbers checked by numberIn() and sizes by sizeIn(), before the rules on
 * which flags go together are applied. A flag that takes a value and is given twice keeps the last
 * one.
 */
#include "app/lib/options.h"
#include <charconv>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <tuple>
#include <type_traits>
#include <utility>

namespace popshot::app {

// The defaults and ranges here are plain text, so a change to MAX_FPS, MAX_WINDOW_SIDE or a limit
// in parseOptions() has to be repeated by hand.
const char* const USAGE =
    "usage: popshot [--fullscreen | --window WxH] [--render-scale F] [--content DIR] [--data-dir DIR] [--seed N] "
    "[--bot [--bot-skill K] | "
    "--script FILE]\n"
    "               [--seconds S] [--screenshot FILE] [--levels N] [--trace FILE]\n"
    "       popshot --headless [--seconds S | --frames N] [--fps F] [--seed N] [--content DIR]\n"
    "               [--data-dir DIR] [--screen WxH] [--script FILE | --bot [--bot-skill K] | --monkey N] [--levels N]\n"
    "               [--trace FILE] [--record FILE]\n"
    "       popshot validate [--play] [DIR]\n"
    "       popshot generate [DIR] [--out DIR]\n"
    "       popshot --help\n"
    "\n"
    "flags of both:\n"
    "  --content DIR      the game's content folder (default ./content)\n"
    "  --data-dir DIR     where the store, the analytics log and settings live\n"
    "                     (default: the user's data folder)\n"
    "  --seed N           seeds every random generator of the game (default: the clock)\n"
    "  --script FILE      scripted pointer input, JSON lines {\"t\", \"type\", \"x\", \"y\"}\n"
    "  --bot              the bot plays: start panel, aim and fire, result panels' buttons, ads' close\n"
    "  --bot-skill K      how the bot plays: best (default), casual (a tap every 1.2 s on a ball of\n"
    "                     the loaded colour, missing by 25 px), spray (the nearest enemy, any colour),\n"
    "                     person (sees only the screen, taps at a person's pace)\n"
    "  --seconds S        stop after S seconds: of game time headless, of real time in a window\n"
    "  --levels N         headless: stop once the result panel of the N-th outcome is shown; a run\n"
    "                     that has no other limit fails when they have not come after 600 s per level;\n"
    "                     in a window: the bot stops there and the panel stays\n"
    "  --trace FILE       write the trace of game events as JSON lines; - for standard output\n"
    "\n"
    "window flags:\n"
    "  --fullscreen       fill the screen\n"
    "  --window WxH       open a window of W x H points, 1 to 16384 each (default 540x960)\n"
    "  --screenshot FILE  step 1/60 s a frame and save the frame after S seconds (default 1) as a PNG\n"
    "  --render-scale F   draw the 3D scene at F (0.5 to 1) of the window's resolution, the HUD at full\n"
    "                     (default 1; in a browser the game chooses it from its frame times)\n"
    "\n"
    "headless flags:\n"
    "  --frames N         stop after N frames\n"
    "                     (default: until --levels are done or the monkey's events are sent, else 600 s)\n"
    "  --fps F            fixed frame time 1/F, 1 to 1000 (default 60); the physics step stays 0.02 s\n"
    "  --screen WxH       screen size in pixels (default 1080x1920)\n"
    "  --monkey N         N seeded random presses, drags and releases anywhere, panel buttons included\n"
    "  --record FILE      write the pointer input as a script; --script FILE with the same --seed\n"
    "                     replays it\n"
    "  --stats            at the end, one line: frame time (logic and physics) median, p99, max; slowest level change\n"
    "\n"
    "validate checks every content file under DIR (default ./content) and lists every error;\n"
    "with --play it then plays every level template with the best bot and with an idle player.\n"
    "generate writes each level's scene data, levels/<Name>.json, from its plan, DIR/plans/<Name>.json,\n"
    "into DIR or the folder --out names.\n";

namespace {

// A shorter frame would no longer move a float clock on.
constexpr float MAX_FPS = 1000;
// Larger than any screen, and than the drawing buffers a GPU makes.
constexpr int MAX_WINDOW_SIDE = 16384;

// The arguments and the place reached in them, moved on both by the loop in parseOptions() and by
// value(). It holds a reference, so the list must outlive it.
struct Reader {
    const std::vector<std::string>& args;
    size_t i = 0;
    // A flag in the value's place means the value was left out; a file
    // whose name starts with "--" is still reached as ./--name.
    std::string value(const std::string& flag) {
        if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
        const std::string& next = args[i + 1];
        // Only two dashes make a flag: "-" gets through for --trace, and "-3" gets through to be
        // refused by numberIn() with the limit it breaks.
        if (next.starts_with("--")) throw UsageError(flag + " needs a value, got the flag '" + next + "'");
        // Leaves i on the value, so the caller's own ++ goes on to the next flag.
        return args[++i];
    }
};

// A stream prints 0.5f as 0.5, where std::to_string would put 0.500000 into the message.
template <class T>
std::string shown(T v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// -?(digits[.digits] | .digits)([eE][+-]?digits)?, the whole text. Checked
// by hand: the browser build's C++ library has no from_chars for floats.
bool isDecimalNumber(const std::string& text) {
    size_t i = 0;
    // Moves i past a run of digits and returns its length, which may be 0.
    auto digits = [&] {
        size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (i < text.size() && text[i] == '-') ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        // Digits on both sides of the point count together, so ".5" and "5." pass while "." and
        // "-" have none and fail.
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent mark needs digits after it: "1e3" passes, "1e" and "1e+" do not.
        if (digits() == 0) return false;
    }
    // Anything left over makes the text no number: "60fps" stops at i = 2 of 5.
    return i == text.size();
}

// Every numeric flag goes through here: the text must be a number of T's
// kind and within [min, max], so nothing is cut or wrapped on the way into
// the option.
template <class T>
T numberIn(const std::string& flag, const std::string& text, T min, T max = std::numeric_limits<T>::max()) {
    // These three build the error and leave the throw to the place that finds the fault in the
    // text, so both branches below word it alike.
    auto notANumber = [&] {
        return UsageError(flag + (std::is_floating_point_v<T> ? " expects a number" : " expects a whole number") +
                          ", got '" + text + "'");
    };
    auto tooSmall = [&] { return UsageError(flag + " must be at least " + shown(min) + ", got '" + text + "'"); };
    auto tooLarge = [&] { return UsageError(flag + " must be at most " + shown(max) + ", got '" + text + "'"); };
    if constexpr (std::is_floating_point_v<T>) {
        // Decimal only ("2.5", "1e3"): no blanks, sign '+', hexadecimal,
        // locale's decimal mark, "inf" or "nan". strtod then gives the
        // value, an overflow included.
        if (!isDecimalNumber(text)) throw notANumber();
        // Text beyond double's range, such as "1e999", comes back as infinity and then fails the
        // check against max.
        double v = std::strtod(text.c_str(), nullptr);
        // The limits are compared as doubles, before narrowing: 1000.00001 for --fps would round
        // to exactly 1000 as a float and slip past the maximum.
        if (v < static_cast<double>(min)) throw tooSmall();
        if (v > static_cast<double>(max)) throw tooLarge();
        return static_cast<T>(v);
    } else {
        // Read in the widest type of the text's sign; a number too long
        // even for that is still a number, only out of range.
        const bool negative = !text.empty() && text[0] == '-';
        // The argument only picks the type and is then overwritten. For a --window side, "70000"
        // is read as uint64_t and exceeds 16384, while "-3" is read as int64_t and falls below 1.
        auto read = [&](auto v) {
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
            // Comes before the range check, so a long row of digits with a letter at the end is
            // called no number rather than too large. from_chars stops at the first character that
            // does not fit, hence the test that the end was reached.
            if (text.empty() || end != text.data() + text.size() || error == std::errc::invalid_argument)
                throw notANumber();
            // from_chars leaves v untouched on overflow, so only the sign of the text can tell
            // which limit was passed.
            if (error == std::errc::result_out_of_range) throw negative ? tooSmall() : tooLarge();
            // std::cmp_less compares by value across signed and unsigned. With a plain <, -1 for
            // --seed would turn into the largest uint64_t, pass both checks and become the seed.
            if (std::cmp_less(v, min)) throw tooSmall();
            if (std::cmp_greater(v, max)) throw tooLarge();
            return static_cast<T>(v);
        };
        // from_chars takes no minus sign for an unsigned type, so negative text needs int64_t;
        // int64_t alone could not hold the upper half of the seeds.
        return negative ? read(int64_t{0}) : read(uint64_t{0});
    }
}

// "WxH", each side a whole number from 1 to `max`.
std::pair<int, int> sizeIn(const std::string& flag, const std::string& text, int max) {
    // Splits at the first x: "1080x1920" gives 1080 and 1920. In "1x2x3" the second part is "2x3",
    // and in "x5" the first is empty; numberIn() refuses both.
    size_t x = text.find('x');
    if (x == std::string::npos) throw UsageError(flag + " expects WxH, got '" + text + "'");
    return {numberIn<int>(flag, text.substr(0, x), 1, max), numberIn<int>(flag, text.substr(x + 1), 1, max)};
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    Reader r{args};
    // The two commands count only as the first argument; after a flag, the word "validate" is an
    // unknown option.
    if (!args.empty() && args[0] == "generate") {
        o.mode = Options::Mode::Generate;
        // contentDir has a default, so its value cannot tell whether a folder was named; this
        // catches a second one. --out may stand before or after the folder.
        bool dirGiven = false;
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--out") {
                if (i + 1 == args.size()) throw UsageError("--out needs a folder");
                o.generateOut = args[++i];
            } else if (dirGiven || args[i].starts_with("--")) {
                throw UsageError("generate takes one content folder and --out DIR, got '" + args[i] + "'");
            } else {
                o.contentDir = args[i];
                dirGiven = true;
            }
        }
        return o;
    }
    if (!args.empty() && args[0] == "validate") {
        o.mode = Options::Mode::Validate;
        // Where the folder may stand: 1, or 2 after --play. For "validate --play levels" there are
        // 3 arguments, which is dir + 1, so args[2] is the folder. In "validate levels --play" dir
        // stays 1, and 3 arguments are too many.
        size_t dir = 1;
        if (args.size() > dir && args[dir] == "--play") {
            o.play = true;
            ++dir;
        }
        if (args.size() > dir + 1) throw UsageError("validate takes at most one directory (after --play)");
        if (args.size() == dir + 1) o.contentDir = args[dir];
        return o;
    }
    // The index lives in the Reader because value() must move it past what it takes; a still
    // refers to the flag itself after that.
    for (r.i = 0; r.i < args.size(); ++r.i) {
        const std::string& a = args[r.i];
        if (a == "--headless") {
            o.mode = Options::Mode::Headless;
        } else if (a == "--seconds") {
            // 0 is accepted here, whereas --frames, --levels and --monkey start at 1.
            o.seconds = numberIn<float>(a, r.value(a), 0);
        } else if (a == "--frames") {
            o.frames = numberIn<int64_t>(a, r.value(a), 1);
        } else if (a == "--fps") {
            o.fps = numberIn<float>(a, r.value(a), 1, MAX_FPS);
        } else if (a == "--seed") {
            o.seed = numberIn<uint64_t>(a, r.value(a), 0);
        } else if (a == "--data-dir") {
            o.dataDir = r.value(a);
        } else if (a == "--screen") {
            // Unlike a --window side, one of these may be as large as an int holds.
            std::tie(o.screenWidth, o.screenHeight) = sizeIn(a, r.value(a), std::numeric_limits<int>::max());
        } else if (a == "--window") {
            o.window = sizeIn(a, r.value(a), MAX_WINDOW_SIDE);
        } else if (a == "--script") {
            o.script = r.value(a);
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--bot-skill") {
            std::string v = r.value(a);
            if (v == "best")
                o.botSkill = BotSkill::Best;
            else if (v == "casual")
                o.botSkill = BotSkill::Casual;
            else if (v == "spray")
                o.botSkill = BotSkill::Spray;
            else if (v == "person")
                o.botSkill = BotSkill::Person;
            else
                throw UsageError("--bot-skill expects best, casual, spray or person, got '" + v + "'");
        } else if (a == "--monkey") {
            // Monkey counts down and is done at exactly 0, so a negative count would never finish.
            o.monkey = numberIn<int64_t>(a, r.value(a), 1);
        } else if (a == "--levels") {
            o.levels = numberIn<int>(a, r.value(a), 1);
        } else if (a == "--trace") {
            o.trace = r.value(a);
        } else if (a == "--record") {
            o.record = r.value(a);
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--screenshot") {
            o.screenshot = r.value(a);
        } else if (a == "--render-scale") {
            o.renderScale = numberIn<float>(a, r.value(a), 0.5f, 1.0f);
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--content") {
            o.contentDir = r.value(a);
        } else if (a == "--help" || a == "-h") {
            // Help ends the parsing at once: later arguments and the checks below are not looked
            // at, though a bad flag before it has already thrown.
            o.mode = Options::Mode::Help;
            return o;
        } else {
            throw UsageError("unknown option '" + a + "'");
        }
    }
    // These checks wait until every flag is read, so the order of flags does not matter. An
    // optional tells whether a flag was given, not its value: --seconds 0 still clashes with
    // --frames 5.
    if (o.seconds && o.frames) throw UsageError("--seconds and --frames cannot be used together");
    // Each source of pointer input adds 1, so --bot with --monkey 500 makes 2 and is refused; none
    // at all is allowed.
    if ((o.script ? 1 : 0) + (o.bot ? 1 : 0) + (o.monkey ? 1 : 0) > 1)
        throw UsageError("--script, --bot and --monkey cannot be used together");
    // The other way round is fine: with --bot alone botSkill stays empty, and the headless driver
    // takes Best.
    if (o.botSkill && !o.bot) throw UsageError("--bot-skill needs --bot");
    if (o.window && o.fullscreen) throw UsageError("--window and --fullscreen cannot be used together");
    if (o.renderScale && o.mode == Options::Mode::Headless)
        throw UsageError("--render-scale sets how a window draws; a headless run draws nothing");
    if (o.window && o.mode == Options::Mode::Headless)
        throw UsageError("--window opens a window; a headless run takes --screen WxH");
    // Help, validate and generate have returned by now, so a mode other than Headless means that
    // --headless was not given.
    if (o.mode != Options::Mode::Headless && (o.frames || o.record || o.monkey || o.stats))
        throw UsageError("--record, --frames, --monkey and --stats need --headless");
    return o;
}

}  // namespace popshot::app
