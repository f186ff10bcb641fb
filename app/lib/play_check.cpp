/*
 * Plays level templates in games of their own and judges how they end. playEveryTemplate hands
 * jobs to child processes; each runs playTemplate and sends its PlayRun back as JSON text, which
 * the parent parses, sorts and keeps for passed and report. The job list starts with template 0
 * alone, because the number of templates is only known from a run's result. Failures travel as
 * text inside a PlayRun, so one run that cannot be played does not throw away the results of the
 * others.
 */
#include "app/lib/play_check.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include "app/lib/bot.h"
#include "app/lib/child_runs.h"
#include "app/lib/event_hub.h"
#include "app/lib/level_stats.h"
#include "app/lib/program_names.h"
#include "app/lib/runtime.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/storage/int_store_text.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/hud/play_panel.h"

namespace popshot::app {

namespace {

namespace fs = std::filesystem;

// Every run plays the same game: the seeds of the game and of the bot.
constexpr uint64_t SEED = 1;
// At this step the 300 s allowed are about 18000 frames, and MAX_FRAMES is twice that, about
// 36000.
constexpr float FRAME = 1.0f / 60;
// Game time stands still while an ad is up; a run gives up after this many
// frames however little game time has passed.
constexpr int64_t MAX_FRAMES = static_cast<int64_t>(2 * PlayCheck::SECONDS_ALLOWED / FRAME);

// A data folder of the run's own, gone with the run.
class FreshFolder {
public:
    FreshFolder() {
        // mkdtemp writes the name it chose over the X's in place, so it needs a writable buffer,
        // and pattern holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "popshot-play-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder under " + pattern);
        path_ = pattern;
    }
    ~FreshFolder() {
        // With an error_code a folder that cannot be removed is ignored; the throwing overload
        // could end the program from inside a destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Two copies would own one folder, and the first to go would delete it under the other.
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Taps the middle of the screen while the start panel is up, as a player
// who sets off and then puts the phone down.
class IdlePlayer {
public:
    void act(engine::UiSystem& ui) {
        // A press is released one call later, before the panel is looked at again, so the release
        // still goes out when the press has already closed the panel.
        if (release_) {
            ui.push(*release_);
            release_.reset();
            return;
        }
        if (!PlayPanel::instance || !PlayPanel::instance->gameObject().activeInHierarchy()) return;
        engine::Vec2 middle{static_cast<float>(engine::Screen::width()) * 0.5f,
                            static_cast<float>(engine::Screen::height()) * 0.5f};
        ui.push({engine::PointerInput::Type::Down, middle});
        release_ = engine::PointerInput{engine::PointerInput::Type::Up, middle};
    }

private:
    std::optional<engine::PointerInput> release_;
};

// Names the level for a run without an outcome; empty when no level is loaded.
std::string currentTemplate() {
    Level* level = Game::currentLevel();
    return level ? level->gameObject().name() : std::string();
}

// The keys must match those fromJson reads. The driver travels as the flag "best".
nlohmann::json toJson(const PlayRun& r) {
    return {{"template", r.templateIndex},
            {"best", r.driver == PlayDriver::Best},
            {"name", r.templateName},
            {"ended", r.ended},
            {"won", r.won},
            {"seconds", r.seconds},
            {"shots", r.shots},
            {"templates", r.templates},
            {"failure", r.failure}};
}

// Puts the job's identity in first, so a run that fails later still says which template and driver
// it was.
PlayRun runOf(int templateIndex, PlayDriver driver) {
    PlayRun r;
    r.templateIndex = templateIndex;
    r.driver = driver;
    return r;
}

// A missing key or a value of the wrong type throws, which playEveryTemplate turns into a failure
// of that run.
PlayRun fromJson(const nlohmann::json& j) {
    PlayRun r;
    r.templateIndex = j.at("template").get<int>();
    r.driver = j.at("best").get<bool>() ? PlayDriver::Best : PlayDriver::Idle;
    r.templateName = j.at("name").get<std::string>();
    r.ended = j.at("ended").get<bool>();
    r.won = j.at("won").get<bool>();
    r.seconds = j.at("seconds").get<float>();
    r.shots = j.at("shots").get<int>();
    r.templates = j.at("templates").get<int>();
    r.failure = j.at("failure").get<std::string>();
    return r;
}

// Runs in the child. An exception becomes an ordinary result with failure set; a child that dies
// without a result is dealt with by the parent.
PlayRun playOrFail(const fs::path& contentDir, int templateIndex, PlayDriver driver) {
    try {
        return playTemplate(contentDir, templateIndex, driver);
    } catch (const std::exception& e) {
        PlayRun failed = runOf(templateIndex, driver);
        // The first line says enough; `popshot validate` lists content errors.
        std::string what = e.what();
        // Without a newline find gives npos, and substr then takes the whole text.
        failed.failure = what.substr(0, what.find('\n'));
        return failed;
    }
}

struct Job {
    int templateIndex;
    PlayDriver driver;
};

// Capitals mark the unexpected outcome: LOST for the best bot, WON for the idle player. Failure is
// tested first, as the other fields mean nothing for a run that was not played.
std::string describe(const PlayRun& r) {
    char line[128];
    if (!r.failure.empty()) return "could not be played: " + r.failure;
    if (!r.ended)
        std::snprintf(line, sizeof line, "did not end in %.0f s", static_cast<double>(PlayCheck::SECONDS_ALLOWED));
    else if (r.driver == PlayDriver::Best)
        std::snprintf(line, sizeof line, "%s in %5.1f s, %3d shots", r.won ? "won " : "LOST",
                      static_cast<double>(r.seconds), r.shots);
    else
        std::snprintf(line, sizeof line, "%s at %5.1f s", r.won ? "WON " : "lost", static_cast<double>(r.seconds));
    return line;
}

}  // namespace

PlayRun playTemplate(const fs::path& contentDir, int templateIndex, PlayDriver driver) {
    PlayRun run = runOf(templateIndex, driver);
    // Declared before the runtime and so destroyed after it: the folder must still exist when the
    // runtime finishes its last save.
    FreshFolder data;
    // The game starts at this template because its store already names it. The temporary stream
    // closes at the end of the statement, so the file is complete before the runtime opens it. The
    // file name has to be the one runtime.cpp reads.
    std::ofstream(data.path() / "store.txt")
        << engine::formatIntStore(PROGRAM_NAME, {{Game::LEVEL_KEY, templateIndex}});
    // The idle player takes its tap from this size: 540, 960.
    engine::Screen::setSize(1080, 1920);

    EventHub hub;
    LevelStats stats;
    // hub and stats are captured by reference and outlive the runtime that sends the events.
    hub.listen([&](const std::string& e, const nlohmann::ordered_json& f) { stats.onEvent(e, f); });
    RuntimeSettings settings;
    settings.contentDir = contentDir;
    settings.dataDir = data.path();
    settings.seed = SEED;
    settings.headless = true;
    settings.botClosesAds = driver == PlayDriver::Best;
    settings.analyticsListener = [&](const services::AnalyticsEvent& e) { hub.onAnalytics(e); };
    engine::NullAudioBackend audio;
    GameRuntime runtime(settings, audio);
    hub.watch(runtime.store());
    Bot bot(SEED, BotSkill::Best);
    IdlePlayer idle;
    std::vector<engine::PointerInput> sent;
    // The first outcome ends the run; without one, the game time limit or the frame limit does.
    for (int64_t frame = 0; stats.results().empty() && frame < MAX_FRAMES; ++frame) {
        if (engine::Time::time() >= PlayCheck::SECONDS_ALLOWED) break;
        sent.clear();
        if (driver == PlayDriver::Best)
            bot.act(runtime.ui(), sent);
        else
            idle.act(runtime.ui());
        runtime.step(FRAME);
    }
    // Read for unfinished runs too, since the parent plans the remaining jobs from it.
    run.templates = Game::instance ? static_cast<int>(Game::instance->levels.size()) : 0;
    // ended and won stay false here, which is how a run that hit a limit is told apart.
    if (stats.results().empty()) {
        run.templateName = currentTemplate();
        run.seconds = engine::Time::time();
        return run;
    }
    const LevelResult& result = stats.results().front();
    run.templateName = result.templateName;
    run.ended = true;
    run.won = result.won;
    run.seconds = result.seconds;
    run.shots = result.shots;
    return run;
}

PlayCheck playEveryTemplate(const fs::path& contentDir, std::optional<int> processes) {
    auto began = std::chrono::steady_clock::now();
    PlayCheck check;
    // At least 1: with 0 the loop below could never start a child.
    check.processes = std::max(1, processes.value_or(ChildRuns::coresAvailable()));
    ChildRuns children;
    // The first run to end tells how many templates there are; the first
    // template's two runs play meanwhile.
    std::vector<Job> jobs{{0, PlayDriver::Best}, {0, PlayDriver::Idle}};
    size_t next = 0;
    int templates = -1;
    // The list grows while this runs, so it is finished only when each job has been started and no
    // child is pending.
    while (next < jobs.size() || children.pending() > 0) {
        for (; next < jobs.size() && children.pending() < check.processes; ++next) {
            // Copied, and captured by value below, because jobs may move its elements when it
            // grows. The id given to the child is the job's index, which leads back to it later.
            Job job = jobs[next];
            children.start(static_cast<int>(next), [&contentDir, job] {
                return toJson(playOrFail(contentDir, job.templateIndex, job.driver)).dump();
            });
        }
        ChildResult done = children.next();
        // A reference into jobs: it must not be used after the push_back calls below.
        const Job& job = jobs[static_cast<size_t>(done.id)];
        // If parsing throws, run keeps this identity and only gains a failure.
        PlayRun run = runOf(job.templateIndex, job.driver);
        try {
            run = fromJson(nlohmann::json::parse(done.text));
        } catch (const std::exception&) {
            run.failure = done.failure.empty() ? "the run gave no result" : done.failure;
        }
        check.runs.push_back(run);
        // Done once, for the first result. With 3 templates it queues 2 Best, 2 Idle, 1 Best, 1
        // Idle. A first run that failed reports 0 templates and queues nothing; its failure alone
        // makes passed false.
        if (templates < 0) {
            templates = run.templates;
            // The last templates are the longest: started first, they end
            // no later than the others.
            for (int t = templates - 1; t >= 1; --t) {
                jobs.push_back({t, PlayDriver::Best});
                jobs.push_back({t, PlayDriver::Idle});
            }
        }
    }
    // Results arrive in the order the children end; sorting makes the report the same each time.
    // Best comes before Idle in the enum.
    std::sort(check.runs.begin(), check.runs.end(), [](const PlayRun& a, const PlayRun& b) {
        return std::pair(a.templateIndex, a.driver) < std::pair(b.templateIndex, b.driver);
    });
    check.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return check;
}

// No runs at all is not a pass. An idle player who wins does not fail the check, as long as the
// run ended.
bool PlayCheck::passed() const {
    if (runs.empty()) return false;
    for (const PlayRun& r : runs) {
        if (!r.failure.empty() || !r.ended) return false;
        if (r.driver == PlayDriver::Best && !r.won) return false;
    }
    return true;
}

std::string PlayCheck::report() const {
    // The pointers lead into runs, which does not change here. The map also puts the lines in
    // template order.
    std::map<int, std::pair<const PlayRun*, const PlayRun*>> byTemplate;
    for (const PlayRun& r : runs)
        (r.driver == PlayDriver::Best ? byTemplate[r.templateIndex].first : byTemplate[r.templateIndex].second) = &r;
    std::string out;
    char line[512];
    for (const auto& [index, pair] : byTemplate) {
        // An entry is made only when a run is stored in it, so at least one of the two is set.
        const PlayRun* any = pair.first ? pair.first : pair.second;
        // Templates count from 0 inside and from 1 in the report. The strings from describe live
        // until the call ends, so their c_str pointers hold.
        std::snprintf(line, sizeof line, "template %2d %-10s best bot: %-28s idle player: %s\n", index + 1,
                      any->templateName.c_str(), pair.first ? describe(*pair.first).c_str() : "not played",
                      pair.second ? describe(*pair.second).c_str() : "not played");
        out += line;
    }
    std::snprintf(line, sizeof line, "%zu runs of %zu templates, %d at a time, in %.1f s: %s\n", runs.size(),
                  byTemplate.size(), processes, wallSeconds,
                  passed() ? "every template is won by the best bot and every run ends"
                           : "NOT every template is won by the best bot with every run ending");
    return out + line;
}

}  // namespace popshot::app
