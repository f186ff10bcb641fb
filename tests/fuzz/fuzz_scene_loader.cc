// Feeds arbitrary bytes to the scene loader as scenes/Fuzz.json, with every
// component type of the game registered, in front of the game's own content
// folder (so its levels, prefabs and assets can be named) and a few
// in-memory files: a prefab with internal references and a material, so that
// instances, overrides and assets are reached too. Whatever the bytes,
// loading must report errors or build the scene, and the built scene must
// run a frame, without a crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/serial/content_loader.h"
#include "src/game/registration.h"

using namespace engine::serial;

namespace {

// Reaches every kind of reference binding: objects, transforms, components
// by id, lists, and prefab paths.
class Link : public engine::Component {
    ENGINE_COMPONENT(Link)
public:
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<engine::Rigidbody> body;
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::optional<int> count;
    template <class V>
    void fields(V& v) {
        v("object", object);
        v("anchor", anchor);
        v("body", body);
        v("colliders", colliders);
        v("count", count);
    }
};

struct Fixture {
    ComponentRegistry components;
    AssetLoaders assets;
    ContentDir dir{POPSHOT_SOURCE_DIR "/content"};
    Fixture() {
        popshot::registerContentTypes(components, assets);
        components.add<Link>("Link");
        dir.addFile("materials/fuzz/Red.json", R"({"color": [1, 0, 0, 1], "transparent": false})");
        dir.addFile("prefabs/fuzz/Ball.json", R"({"objects": [{"name": "Ball", "id": "ball",
            "components": [{"type": "SphereCollider", "id": "col", "fields": {"radius": 0.5}},
                           {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "materials": ["materials/fuzz/Red"]}}],
            "children": [{"name": "Head", "children": [{"name": "Face",
                "components": [{"type": "Rigidbody", "fields": {"mass": 2, "constraints": "FreezeAll"}}]}]}]}]})");
        dir.addFile("prefabs/fuzz/Pair.json", R"({"objects": [{"name": "Pair", "children": [
            {"prefab": "prefabs/fuzz/Ball", "name": "L"}, {"prefab": "prefabs/fuzz/Ball", "name": "R"}]}]})");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    fixture.dir.addFile("scenes/Fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    ContentLoader loader(fixture.dir, fixture.components, fixture.assets);
    engine::Scene scene;
    auto result = loader.loadScene(scene, "scenes/Fuzz");
    for (const auto& e : result.errors) (void)e.toString();
    scene.step(0.02f);
    return 0;
}
