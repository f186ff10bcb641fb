/*
 * Checks a plan or the level list and gathers the faults it finds into one list, so a single run
 * can show many; an empty list means the input passed. checkPlan and checkOrder each put a Checker
 * over their own list, and the functions between them follow the nesting of the JSON, handing down
 * the path of the value they look at. The object and array tests report a fault themselves and
 * return whether the value has the right shape, which decides if its contents are looked at.
 * checkPlan reads the stops before the waves and the scenery because both are held against their
 * number.
 */
#include "src/levelgen/plan_check.h"
#include <cmath>
#include <functional>
#include "engine/json/json_text.h"

namespace popshot::levelgen {

namespace {

using Json = nlohmann::json;

// The most a plan may hold: far more than a level on a phone can use, few
// enough that a slip of the finger cannot make a level that never loads.
constexpr size_t MAX_STOPS = 8;
// Also the limit for barrels, walls and the finish's flowers; scenery may have four times as many,
// 128 pieces.
constexpr size_t MAX_PER_WAVE = 32;
// Bounds the coordinates of a place and the length of a stop. Its negative doubles as "no lower
// limit given" in place().
constexpr double MAX_DISTANCE = 500;

// Keeps the file name and the error list, so that a check passes just a path and a message. The
// tests look at a value's type before reading it, because nlohmann's get throws on a mismatch.
class Checker {
public:
    // The list is held by reference and must outlive the Checker.
    Checker(const std::string& file, engine::ContentErrors& errors) : file_(file), errors_(errors) {}

    // Only records the fault; whether to go on or give up is left to the caller.
    void fail(const std::string& path, const std::string& message) { errors_.push_back({file_, path, message}); }

    // The object's fields are all known ones; reports the others.
    bool object(const Json& v, const std::string& path, std::initializer_list<const char*> known) {
        if (!v.is_object()) {
            fail(path, "expected an object, found " + engine::describe(v));
            return false;
        }
        // An unknown field is reported but the result stays true, so the caller still checks the
        // fields it does know.
        for (const auto& [key, value] : v.items()) {
            bool found = false;
            for (const char* k : known) found = found || key == k;
            if (!found) fail(at(path, key), "unknown field '" + key + "'");
        }
        return true;
    }

    // `most` itself is always allowed, `least` only with leastIncluded: a speed, checked with 0,
    // 50, false, may be 50 but not 0.
    bool number(const Json& v, const std::string& path, double least, double most, bool leastIncluded = true) {
        if (!v.is_number()) {
            fail(path, "expected a number, found " + engine::describe(v));
            return false;
        }
        double x = v.get<double>();
        // NaN compares false with both bounds and would slip through the range test alone, hence
        // isfinite.
        if (!std::isfinite(x) || (leastIncluded ? x < least : x <= least) || x > most) {
            std::string range = leastIncluded ? "from " + text(least) + " to " + text(most)
                                              : "above " + text(least) + " and at most " + text(most);
            fail(path, "expected a number " + range + ", found " + engine::describe(v));
            return false;
        }
        return true;
    }

    // True promises least to most entries, so a caller that asked for 2 to 2 may index [0] and [1]
    // without a further test.
    bool array(const Json& v, const std::string& path, size_t least, size_t most) {
        if (!v.is_array()) {
            fail(path, "expected an array, found " + engine::describe(v));
            return false;
        }
        if (v.size() < least || v.size() > most) {
            fail(path, "expected " + count(least, most) + ", found " + std::to_string(v.size()));
            return false;
        }
        return true;
    }

