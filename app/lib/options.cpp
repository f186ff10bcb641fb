#include "app/lib/options.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace popshot::app {

const char* const USAGE =
    "usage: popshot [--fullscreen] [--data-dir DIR] [--seed N] [--screenshot FILE [--seconds S]]\n"
    "       popshot --headless [--seconds S | --frames N] [--fps F] [--seed N] [--data-dir DIR]\n"
    "               [--screen WxH] [--script FILE] [--bot] [--levels N] [--trace FILE] [--record FILE]\n"
    "       popshot validate [DIR]\n";

namespace {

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
            o.fps = static_cast<float>(number(a, r.value(a), 1));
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
            throw UsageError("help");
        } else {
            throw UsageError("unknown option '" + a + "'");
        }
    }
    if (o.seconds && o.frames) throw UsageError("--seconds and --frames cannot be used together");
    if (o.levels && !o.bot) throw UsageError("--levels needs --bot");
    if (o.script && o.bot) throw UsageError("--script and --bot cannot be used together");
    if (o.mode != Options::Mode::Headless && (o.script || o.trace || o.frames || o.record))
        throw UsageError("--script, --trace, --record and --frames need --headless");
    return o;
}

}  // namespace popshot::app
