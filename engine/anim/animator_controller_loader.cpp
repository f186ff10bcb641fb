/*
 * Turns the JSON text of an animator controller into an AnimatorController, checking names and
 * values on the way. The text is parsed first, then a ControllerParser walks the tree and fills
 * the controller section by section, in an order that lets later sections look up names from
 * earlier ones. Faults go through one JsonReader into the result's error list, and parsing mostly
 * carries on after them so that one load can report many. The half-filled controller this may
 * leave is never handed out: the result gets a controller only when the list is empty.
 */
#include "engine/anim/animator_controller_loader.h"
#include <cmath>
#include <filesystem>
#include "engine/anim/animator_controller.h"
#include "engine/json/json_path.h"
#include "engine/json/json_reader.h"

namespace engine {

namespace {

// "anim/enemy.controller.json" gives "enemy" and "walk.json" gives "walk". A file called just
// ".controller.json" fails the size test, which keeps the name from becoming empty, and is named
// ".controller".
std::string controllerName(const std::string& file) {
    std::string name = std::filesystem::path(file).filename().string();
    const std::string suffix = ".controller.json";
    if (name.size() > suffix.size() && name.ends_with(suffix)) return name.substr(0, name.size() - suffix.size());
    return std::filesystem::path(name).stem().string();
}

// Holds references to the reader and the controller, so both must outlive it. It fills the
// controller in place and returns no verdict; the caller judges by the reader's errors.
class ControllerParser {
public:
    ControllerParser(JsonReader& reader, AnimatorController& out) : r_(reader), c_(out) {}

    // The order of the sections matters. States look up clips and parameters, the default state
    // looks up states, and transitions look up states, parameters and, through the states, clips.
    // Moving a section ahead of one it depends on would make valid names fail.
    void parse(const Json& root) {
        if (!r_.checkObject(root, "", "a controller", {"parameters", "clips", "states", "defaultState", "transitions"}))
            return;
        // The last argument tells whether the member is required: parameters and transitions may
        // be left out, clips and states may not.
        if (const Json* p = r_.member(root, "parameters", "", "", false)) parameters(*p);
        if (const Json* clips = r_.member(root, "clips", "", "an object of clips by name", true)) clipList(*clips);
        if (const Json* states = r_.member(root, "states", "", "an object of states by name", true)) stateList(*states);
        if (auto name = r_.string(root, "defaultState", "", "the name of a state", true)) {
            if (c_.findState(*name))
                c_.defaultState = *name;
            else
                r_.fail("defaultState", "the name of a state", &root["defaultState"]);
        }
        if (const Json* t = r_.member(root, "transitions", "", "", false)) transitions(*t);
    }

private:
    void parameters(const Json& list) {
        if (!list.is_object()) return r_.fail("parameters", "an object of parameters by name", &list);
        for (const auto& [name, value] : list.items()) {
            std::string path = jsonKey("parameters", name);
            // The parameter is entered before its checks, so a faulty one still exists by name,
            // with the struct's defaults (a trigger) for whatever could not be read. The reference
            // is good only until the next emplace_back, which may move the vector's elements.
            AnimatorParameter& p = c_.parameters.emplace_back(AnimatorParameter{name});
            if (!r_.checkObject(value, path, "a parameter", {"type", "default"})) continue;
            auto type = r_.string(value, "type", path, "\"trigger\", \"int\" or \"float\"", true);
            if (!type) continue;
            const Json* def = r_.member(value, "default", path, "", false);
            if (*type == "trigger") {
                p.type = AnimatorParameterType::Trigger;
                if (def) r_.fail(jsonKey(path, "default"), "no default for a trigger", def);
            } else if (*type == "int") {
                p.type = AnimatorParameterType::Int;
                // A default such as 2.5 is reported and intDefault stays 0. Leaving the default
                // out is fine and also means 0.
                if (def && !def->is_number_integer()) r_.fail(jsonKey(path, "default"), "a whole number", def);
                if (def && def->is_number_integer()) p.intDefault = def->get<int>();
            } else if (*type == "float") {
                p.type = AnimatorParameterType::Float;
                // The check is made on the float, not on the number as written: 1e39 fits a double
                // but not a float, and is refused.
                bool number = def && def->is_number() && std::isfinite(def->get<float>());
                if (def && !number) r_.fail(jsonKey(path, "default"), "a number", def);
                if (number) p.floatDefault = def->get<float>();
            } else {
                r_.fail(jsonKey(path, "type"), "\"trigger\", \"int\" or \"float\"", &value["type"]);
            }
        }
    }