    // [x, z] in a stop's frame; z must be above `leastZ` when given.
    void place(const Json& v, const std::string& path, double leastZ = -MAX_DISTANCE) {
        // Indexing past the end of a const array is undefined, so a wrong size ends the check
        // here. Otherwise both coordinates are tested, and both can be reported.
        if (!array(v, path, 2, 2)) return;
        number(v[0], path + "[0]", -MAX_DISTANCE, MAX_DISTANCE);
        // A given limit is itself excluded: with 1.5, a z of 1.5 fails and 1.6 passes. Without
        // one, -500 is still allowed.
        if (leastZ > -MAX_DISTANCE)
            number(v[1], path + "[1]", leastZ, MAX_DISTANCE, false);
        else
            number(v[1], path + "[1]", -MAX_DISTANCE, MAX_DISTANCE);
    }

    void boolean(const Json& v, const std::string& path) {
        if (!v.is_boolean()) fail(path, "expected true or false, found " + engine::describe(v));
    }

    void name(const Json& v, const std::string& path) {
        if (!v.is_string() || v.get<std::string>().empty()) fail(path, "expected a name, found " + engine::describe(v));
    }

    // The plan's root has an empty path and gets no dot: "" and "name" give "name", "waves[0]" and
    // "figures" give "waves[0].figures".
    static std::string at(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string item(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

private:
    // std::to_string writes six decimals: 1.5 becomes "1.500000" and is cut to "1.5". 500 becomes
    // "500.000000", then "500." and "500"; the point stops the cut before the number's own zeros.
    static std::string text(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    // 2 and 2 give "2 entries", 1 and 8 give "1 to 8 entries".
    static std::string count(size_t least, size_t most) {
        if (least == most) return std::to_string(least) + (least == 1 ? " entry" : " entries");
        return std::to_string(least) + " to " + std::to_string(most) + " entries";
    }

    std::string file_;
    engine::ContentErrors& errors_;
};

// The fields are checked independently, so a figure with a bad kind and no speed gets both
// messages.
void checkFigure(Checker& c, const Json& f, const std::string& path, const std::set<std::string>& kinds) {
    if (!c.object(f, path, {"kind", "at", "colours", "speed"})) return;
    // contains comes before each [] here and below, because looking up a missing key in a const
    // nlohmann object is undefined.
    if (!f.contains("kind")) {
        c.fail(path, "a figure needs a kind");
    } else if (!f["kind"].is_string() || !kinds.contains(f["kind"].get<std::string>())) {
        std::string known;
        // The set is sorted, so the kinds are listed in alphabetical order.
        for (const auto& k : kinds) known += (known.empty() ? "" : ", ") + k;
        c.fail(Checker::at(path, "kind"),
               "unknown figure kind " +
                   (f["kind"].is_string() ? "'" + f["kind"].get<std::string>() + "'" : engine::describe(f["kind"])) +
                   " (there are " + known + ")");
    }
    // The figure must start beyond FIGURE_WAY_END, or it would have no way left to walk towards
    // the stop.
    if (!f.contains("at"))
        c.fail(path, "a figure needs a place (at: [x, z])");
    else
        c.place(f["at"], Checker::at(path, "at"), FIGURE_WAY_END);
    if (!f.contains("colours")) {
        // Six is the number of FIGURE_PARTS in level_generator.h and has to change with it. Fewer
        // colours are accepted, none at all is not.
        c.fail(path, "a figure needs its colours, part by part");
    } else if (c.array(f["colours"], Checker::at(path, "colours"), 1, 6)) {
        for (size_t i = 0; i < f["colours"].size(); ++i) {
            const Json& colour = f["colours"][i];
            // The message spells out the names in BALL_COLOURS, so a new colour must be added in
            // both places.
            if (!colour.is_string() || !BALL_COLOURS.contains(colour.get<std::string>()))
                c.fail(Checker::item(Checker::at(path, "colours"), i),
                       "expected Blue, Green, Red or Yellow, found " + engine::describe(colour));
        }
    }
    if (!f.contains("speed"))
        c.fail(path, "a figure needs a speed");
    else
        c.number(f["speed"], Checker::at(path, "speed"), 0, 50, false);
}

void checkWave(Checker& c, const Json& wave, const std::string& path, const std::set<std::string>& kinds) {
    if (!c.object(wave, path, {"figures", "barrels", "walls"})) return;
    if (!wave.contains("figures")) {
        c.fail(path, "a wave needs figures");
    } else if (c.array(wave["figures"], Checker::at(path, "figures"), 1, MAX_PER_WAVE)) {
        for (size_t i = 0; i < wave["figures"].size(); ++i)
            checkFigure(c, wave["figures"][i], Checker::item(Checker::at(path, "figures"), i), kinds);
    }
    // Barrels and walls may be left out or be empty, unlike the figures, of which a wave needs at
    // least one.
    if (wave.contains("barrels") && c.array(wave["barrels"], Checker::at(path, "barrels"), 0, MAX_PER_WAVE)) {
        for (size_t i = 0; i < wave["barrels"].size(); ++i) {
            std::string p = Checker::item(Checker::at(path, "barrels"), i);
            const Json& b = wave["barrels"][i];
            // An entry that is no object is skipped, and the loop goes on to the other barrels.
            if (!c.object(b, p, {"at", "mono"})) continue;
            if (!b.contains("at"))
                c.fail(p, "a barrel needs a place (at: [x, z])");
            else
                c.place(b["at"], Checker::at(p, "at"));
            if (b.contains("mono")) c.boolean(b["mono"], Checker::at(p, "mono"));
        }
    }
    if (wave.contains("walls") && c.array(wave["walls"], Checker::at(path, "walls"), 0, MAX_PER_WAVE)) {
        for (size_t i = 0; i < wave["walls"].size(); ++i) {
            std::string p = Checker::item(Checker::at(path, "walls"), i);
            const Json& w = wave["walls"][i];
            if (!c.object(w, p, {"at", "width"})) continue;
            if (!w.contains("at"))
                c.fail(p, "a wall needs a place (at: [x, z])");
            else
                c.place(w["at"], Checker::at(p, "at"));
            // A wall in a wave may be up to 100 wide, one in the scenery up to 400.
            if (!w.contains("width"))
                c.fail(p, "a wall needs a width");
            else
                c.number(w["width"], Checker::at(p, "width"), 0, 100, false);
        }
    }
}

void checkFinish(Checker& c, const Json& finish, const std::string& path) {
    if (!c.object(finish, path, {"flowers"})) return;
    if (!finish.contains("flowers")) {
        c.fail(path, "a finish needs flowers");
        return;
    }
    if (!c.array(finish["flowers"], Checker::at(path, "flowers"), 1, MAX_PER_WAVE)) return;
    for (size_t i = 0; i < finish["flowers"].size(); ++i) {
        std::string p = Checker::item(Checker::at(path, "flowers"), i);
        const Json& f = finish["flowers"][i];
        if (!c.object(f, p, {"at", "multiplier", "moveBy"})) continue;
        if (!f.contains("at"))
            c.fail(p, "a flower needs a place (at: [x, z])");
        else
            c.place(f["at"], Checker::at(p, "at"));
        // is_number_integer turns down 2.0 as well as 2.5, and being first it keeps get away from
        // strings. An unsigned value too large for int64_t wraps to a negative one and fails the
        // lower bound.
        if (f.contains("multiplier") && (!f["multiplier"].is_number_integer() || f["multiplier"].get<int64_t>() < 1 ||
                                         f["multiplier"].get<int64_t>() > 100))
            c.fail(Checker::at(p, "multiplier"),
                   "expected a whole number from 1 to 100, found " + engine::describe(f["multiplier"]));
        // Optional; zero and negative amounts are allowed on each of the three axes.
        if (f.contains("moveBy") && c.array(f["moveBy"], Checker::at(p, "moveBy"), 3, 3))
            for (size_t k = 0; k < 3; ++k)
                c.number(f["moveBy"][k], Checker::item(Checker::at(p, "moveBy"), k), -100, 100);
    }
}

void checkScenery(Checker& c, const Json& piece, const std::string& path, size_t stops) {
    // The kind decides which fields are allowed, so without a readable one nothing else about the
    // piece is checked.
    if (!piece.is_object() || !piece.contains("kind") || !piece["kind"].is_string()) {
        c.fail(path, "a piece of scenery needs a kind: tree, crate, wall or glider");
        return;
    }
    std::string kind = piece["kind"];
    // Each kind has its own field list: "spin" is known on a tree but reported as unknown on a
    // crate. The results of object() can be ignored, since the piece is known to be an object by
    // now.
    bool known = true;
    if (kind == "tree")
        c.object(piece, path, {"kind", "name", "stop", "at", "y", "spin", "bob"});
    else if (kind == "crate")
        c.object(piece, path, {"kind", "stop", "at", "y"});
    else if (kind == "wall")
        c.object(piece, path, {"kind", "stop", "at", "y", "width"});
    else if (kind == "glider")
        c.object(piece, path, {"kind", "name", "stop", "at", "y", "offset"});
    else
        known = false;
    if (!known) {
        c.fail(Checker::at(path, "kind"),
               "unknown scenery " + engine::describe(piece["kind"]) + " (there are tree, crate, wall, glider)");
        return;
    }
    // Stops are counted from 0, so with 3 stops the numbers 0 to 2 pass. In the message, 0 is kept
    // apart because stops - 1 would wrap round to a huge size_t.
    if (!piece.contains("stop") || !piece["stop"].is_number_integer() || piece["stop"].get<int64_t>() < 0 ||
        piece["stop"].get<int64_t>() >= static_cast<int64_t>(stops))
        c.fail(Checker::at(path, "stop"), "expected the number of a stop, 0 to " +
                                              std::to_string(stops == 0 ? 0 : stops - 1) + ", found " +
                                              (piece.contains("stop") ? engine::describe(piece["stop"]) : "nothing"));
    if (!piece.contains("at"))
        c.fail(path, "a piece of scenery needs a place (at: [x, z])");
    else
        c.place(piece["at"], Checker::at(path, "at"));
    if (piece.contains("y")) c.number(piece["y"], Checker::at(path, "y"), -50, 50);
    if (kind == "tree" || kind == "glider") {
        if (!piece.contains("name"))
            c.fail(path, "a " + kind + " needs a name");
        else
            c.name(piece["name"], Checker::at(path, "name"));
    }
    // Only a tree may have these; on the other kinds the field list above has already reported
    // them.
    for (const char* flag : {"spin", "bob"})
        if (piece.contains(flag)) c.boolean(piece[flag], Checker::at(path, flag));
    if (kind == "wall") {
        if (!piece.contains("width"))
            c.fail(path, "a wall needs a width");
        else
            c.number(piece["width"], Checker::at(path, "width"), 0, 400, false);
    }
    // The offset is required, but each of its numbers may be zero or negative.
    if (kind == "glider") {
        if (!piece.contains("offset"))
            c.fail(path, "a glider needs an offset [x, y, z]");
        else if (c.array(piece["offset"], Checker::at(path, "offset"), 3, 3))
            for (size_t k = 0; k < 3; ++k)
                c.number(piece["offset"][k], Checker::item(Checker::at(path, "offset"), k), -100, 100);
    }
}

}  // namespace

// "Meadow2" passes; "meadow", "2Meadow" and "Sea-Side" do not. The length limit is 64 characters.
bool isPlanName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] < 'A' || name[0] > 'Z') return false;
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    for (char ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) return false;
    return true;
}

engine::ContentErrors checkPlan(const nlohmann::json& plan, const std::string& file,
                                const std::set<std::string>& figureKinds) {
    engine::ContentErrors errors;
    Checker c(file, errors);
    if (!c.object(plan, "", {"name", "pace", "stops", "waves", "finish", "scenery"})) return errors;
    // "plans/Meadow.json" is cut to "Meadow". Without a slash find_last_of returns npos, and npos
    // + 1 is 0, so the whole name is kept.
    std::string stem = file.substr(file.find_last_of('/') + 1);
    if (stem.ends_with(".json")) stem.resize(stem.size() - 5);
    // The form of the name is tested before the match with the file, so a malformed name gets the
    // first message alone.
    if (!plan.contains("name") || !plan["name"].is_string() || !isPlanName(plan["name"].get<std::string>()))
        c.fail("name", "expected the level's name, a capital letter then letters and digits, found " +
                           (plan.contains("name") ? engine::describe(plan["name"]) : std::string("nothing")));
    else if (plan["name"].get<std::string>() != stem)
        c.fail("name", "the plan is named '" + plan["name"].get<std::string>() + "' but its file is " + file);
    if (!plan.contains("pace"))
        c.fail("", "a plan needs a pace (1 walks the figures at their own speeds)");
    else
        c.number(plan["pace"], "pace", 0, 10, false);
    // Stays 0 when the stops are missing or not a usable array.
    size_t stops = 0;
    if (!plan.contains("stops")) {
        c.fail("", "a plan needs stops");
    } else if (c.array(plan["stops"], "stops", 1, MAX_STOPS)) {
        // Counts entries that turn out faulty below too, so a bad stop does not shift the number
        // of waves expected.
        stops = plan["stops"].size();
        for (size_t i = 0; i < stops; ++i) {
            std::string p = Checker::item("stops", i);
            if (!c.array(plan["stops"][i], p, 2, 2)) continue;
            c.number(plan["stops"][i][0], p + "[0]", -180, 180);
            c.number(plan["stops"][i][1], p + "[1]", 0, MAX_DISTANCE, false);
        }
    }
    if (!plan.contains("waves")) {
        c.fail("", "a plan needs waves, one for each stop");
    } else if (c.array(plan["waves"], "waves", 1, MAX_STOPS)) {
        // Skipped when there is no stop count to compare with, so faulty stops do not bring a
        // second message about the waves.
        if (stops && plan["waves"].size() != stops)
            c.fail("waves", "expected one wave for each of the " + std::to_string(stops) + " stops, found " +
                                std::to_string(plan["waves"].size()) + " waves");
        for (size_t i = 0; i < plan["waves"].size(); ++i)
            checkWave(c, plan["waves"][i], Checker::item("waves", i), figureKinds);
    }
    if (plan.contains("finish")) checkFinish(c, plan["finish"], "finish");
    if (plan.contains("scenery") && c.array(plan["scenery"], "scenery", 0, 4 * MAX_PER_WAVE))
        for (size_t i = 0; i < plan["scenery"].size(); ++i)
            checkScenery(c, plan["scenery"][i], Checker::item("scenery", i), stops);
    return errors;
}

// `plans` holds bare names such as "Meadow", compared exactly with the entries of the list.
engine::ContentErrors checkOrder(const nlohmann::json& order, const std::string& file,
                                 const std::set<std::string>& plans) {
    engine::ContentErrors errors;
    Checker c(file, errors);
    if (!c.object(order, "", {"levels"})) return errors;
    if (!order.contains("levels")) {
        c.fail("", "the level list needs levels: the plans' names in play order");
        return errors;
    }
    if (!c.array(order["levels"], "levels", 1, 1000)) return errors;
    for (size_t i = 0; i < order["levels"].size(); ++i) {
        const Json& name = order["levels"][i];
        // is_string has to come first, as get would throw on a number or null; such an entry is
        // reported like an unknown name.
        if (!name.is_string() || !plans.contains(name.get<std::string>()))
            c.fail(Checker::item("levels", i), "no plan " + engine::describe(name) + " under plans/");
    }
    return errors;
}

}  // namespace popshot::levelgen
