/*
 * Reads the plans and the figure prefabs of a content folder, checks them, and turns sound plans
 * into level scene files. Faults are gathered in a list of errors instead of stopping at the
 * first, so one run reports on every file it could list. The figure kinds have to be read first,
 * because both the checks and the generator depend on them.
 */
#include "src/levelgen/content_plans.h"
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>
#include "engine/json/json_text.h"
#include "src/levelgen/plan_check.h"

namespace popshot::levelgen {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readFile(const fs::path& path, const std::string& name, engine::ContentErrors& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({name, "", "cannot be read"});
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> names(const FigureKinds& kinds) {
    std::set<std::string> out;
    for (const auto& [kind, balls] : kinds) out.insert(kind);
    return out;
}

// The plan files, sorted by name ("plans/Canyon.json"...), without the list.
std::vector<std::string> planFiles(const fs::path& content) {
    // A missing plans folder gives an empty list and no error, since ec is not looked at. The sort
    // is needed because a directory is listed in no fixed order, which would make the order of
    // errors differ between machines.
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(content / PLANS_FOLDER, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.ends_with(".json") && name != "order.json")
            out.push_back(std::string(PLANS_FOLDER) + "/" + name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Checked {
    engine::ContentErrors errors;
    std::vector<std::pair<std::string, nlohmann::json>> plans;  // name, plan
};

Checked readAndCheck(const fs::path& content, const FigureKinds& kinds) {
    Checked out;
    std::set<std::string> planNames;
    for (const auto& file : planFiles(content)) {
        auto text = readFile(content / file, file, out.errors);
        if (!text) continue;
        auto plan = engine::parseJson(*text, file, out.errors);
        if (!plan) continue;
        auto found = checkPlan(*plan, file, names(kinds));
        out.errors.insert(out.errors.end(), found.begin(), found.end());
        std::string stem = fs::path(file).stem().string();
        // The name counts even when the plan has faults, so the level list is checked against
        // every plan that parses. Only a plan without faults is kept for generating.
        planNames.insert(stem);
        if (found.empty()) out.plans.emplace_back(stem, std::move(*plan));
    }
    if (auto text = readFile(content / ORDER_FILE, ORDER_FILE, out.errors))
        if (auto order = engine::parseJson(*text, ORDER_FILE, out.errors)) {
            auto found = checkOrder(*order, ORDER_FILE, planNames);
            out.errors.insert(out.errors.end(), found.begin(), found.end());
        }
    return out;
}

}  // namespace

FigureKinds readFigureKinds(const fs::path& content, engine::ContentErrors& errors) {
    FigureKinds kinds;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(content / "prefabs" / "enemies", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Unlike a missing plans folder, a missing folder of figures is an error.
    if (ec) errors.push_back({"prefabs/enemies", "", "cannot be read: " + ec.message()});
    for (const auto& path : files) {
        std::string name = "prefabs/enemies/" + path.filename().string();
        auto text = readFile(path, name, errors);
        if (!text) continue;
        // The kind is the file's name without its extension. A prefab that does not parse gets no
        // entry, so its kind is unknown to the plan checks that follow.
        if (auto prefab = engine::parseJson(*text, name, errors)) kinds[path.stem().string()] = figureBalls(*prefab);
    }
    return kinds;
}

Generated generateFromText(const std::string& planText, const std::string& file, const FigureKinds& kinds) {
    Generated out;
    auto plan = engine::parseJson(planText, file, out.errors);
    if (!plan) return out;
    out.errors = checkPlan(*plan, file, names(kinds));
    // The text stays empty when the check finds a fault, because generateLevel reads the plan's
    // fields without checking them again.
    if (out.errors.empty()) out.text = sceneText(generateLevel(*plan, kinds));
    return out;
}

engine::ContentErrors checkPlans(const fs::path& content) {
    // Scene data alone is content the game plays; the plans are where it
    // comes from, when there are any.
    std::error_code ec;
    if (!fs::is_directory(content / PLANS_FOLDER, ec)) return {};
    engine::ContentErrors errors;
    FigureKinds kinds = readFigureKinds(content, errors);
    auto checked = readAndCheck(content, kinds);
    errors.insert(errors.end(), checked.errors.begin(), checked.errors.end());
    return errors;
}

engine::ContentErrors generateLevels(const fs::path& content, const fs::path& out) {
    engine::ContentErrors errors;
    FigureKinds kinds = readFigureKinds(content, errors);
    auto checked = readAndCheck(content, kinds);
    errors.insert(errors.end(), checked.errors.begin(), checked.errors.end());
    // One fault in any plan, prefab or the level list stops the whole run before the first file is
    // written, so the output is never a mix of levels from sound plans and gaps for the faulty
    // ones.
    if (!errors.empty()) return errors;
    std::error_code ec;
    // A folder that cannot be made is not reported here: each file in it then fails to open, and
    // the test of the stream below reports it by name.
    fs::create_directories(out / "levels", ec);
    for (const auto& [name, plan] : checked.plans) {
        std::string file = "levels/" + name + ".json";
        std::ofstream stream(out / file, std::ios::binary | std::ios::trunc);
        stream << sceneText(generateLevel(plan, kinds));
        if (!stream) errors.push_back({(out / file).string(), "", "cannot be written"});
    }
    return errors;
}

}  // namespace popshot::levelgen