    // An empty object is refused as well, so a loaded controller has at least one clip.
    void clipList(const Json& list) {
        if (!list.is_object() || list.empty()) return r_.fail("clips", "an object of clips by name", &list);
        for (const auto& [name, value] : list.items()) {
            std::string path = jsonKey("clips", name);
            // The clip is entered and named before its checks, so a state that plays a faulty clip
            // does not raise a second error about an unknown name.
            AnimationClip& clip = c_.clips.emplace_back();
            clip.name = name;
            if (!r_.checkObject(value, path, "a clip", {"length", "loop", "rootMotion", "tracks"})) continue;
            auto positive = [](const Json& v) { return v.get<float>() > 0; };
            // The length must be read before the tracks, as key times are checked against it. If
            // it is refused, the struct's default of 1 second stays and serves as the limit.
            if (auto length = r_.number(value, "length", path, "a positive number of seconds", true, positive))
                clip.length = *length;
            if (auto loop = r_.boolean(value, "loop", path, false)) clip.loop = *loop;
            if (const Json* motion = r_.member(value, "rootMotion", path, "", false))
                if (auto v = r_.vec3(*motion, jsonKey(path, "rootMotion"))) clip.rootMotion = *v;
            const Json* tracks = r_.member(value, "tracks", path, "an array of tracks", true);
            if (!tracks) continue;
            if (!tracks->is_array()) {
                r_.fail(jsonKey(path, "tracks"), "an array of tracks", tracks);
                continue;
            }
            for (size_t i = 0; i < tracks->size(); ++i)
                track((*tracks)[i], jsonIndex(jsonKey(path, "tracks"), i), clip);
        }
    }

    // One entry can move a part in up to three ways, and each becomes a track of its own:
    // "Body/LeftArm" with position and rotation keys adds two tracks with the same part path.
    void track(const Json& value, const std::string& path, AnimationClip& clip) {
        if (!r_.checkObject(value, path, "a track", {"part", "position", "rotation", "scale"})) return;
        auto part = r_.string(value, "part", path, "a part path such as \"Body/LeftArm\"", true);
        bool any = false;
        for (auto [key, property] :
             {std::pair{"position", TrackProperty::Position}, std::pair{"rotation", TrackProperty::Rotation},
              std::pair{"scale", TrackProperty::Scale}}) {
            const Json* keys = r_.member(value, key, path, "", false);
            if (!keys) continue;
            any = true;
            // A missing part does not stop the reading, so faults in the keys are reported in the
            // same pass.
            AnimationTrack t{part.value_or(""), property, {}};
            if (readKeys(*keys, jsonKey(path, key), clip.length, t.keys)) clip.tracks.push_back(std::move(t));
        }
        // Keys that are present but faulty have already been reported and count as found, so this
        // speaks up only when none of the three is there.
        if (!any) r_.fail(path, "keys under position, rotation or scale", "none");
    }

    // Returns true only if every key was good. It goes on after a bad key to report the others
    // too, so `out` may hold part of the keys when it returns false.
    bool readKeys(const Json& keys, const std::string& path, float length, std::vector<Keyframe>& out) {
        if (!keys.is_array() || keys.empty()) {
            r_.fail(path, "an array of keys {\"time\": seconds, \"value\": [x, y, z]}", &keys);
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string keyPath = jsonIndex(path, i);
            const Json& key = keys[i];
            if (!r_.checkObject(key, keyPath, "a key", {"time", "value"})) {
                ok = false;
                continue;
            }
            // Compares with the last accepted key; -1 lets the first one be at 0. A refused key
            // does not count: with a length of 1, times 0, 5 and 0.5 lose only the 5, as 0.5 is
            // still after 0. Equal times are refused, so neighbouring keys always have some time
            // between them.
            float previous = out.empty() ? -1.0f : out.back().time;
            std::string expected = "a time after the previous key, from 0 to the clip length " + Json(length).dump();
            auto inOrder = [&](const Json& v) {
                float t = v.get<float>();
                return t > previous && t >= 0 && t <= length;
            };
            auto time = r_.number(key, "time", keyPath, expected, true, inOrder);
            const Json* value = r_.member(key, "value", keyPath, "an array of three numbers [x, y, z]", true);
            auto v = value ? r_.vec3(*value, jsonKey(keyPath, "value")) : std::nullopt;
            // Time and value are both read before this test, so a key with two faults gets both
            // reported.
            if (time && v)
                out.push_back({*time, *v});
            else
                ok = false;
        }
        return ok;
    }

