// What the browser editor asks of the program besides the game itself: a
// level's scene data made from the plan being edited, with the plan's
// faults in the words `popshot validate` uses. Reads the figure prefabs
// from the content package the page loaded (/content).
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>
#include <string>
#include "src/levelgen/content_plans.h"

namespace {

const popshot::levelgen::FigureKinds& figureKinds(engine::ContentErrors& errors) {
    static engine::ContentErrors found;
    static const popshot::levelgen::FigureKinds kinds = popshot::levelgen::readFigureKinds("/content", found);
    errors.insert(errors.end(), found.begin(), found.end());
    return kinds;
}

}  // namespace

// {"errors": [{"file", "path", "message", "text"}], "level": "<scene data>"};
// the level is empty when there are errors. The text stays valid until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* popshot_make_level(const char* planText, const char* file) {
    static std::string answer;
    engine::ContentErrors errors;
    const auto& kinds = figureKinds(errors);
    popshot::levelgen::Generated made;
    if (errors.empty()) made = popshot::levelgen::generateFromText(planText, file, kinds);
    errors.insert(errors.end(), made.errors.begin(), made.errors.end());
    nlohmann::json out = {{"errors", nlohmann::json::array()}, {"level", made.text}};
    for (const auto& e : errors)
        out["errors"].push_back(
            {{"file", e.file}, {"path", e.jsonPath}, {"message", e.message}, {"text", e.toString()}});
    answer = out.dump();
    return answer.c_str();
}
