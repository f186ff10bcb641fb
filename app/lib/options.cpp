#include "app/lib/options.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace popshot::app {

const char* const USAGE =
    "usage: popshot [--fullscreen] [--data-dir DIR] [--seed N] [--bot [--bot-skill K] | --script FILE]\n"
    "               [--screenshot FILE [--seconds S]]\n"
    "       popshot --headless [--seconds S | --frames N] [--fps F] [--seed N] [--data-dir DIR]\n"
    "               [--screen WxH] [--script FILE | --bot [--bot-skill K] | --monkey N] [--levels N]\n"
    "               [--trace FILE] [--record FILE]\n"
    "       popshot validate [DIR]\n"
    "\n"
    "headless flags:\n"
    "  --seconds S     stop after S seconds of game time\n"
    "  --frames N      stop after N frames\n"
    "                  (default: until --levels are done or the monkey's events are sent, else 600 s)\n"
    "  --fps F         fixed frame time 1/F, 1 to 1000 (default 60); the physics step stays 0.02 s\n"
    "  --seed N        seeds every random generator of the game (default: the clock)\n"
    "  --data-dir DIR  where the store, the analytics log and settings live\n"
    "  --screen WxH    screen size in pixels (default 1080x1920)\n"
    "  --script FILE   scripted pointer input, JSON lines {\"t\", \"type\", \"x\", \"y\"}\n"
    "  --bot           the bot plays: start panel, aim and fire, result panels' buttons, ads' close\n"
    "  --bot-skill K   how the bot plays: best (default), casual (a tap every 1.2 s on a ball of\n"
    "                  the loaded colour, missing by 25 px), spray (the nearest enemy, any colour)\n"
    "  --monkey N      N seeded random presses, drags and releases anywhere, panel buttons included\n"
    "  --levels N      stop once the result panel of the N-th outcome is shown; a run that has no\n"
    "                  other limit fails when they have not come after 600 s per level\n"
    "  --trace FILE    write the trace of game events as JSON lines; - for standard output\n"
    "  --record FILE   write the pointer input as a script; --script FILE with the same --seed replays it\n";

namespace {

constexpr double MAX_FPS = 1000;

struct Reader {
    const std::vector<std::string>& args;
    size_t i = 0;
    std::string value(const std::string& flag) {
        if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
        return args[++i];
    }
};

double number(const std::string& flag, const std::string& text, double min) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
        throw UsageError(flag + " expects a number, got '" + text + "'");
    if (v < min) throw UsageError(flag + " must be at least " + std::to_string(static_cast<long long>(min)) +
                                  ", got '" + text + "'");
    return v;
}

int64_t whole(const std::string& flag, const std::string& text, int64_t min) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE)
        throw UsageError(flag + " expects a whole number, got '" + text + "'");
    if (v < min) throw UsageError(flag + " must be at least " + std::to_string(min) + ", got '" + text + "'");
    return v;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    Reader r{args};
    if (!args.empty() && args[0] == "validate") {
        o.mode = Options::Mode::Validate;
        if (args.size() > 2) throw UsageError("validate takes at most one directory");
        if (args.size() == 2) o.contentDir = args[1];
        return o;
    }
    for (r.i = 0; r.i < args.size(); ++r.i) {
        const std::string& a = args[r.i];
        if (a == "--headless") {
            o.mode = Options::Mode::Headless;
        } else if (a == "--seconds") {
            o.seconds = static_cast<float>(number(a, r.value(a), 0));
        } else if (a == "--frames") {
            o.frames = whole(a, r.value(a), 1);
        } else if (a == "--fps") {
            std::string v = r.value(a);
            o.fps = static_cast<float>(number(a, v, 1));
            // A shorter frame would no longer move a float clock on.
            if (o.fps > MAX_FPS) throw UsageError("--fps must be at most 1000, got '" + v + "'");
        } else if (a == "--seed") {
            o.seed = static_cast<uint64_t>(whole(a, r.value(a), 0));
        } else if (a == "--data-dir") {
            o.dataDir = r.value(a);
        } else if (a == "--screen") {
            std::string v = r.value(a);
            size_t x = v.find('x');
            if (x == std::string::npos) throw UsageError("--screen expects WxH, got '" + v + "'");
            o.screenWidth = static_cast<int>(whole(a, v.substr(0, x), 1));
            o.screenHeight = static_cast<int>(whole(a, v.substr(x + 1), 1));
        } else if (a == "--script") {
            o.script = r.value(a);
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--bot-skill") {
            std::string v = r.value(a);
            if (v == "best") o.botSkill = BotSkill::Best;
            else if (v == "casual") o.botSkill = BotSkill::Casual;
            else if (v == "spray") o.botSkill = BotSkill::Spray;
            else throw UsageError("--bot-skill expects best, casual or spray, got '" + v + "'");
        } else if (a == "--monkey") {
            o.monkey = whole(a, r.value(a), 1);
        } else if (a == "--levels") {
            o.levels = static_cast<int>(whole(a, r.value(a), 1));
        } else if (a == "--trace") {
            o.trace = r.value(a);
        } else if (a == "--record") {
            o.record = r.value(a);
        } else if (a == "--screenshot") {
            o.screenshot = r.value(a);
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--content") {
            o.contentDir = r.value(a);
        } else if (a == "--help" || a == "-h") {
            o.mode = Options::Mode::Help;
            return o;
        } else {
            throw UsageError("unknown option '" + a + "'");
        }
    }
    if (o.seconds && o.frames) throw UsageError("--seconds and --frames cannot be used together");
    if ((o.script ? 1 : 0) + (o.bot ? 1 : 0) + (o.monkey ? 1 : 0) > 1)
        throw UsageError("--script, --bot and --monkey cannot be used together");
    if (o.botSkill && !o.bot) throw UsageError("--bot-skill needs --bot");
    if (o.mode != Options::Mode::Headless && (o.trace || o.frames || o.record || o.monkey))
        throw UsageError("--trace, --record, --frames and --monkey need --headless");
    return o;
}

}  // namespace popshot::app