    void stateList(const Json& list) {
        if (!list.is_object() || list.empty()) return r_.fail("states", "an object of states by name", &list);
        for (const auto& [name, value] : list.items()) {
            std::string path = jsonKey("states", name);
            // Entered by name before the checks, like the clips, so that transitions to a faulty
            // state do not add errors of their own.
            AnimatorState& state = c_.states.emplace_back();
            state.name = name;
            if (!r_.checkObject(value, path, "a state", {"clip", "speed", "speedParameter"})) continue;
            if (auto clip = r_.string(value, "clip", path, "the name of a clip", true)) {
                state.clip = *clip;
                // Without a clip list the missing list is the one error to report.
                if (!c_.clips.empty() && !c_.findClip(*clip))
                    r_.fail(jsonKey(path, "clip"), "the name of a clip", &value["clip"]);
            }
            if (auto speed = r_.number(value, "speed", path, "a number", false)) state.speed = *speed;
            if (auto param = r_.string(value, "speedParameter", path, "the name of a float parameter", false)) {
                // The parameter must be declared as a float; an int or a trigger of that name is
                // refused just like an unknown name.
                const AnimatorParameter* p = c_.findParameter(*param);
                if (p && p->type == AnimatorParameterType::Float)
                    state.speedParameter = *param;
                else
                    r_.fail(jsonKey(path, "speedParameter"), "the name of a float parameter", &value["speedParameter"]);
            }
        }
    }

    void transitions(const Json& list) {
        if (!list.is_array()) return r_.fail("transitions", "an array of transitions", &list);
        for (size_t i = 0; i < list.size(); ++i) transition(list[i], jsonIndex("transitions", i));
    }

    // The string test has to come first, since asking another JSON type for a string would throw.
    bool isState(const Json& v) { return v.is_string() && c_.findState(v.get<std::string>()); }

    // A refused name does not end the reading, so one pass can report faults in the source, the
    // target and the cause. Only a value that fails the first check or a wrong number of causes
    // stops it early.
    void transition(const Json& value, const std::string& path) {
        if (!r_.checkObject(value, path, "a transition", {"from", "to", "trigger", "when", "exitTime"})) return;
        AnimatorTransition t;
        const std::string fromExpected = "\"*\", the name of a state or an array of state names";
        if (const Json* from = r_.member(value, "from", path, fromExpected, true)) {
            // Three forms are taken: a list of names, one name, or "*". The last adds nothing,
            // since an empty `from` is what stands for any state. An empty array must not slip
            // through as that, so it falls to the final branch and is reported.
            if (from->is_array() && !from->empty()) {
                for (size_t i = 0; i < from->size(); ++i) {
                    if (isState((*from)[i]))
                        t.from.push_back((*from)[i].get<std::string>());
                    else
                        r_.fail(jsonIndex(jsonKey(path, "from"), i), "the name of a state", &(*from)[i]);
                }
            } else if (isState(*from)) {
                t.from.push_back(from->get<std::string>());
            } else if (*from != "*") {
                r_.fail(jsonKey(path, "from"), fromExpected, from);
            }
        }
        if (auto to = r_.string(value, "to", path, "the name of a state", true)) {
            if (c_.findState(*to))
                t.to = *to;
            else
                r_.fail(jsonKey(path, "to"), "the name of a state", &value["to"]);
        }
        // A transition with both trigger and exitTime counts 2 and is refused as "several"; one
        // with no cause at all is refused as "none".
        int causes = int(value.contains("trigger")) + int(value.contains("when")) + int(value.contains("exitTime"));
        if (causes != 1) {
            r_.fail(path, "exactly one of trigger, when and exitTime", causes == 0 ? "none" : "several");
            return;
        }
        if (value.contains("trigger")) triggerCause(value, path, t);
        if (value.contains("when")) conditionCause(value["when"], jsonKey(path, "when"), t);
        // This has to run after `from` has been read, because the exit time check goes through the
        // states collected in t.from.
        if (value.contains("exitTime")) exitTimeCause(value, path, t);
        // Appending keeps the order of the file, which decides the transition taken when several
        // apply.
        c_.transitions.push_back(std::move(t));
    }

