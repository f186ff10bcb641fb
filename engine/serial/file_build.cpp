/*
 * Turns the JSON of one scene or prefab file into game objects under the session's staging object,
 * then connects and checks them. buildTop() walks the document recursively: buildObject() or
 * buildInstance() makes an object, buildParts() fills in what both kinds share, and new components
 * and overrides alike end in readComponent(). Ids, pending references and validator runs are only
 * collected on the way, because a reference may name an id that stands later in the file. finish()
 * must therefore come after buildTop(). Problems go to the session's shared error list and the
 * walk continues with the next part, so one load can report many of them.
 */
#include "engine/serial/file_build.h"
#include <algorithm>
#include <cmath>
#include "engine/core/type_names.h"

namespace engine::serial {

namespace {

// Deeper nesting is surely a mistake, and must not exhaust the stack.
constexpr int MAX_DEPTH = 64;
// Far beyond any level and still well inside float precision for physics.
constexpr double MAX_COORDINATE = 100000;
// A size per axis from a grain to a landscape, mirrored or not.
constexpr double MIN_SCALE = 0.001, MAX_SCALE = 10000;

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// Follows the names one level at a time and takes the first child that matches, without going
// back. If two siblings are called "Arm" and only the second has a "Hand", "Arm/Hand" finds
// nothing.
GameObject* findChild(GameObject& root, const std::string& childPath) {
    GameObject* at = &root;
    size_t start = 0;
    while (at && start <= childPath.size()) {
        // For the last name find() returns npos, which is clamped to the length so that the loop
        // can end. "Arm/Hand" gives the ranges 0..3 and 4..8, then start becomes 9, past the
        // length of 8.
        size_t end = std::min(childPath.find('/', start), childPath.size());
        std::string name = childPath.substr(start, end - start);
        GameObject* next = nullptr;
        for (Transform* child : at->transform().children())
            if (child->gameObject().name() == name) {
                next = &child->gameObject();
                break;
            }
        at = next;
        start = end + 1;
    }
    return at;
}

}  // namespace

// The error list is shared by the files of one load, so its length is noted here and failed()
// looks for growth since then. reader_ is made from the member file_, which must stay declared
// before it.
FileBuild::FileBuild(LoadSession& session, std::string file)
    : session_(session),
      file_(std::move(file)),
      errorsAtStart_(session.errors().size()),
      reader_(file_, session.errors()) {}

void FileBuild::error(const std::string& jsonPath, const std::string& message) {
    session_.errors().push_back({file_, jsonPath, message});
}

std::shared_ptr<void> FileBuild::asset(AssetKey type, const std::string& path, const std::string& jsonPath) {
    return session_.loader().assets().load(type, path, file_, jsonPath, session_.errors());
}

GameObject* FileBuild::prefab(const std::string& path, const std::string& jsonPath) {
    GameObject* root = session_.prefab(path, file_, jsonPath);
    // A prefab refused earlier in the load may add no new error, so the count alone would not show
    // that this file lacks something it needs.
    if (!root) needsRefusedPrefab_ = true;
    return root;
}

void FileBuild::bindLater(const std::string& id, const std::string& jsonPath, Binder bind) {
    bindings_.push_back({id, jsonPath, std::move(bind)});
}

std::string FileBuild::typeName(const std::type_info& type) const {
    if (type == typeid(GameObject)) return "GameObject";
    const auto* entry = session_.loader().components().find(type);
    return entry ? entry->name : cppTypeName(type);
}

// Only objects written in this file have a recorded path. For an object that came out of a prefab,
// the climb stops at the nearest recorded ancestor, usually the instance; with none, the result is
// empty.
std::string FileBuild::pathOf(const GameObject& object) const {
    for (const GameObject* at = &object; at;) {
        if (auto it = objectPaths_.find(at); it != objectPaths_.end()) return it->second;
        const Transform* parent = at->transform().parent();
        at = parent ? &parent->gameObject() : nullptr;
    }
    return {};
}

bool FileBuild::contentHas(const std::string& file) const { return session_.loader().dir().exists(file); }

std::vector<GameObject*> FileBuild::buildTop(const Json& document, bool prefab) {
    std::vector<GameObject*> roots;
    if (!reader_.checkObject(document, "", prefab ? "a prefab file" : "a scene file", {"objects"})) return roots;
    auto objects = document.find("objects");
    if (objects == document.end()) {
        error("", "missing required key 'objects'");
        return roots;
    }
    if (!objects->is_array()) {
        error("objects", "expected an array of objects, found " + describe(*objects));
        return roots;
    }
    if (prefab && objects->size() != 1) {
        error("objects", "a prefab file holds exactly one root object, found " + std::to_string(objects->size()));
        return roots;
    }
    // An object that could not be built is left out and the loop goes on, so the result can be
    // shorter than the array. Callers must ask failed() to learn whether the file is usable.
    for (size_t i = 0; i < objects->size(); ++i)
        if (GameObject* go = buildObject((*objects)[i], jsonIndex("objects", i), session_.staging(), 0))
            roots.push_back(go);
    return roots;
}

GameObject* FileBuild::buildObject(const Json& j, const std::string& path, Transform& parent, int depth) {
    // Top-level objects have depth 0, so depth 64 is still built and 65 is refused before any
    // further recursion.
    if (depth > MAX_DEPTH) {
        error(path, "objects are nested more than " + std::to_string(MAX_DEPTH) + " levels deep");
        return nullptr;
    }
    // The kind is settled before the keys are checked, because the two kinds allow different keys:
    // "overrides" belongs to an instance only.
    if (j.is_object() && j.contains("prefab")) return buildInstance(j, path, parent, depth);
    if (!reader_.checkObject(j, path, "an object", {"name", "id", "active", "transform", "components", "children"}))
        return nullptr;
    auto name = j.find("name");
    if (name == j.end()) {
        error(path, "missing required key 'name'");
        return nullptr;
    }
    if (!name->is_string()) {
        error(jsonKey(path, "name"), "expected a string, found " + describe(*name));
        return nullptr;
    }
    GameObject& go = session_.scene().createGameObject(name->get<std::string>(), &parent);
    objectPaths_[&go] = path;
    buildParts(go, j, path, depth);
    return &go;
}

GameObject* FileBuild::buildInstance(const Json& j, const std::string& path, Transform& parent, int depth) {
    if (!reader_.checkObject(j, path, "a prefab instance",
                             {"prefab", "name", "id", "active", "transform", "overrides", "components", "children"}))
        return nullptr;
    // The const operator[] requires the key to exist; buildObject() comes here only after finding
    // it.
    const Json& prefabPath = j["prefab"];
    if (!prefabPath.is_string()) {
        error(jsonKey(path, "prefab"),
              "expected a prefab path such as \"prefabs/Ball\", found " + describe(prefabPath));
        return nullptr;
    }
    GameObject* original = prefab(prefabPath.get<std::string>(), jsonKey(path, "prefab"));
    if (!original) {
        // Nothing below this instance gets built, yet objects elsewhere in the file may refer to
        // ids written in it.
        skipIds(j);
        return nullptr;
    }
    GameObject& go = session_.scene().instantiate(*original, &parent);
    objectPaths_[&go] = path;
    if (auto name = j.find("name"); name != j.end()) {
        if (name->is_string())
            go.setName(name->get<std::string>());
        else
            error(jsonKey(path, "name"), "expected a string, found " + describe(*name));
    }
    // Applied before buildParts(), so overrides reach only what the prefab supplied, not the
    // components and children this instance adds itself.
    if (auto overrides = j.find("overrides"); overrides != j.end())
        applyOverrides(go, *overrides, jsonKey(path, "overrides"), prefabPath.get<std::string>());
    buildParts(go, j, path, depth);
    return &go;
}

// The keys objects and prefab instances share: id, active, transform,
// components and children.
void FileBuild::buildParts(GameObject& go, const Json& j, const std::string& path, int depth) {
    // The id's description copies the object's name at this moment, so callers must have set the
    // final name before calling buildParts().
    addId(j, path, go, nullptr);
    if (auto active = j.find("active"); active != j.end()) {
        if (active->is_boolean())
            go.setActive(active->get<bool>());
        else
            error(jsonKey(path, "active"), "expected true or false, found " + describe(*active));
    }
    if (auto t = j.find("transform"); t != j.end()) applyTransform(go.transform(), *t, jsonKey(path, "transform"));
    if (auto components = j.find("components"); components != j.end()) {
        std::string at = jsonKey(path, "components");
        if (!components->is_array())
            error(at, "expected an array of components, found " + describe(*components));
        else
            for (size_t i = 0; i < components->size(); ++i) buildComponent(go, (*components)[i], jsonIndex(at, i));
    }
    // A child is attached to this object's transform when it is created, so the result of
    // buildObject() is not needed. A child that fails leaves its error and its siblings are still
    // built.
    if (auto children = j.find("children"); children != j.end()) {
        std::string at = jsonKey(path, "children");
        if (!children->is_array())
            error(at, "expected an array of objects, found " + describe(*children));
        else
            for (size_t i = 0; i < children->size(); ++i)
                buildObject((*children)[i], jsonIndex(at, i), go.transform(), depth + 1);
    }
}

const ComponentRegistry::Entry* FileBuild::componentType(const std::string& name, const std::string& path) {
    const ComponentRegistry& registry = session_.loader().components();
    if (const auto* entry = registry.find(name)) return entry;
    if (name == "Transform")
        error(path, "the transform is not a component here: use the object's \"transform\" key");
    else
        error(path, "unknown component type \"" + name + "\"; known types: " + listed(registry.names()));
    return nullptr;
}

void FileBuild::buildComponent(GameObject& go, const Json& j, const std::string& path) {
    if (!reader_.checkObject(j, path, "a component", {"type", "id", "enabled", "fields"})) return;
    auto type = j.find("type");
    if (type == j.end()) return error(path, "missing required key 'type'");
    if (!type->is_string())
        return error(jsonKey(path, "type"), "expected a component type name, found " + describe(*type));
    const auto* entry = componentType(type->get<std::string>(), jsonKey(path, "type"));
    if (!entry) return;
    // Attached before its fields are read, so that the addresses kept for references and
    // validators belong to the component in its final owner.
    Component& c = go.attach(entry->create());
    addId(j, path, go, &c);
    if (auto enabled = j.find("enabled"); enabled != j.end()) {
        if (enabled->is_boolean())
            c.setEnabled(enabled->get<bool>());
        else
            error(jsonKey(path, "enabled"), "expected true or false, found " + describe(*enabled));
    }
    // A component without "fields" is read as if it had an empty object, so it still reaches its
    // validator. Being static, the object can be passed by reference without a copy.
    static const Json noFields = Json::object();
    auto fields = j.find("fields");
    readComponent(*entry, c, fields == j.end() ? noFields : *fields, jsonKey(path, "fields"));
}

void FileBuild::readComponent(const ComponentRegistry::Entry& entry, Component& c, const Json& fields,
                              const std::string& path) {
    if (!fields.is_object()) return error(path, "expected an object of fields, found " + describe(fields));
    FieldReader reader(fields, path, entry.name, *this);
    entry.readFields(c, reader);
    // Must follow readFields(): keys become known by being read, and the other way round valid
    // ones would be reported.
    reader.finish();
    // Validation waits for finish(), since references by id are not bound yet. The entry and the
    // component are kept as plain pointers and must stay in place until then.
    checks_.push_back({&entry, &c, path});
}

void FileBuild::applyTransform(Transform& t, const Json& j, const std::string& path) {
    if (!reader_.checkObject(j, path, "a transform", {"position", "rotation", "scale"})) return;
    // Used for its value reading only. The allowed keys were given to checkObject() above, so
    // finish() is not called on this reader.
    FieldReader reader(j, path, "transform", *this);
    // A value that did not read is reported once, not checked again.
    auto readVec3 = [&](const Json& value, const std::string& at, Vec3& out, bool uniformAllowed) {
        // read() returns nothing, so success is judged by whether the error list grew.
        size_t before = session_.errors().size();
        // A single number stands for all three axes: a scale of 2 becomes {2, 2, 2}. Only scale
        // allows this.
        if (uniformAllowed && value.is_number()) {
            float uniform = 1;
            reader.read(value, uniform, at);
            out = {uniform, uniform, uniform};
        } else {
            reader.read(value, out, at);
        }
        return session_.errors().size() == before;
    };
    Vec3 v;
    if (const Json* p = reader.find("position")) {
        std::string at = jsonKey(path, "position");
        if (readVec3(*p, at, v, false)) {
            // Both limits are allowed, and only the first bad axis is reported. The position is
            // still set afterwards, but the error has already made the file fail.
            for (float c : {v.x, v.y, v.z})
                if (std::fabs(c) > MAX_COORDINATE) {
                    error(at, "each coordinate " + rangeMessage(c, -MAX_COORDINATE, MAX_COORDINATE));
                    break;
                }
            t.setLocalPosition(v);
        }
    }
    if (const Json* r = reader.find("rotation")) {
        // v may still hold the position read above. Without the reset, a rotation that does not
        // read would apply those coordinates as angles.
        v = {};
        reader.read(*r, v, jsonKey(path, "rotation"));
        t.setLocalEulerAngles(v);
    }
    if (const Json* s = reader.find("scale")) {
        std::string at = jsonKey(path, "scale");
        if (readVec3(*s, at, v, true)) {
            for (float c : {v.x, v.y, v.z})
                if (std::fabs(c) < MIN_SCALE || std::fabs(c) > MAX_SCALE) {
                    error(at, "the size on each axis (mirrored or not) " +
                                  rangeMessage(std::fabs(c), MIN_SCALE, MAX_SCALE));
                    break;
                }
            t.setLocalScale(v);
        }
    }
}

void FileBuild::applyOverrides(GameObject& root, const Json& overrides, const std::string& path,
                               const std::string& prefabPath) {
    if (!overrides.is_object())
        return error(path, "expected an object of \"[Child/Path:]Type\": {fields}, found " + describe(overrides));
    for (const auto& [key, fields] : overrides.items()) {
        std::string at = jsonKey(path, key);
        // Splits at the last colon, so child names may contain colons themselves. "Arm/Hand:Light"
        // gives the child path "Arm/Hand" and the type "Light"; a key without a colon, or with
        // nothing before it, means the root.
        size_t colon = key.rfind(':');
        std::string childPath = colon == std::string::npos ? "" : key.substr(0, colon);
        std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
        GameObject* target = childPath.empty() ? &root : findChild(root, childPath);
        if (!target) {
            error(at, "prefab \"" + prefabPath + "\" has no child \"" + childPath + "\"");
            continue;
        }
        const auto* entry = componentType(type, at);
        if (!entry) continue;
        Component* component = nullptr;
        for (const auto& owned : target->components()) {
            Component& c = *owned;
            // The exact type is compared, so a component of a derived class does not answer to its
            // base's name and the entry's readFields() gets the type it was registered for. With
            // several of one type, the first is taken.
            if (std::type_index(typeid(c)) == entry->type) {
                component = &c;
                break;
            }
        }
        if (!component) {
            error(at, (childPath.empty() ? "the root" : "\"" + childPath + "\"") + " of prefab \"" + prefabPath +
                          "\" has no " + type + " component");
            continue;
        }
        // Reads over the values the instance already has, so fields not named here keep them.
        readComponent(*entry, *component, fields, at);
    }
}

void FileBuild::addId(const Json& j, const std::string& path, GameObject& go, Component* component) {
    auto id = j.find("id");
    if (id == j.end()) return;
    std::string at = jsonKey(path, "id");
    // The string test must stay first, because get<std::string>() throws on other kinds of value.
    // '#' is refused because references are written as '#' plus the id and looked up without it.
    if (!id->is_string() || id->get<std::string>().empty() || id->get<std::string>().find('#') != std::string::npos)
        return error(at, "expected an id (a non-empty string without '#'), found " + describe(*id));
    std::string text = id->get<std::string>();
    // The first holder keeps the id. The message names the path of the object or component that
    // holds it.
    if (auto it = ids_.find(text); it != ids_.end())
        return error(at, "id \"" + text + "\" is already used at " + it->second.second);
    std::string description =
        component ? "the " + typeName(typeid(*component)) + " component #" + text + " on '" + go.name() + "'"
                  : "object '" + go.name() + "' (#" + text + ")";
    ids_[text] = {LocalTarget{&go, component, description}, path};
}

// Walks JSON that has not been checked, which is why each part's kind is tested before use and
// wrong kinds are passed over silently.
void FileBuild::skipIds(const Json& j) {
    if (!j.is_object()) return;
    if (auto id = j.find("id"); id != j.end() && id->is_string()) skippedIds_.insert(id->get<std::string>());
    for (const char* list : {"components", "children"})
        if (auto parts = j.find(list); parts != j.end() && parts->is_array())
            for (const Json& part : *parts) skipIds(part);
}

void FileBuild::finish() {
    for (auto& b : bindings_) {
        auto it = ids_.find(b.id);
        // The refused prefab has already made this file fail, so the field simply stays unbound
        // without a second message.
        if (it == ids_.end() && skippedIds_.contains(b.id)) continue;
        if (it == ids_.end()) {
            error(b.path, "dangling reference \"#" + b.id + "\": no object or component in this file has that id");
            continue;
        }
        if (std::string problem = b.bind(it->second.first); !problem.empty()) error(b.path, problem);
    }
    // Validators run only when every reference was bound and nothing else failed, so they do not
    // see half-read components. Errors they add count too, so failed() has its final answer only
    // after this method.
    if (failed()) return;
    for (const auto& check : checks_) {
        if (!check.entry->validate) continue;
        ValidationContext context(file_, check.path, session_.errors(), this);
        check.entry->validate(*check.component, context);
    }
}

}  // namespace engine::serial
