// A content directory in a fresh temporary folder, and the registries the
// tests load with: the engine's types plus a few test components.
#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/serial/asset_loaders.h"
#include "engine/serial/component_registry.h"
#include "engine/serial/content_dir.h"
#include "engine/serial/content_loader.h"

namespace serial_test {

inline int awakeCalls = 0;
inline int enableCalls = 0;

// Every kind of field the loader reads, and a lifecycle counter.
class Mover : public engine::Behaviour {
    ENGINE_COMPONENT(Mover)
public:
    float speed = 1;
    int lives = 3;
    std::string label;
    engine::Vec3 direction;
    engine::Color tint;
    engine::MeshShape shape = engine::MeshShape::Sphere;
    std::optional<float> limit;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<engine::Rigidbody> body;
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    engine::SoundClipPtr sound;
    template <class V>
    void fields(V& v) {
        v("speed", speed);
        v("lives", lives);
        v("label", label);
        v("direction", direction);
        v("tint", tint);
        v("shape", shape);
        v("limit", limit);
        v("target", target);
        v("anchor", anchor);
        v("body", body);
        v("waypoints", waypoints);
        v("sound", sound);
    }
    // Whether the loaded scene was complete when this woke up.
    bool targetAliveAtAwake = false;
    void awake() override {
        ++awakeCalls;
        targetAliveAtAwake = target.alive();
    }
    void onEnable() override { ++enableCalls; }
};

// A game rule checked after load.
class Wave : public engine::Behaviour {
    ENGINE_COMPONENT(Wave)
public:
    std::vector<engine::Ref<engine::GameObject>> enemies;
    template <class V>
    void fields(V& v) {
        v("enemies", enemies);
    }
};

engine::serial::ComponentRegistry& registry();
engine::serial::AssetLoaders& loaders();

class TempContent {
public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Writes `text` to content file `name` ("scenes/A.json").
    void write(const std::string& name, const std::string& text) const;
    // Copies a file of the repository's content/ folder.
    void copyFromRepo(const std::string& name) const;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// A content folder of the test's own, a loader on it and a scene to load
// into: load() writes the text as scene file "scenes/S" and loads it.
struct SceneLoading {
    engine::serial::LoadResult load(const std::string& text) {
        content.write("scenes/S.json", text);
        return loader.loadScene(scene, "scenes/S");
    }
    TempContent content;
    engine::serial::ContentDir dir{content.root()};
    engine::serial::ContentLoader loader{dir, registry(), loaders()};
    engine::Scene scene;
};

// All error messages of `errors`, one a line, for failure output.
std::string dump(const engine::ContentErrors& errors);

}  // namespace serial_test