    void triggerCause(const Json& value, const std::string& path, AnimatorTransition& t) {
        t.cause = TransitionCause::Trigger;
        auto name = r_.string(value, "trigger", path, "the name of a trigger parameter", true);
        if (!name) return;
        const AnimatorParameter* p = c_.findParameter(*name);
        if (p && p->type == AnimatorParameterType::Trigger)
            t.trigger = *name;
        else
            r_.fail(jsonKey(path, "trigger"), "the name of a trigger parameter", &value["trigger"]);
    }

    // The parameter is read before the comparison because its type decides which numbers are
    // allowed. If it is unknown, isInt stays false and any number passes, so the one mistake is
    // not reported twice.
    void conditionCause(const Json& when, const std::string& path, AnimatorTransition& t) {
        t.cause = TransitionCause::Condition;
        if (!r_.checkObject(when, path, "a condition", {"parameter", "equals", "greater", "less"})) return;
        AnimatorCondition& c = t.condition;
        const std::string paramExpected = "the name of an int or float parameter";
        if (auto name = r_.string(when, "parameter", path, paramExpected, true)) {
            const AnimatorParameter* p = c_.findParameter(*name);
            if (p && p->type != AnimatorParameterType::Trigger) {
                c.parameter = *name;
                c.isInt = p->type == AnimatorParameterType::Int;
            } else {
                r_.fail(jsonKey(path, "parameter"), paramExpected, &when["parameter"]);
            }
        }
        int found = 0;
        // All three keys are looked at even after one was found, so that the count can show a
        // doubled comparison. With both greater and less the later one overwrites the earlier, but
        // the count of 2 is reported below.
        for (auto [key, comparison] :
             {std::pair{"equals", Comparison::Equals}, std::pair{"greater", Comparison::Greater},
              std::pair{"less", Comparison::Less}}) {
            if (!when.contains(key)) continue;
            ++found;
            c.comparison = comparison;
            // For an int parameter 2.5 is refused, while a float parameter takes both 2 and 2.5.
            auto whole = [&](const Json& v) { return !c.isInt || v.is_number_integer(); };
            if (auto v = r_.number(when, key, path, c.isInt ? "a whole number" : "a number", true, whole)) c.value = *v;
        }
        if (found != 1) r_.fail(path, "exactly one of equals, greater and less", found == 0 ? "none" : "several");
    }

    void exitTimeCause(const Json& value, const std::string& path, AnimatorTransition& t) {
        t.cause = TransitionCause::ExitTime;
        // Only the literal true is accepted; the moment of leaving is the end of the clip, not a
        // time given here.
        if (value["exitTime"] != true) return r_.fail(jsonKey(path, "exitTime"), "true", &value["exitTime"]);
        // An empty t.from can mean "*" or a list whose names were all refused. The file's own
        // value tells them apart, so the second case, already reported, gets no further error.
        if (t.from.empty() && value.contains("from") && value["from"] == "*")
            return r_.fail(jsonKey(path, "from"), "named states for an exitTime transition", "\"*\"");
        for (const std::string& name : t.from) {
            // A looping clip has no end, so a transition waiting for it would never be taken. The
            // clip is null when the state names an unknown one, which was reported while reading
            // the states.
            const AnimationClip* clip = c_.clipOf(name);
            if (clip && clip->loop)
                r_.fail(jsonKey(path, "exitTime"), "states whose clip ends",
                        "the state \"" + name + "\" with a looping clip");
        }
    }

    JsonReader& r_;
    AnimatorController& c_;
};

}  // namespace

// Text that is not valid JSON returns here with the parser's errors and no controller. Otherwise
// the tree goes through the same checks as one passed straight to buildAnimatorController.
ControllerLoad parseAnimatorController(const std::string& text, const std::string& file) {
    ControllerLoad result;
    auto root = parseJson(text, file, result.errors);
    if (!root) return result;
    return buildAnimatorController(*root, file);
}

ControllerLoad buildAnimatorController(const Json& root, const std::string& file) {
    ControllerLoad result;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = controllerName(file);
    JsonReader reader(file, result.errors);
    ControllerParser(reader, *controller).parse(root);
    // This is the only place a controller is handed out. A single error anywhere holds it back,
    // which is why the parser may leave partly filled entries behind.
    if (result.errors.empty()) result.controller = std::move(controller);
    return result;
}

}  // namespace engine
