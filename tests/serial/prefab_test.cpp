/*
 * Loads scenes built from a ball prefab and checks what each copy owns and what stays shared.
 * SetUp writes one material and one prefab to the content folder; a test then loads scene text or
 * asks the loader for the template, and walks the object tree to the nested Mover or the
 * renderers. References are the main thread: a Mover inside a copy must lead to the root of that
 * copy, while the template's own keeps leading to the template.
 */
#include <gtest/gtest.h>
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "tests/serial/content_fixture.h"

using namespace engine;
using namespace engine::serial;
using namespace serial_test;

namespace {

// A ball with a face whose Mover points back at the ball.
const char* ballPrefab = R"({"objects": [{"name": "Ball", "id": "ball", "transform": {"scale": 0.5},
    "components": [{"type": "SphereCollider", "fields": {"radius": 0.5}},
                   {"type": "MeshRenderer", "fields": {"materials": ["materials/Red"]}}],
    "children": [{"name": "Head", "children": [{"name": "Face",
        "components": [{"type": "Mover", "fields": {"speed": 2, "target": "#ball", "label": "face"}}]}]}]}]})";

class Prefabs : public ::testing::Test, public SceneLoading {
protected:
    // The counter lives outside the fixture, so without this reset the awakes of an earlier test
    // would be counted in the next one.
    void SetUp() override {
        awakeCalls = 0;
        content.write("materials/Red.json", R"({"color": [1, 0, 0, 1]})");
        content.write("prefabs/Ball.json", ballPrefab);
    }
};

TEST_F(Prefabs, InstancesTakeOverridesExtraPartsAndTheirOwnInternalReferences) {
    // An override key without a path means a component on the root; "Head/Face:Mover" walks child
    // names first. "#rb" is an id the instance declares for its added Rigidbody, so ids from
    // outside the prefab must be known when the overrides on its inner parts are resolved.
    auto result = load(R"({"objects": [
        {"prefab": "prefabs/Ball", "name": "Left", "id": "left", "transform": {"position": [-1, 0, 0]},
         "overrides": {"SphereCollider": {"radius": 0.8}, "Head/Face:Mover": {"speed": 5, "body": "#rb"}},
         "components": [{"type": "Rigidbody", "id": "rb", "fields": {"mass": 3}}],
         "children": [{"name": "Hat"}]},
        {"prefab": "prefabs/Ball", "active": false}
    ]})");
    ASSERT_TRUE(result.ok()) << dump(result.errors);
    GameObject* left = scene.find("Left");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->transform().localPosition(), (Vec3{-1, 0, 0}));
    EXPECT_EQ(left->transform().localScale(), (Vec3{0.5f, 0.5f, 0.5f}));  // kept from the prefab
    EXPECT_EQ(left->getComponent<SphereCollider>()->radius, 0.8f);
    ASSERT_EQ(left->transform().childCount(), 2);
    EXPECT_EQ(left->transform().child(1)->gameObject().name(), "Hat");
    // The prefab's Head stays child 0 and the added Hat follows as child 1, so added children do
    // not shift paths into the prefab.
    Mover* face = left->transform().child(0)->child(0)->gameObject().getComponent<Mover>();
    EXPECT_EQ(face->speed, 5);
    EXPECT_EQ(face->label, "face");  // not overridden
    EXPECT_EQ(face->target.get(), left);
    EXPECT_EQ(face->body.get(), left->getComponent<Rigidbody>());
    EXPECT_EQ(awakeCalls, 1);  // the second instance is inactive

    // This instance has no overrides, so it must show 0.5 and 2 rather than the 0.8 and 5 given to
    // Left: overrides may change only their own copy, not the template.
    GameObject* plain = result.objects[1].get();
    EXPECT_EQ(plain->name(), "Ball");
    EXPECT_EQ(plain->getComponent<SphereCollider>()->radius, 0.5f);
    EXPECT_EQ(plain->transform().child(0)->child(0)->gameObject().getComponent<Mover>()->speed, 2);
}

TEST_F(Prefabs, TemplateIsLoadedOnceAndInstantiateRemapsItsReferences) {
    auto first = loader.loadPrefab(scene, "prefabs/Ball");
    ASSERT_TRUE(first.ok()) << dump(first.errors);
    GameObject* original = first.objects[0].get();
    EXPECT_TRUE(original->transform().isChildOf(scene.templateRoot()));
    // A second load hands back the same object, so changing a loaded template changes it for
    // whoever asks next.
    EXPECT_EQ(loader.loadPrefab(scene, "prefabs/Ball").objects[0].get(), original);
    EXPECT_EQ(awakeCalls, 0);

    GameObject& copy = scene.instantiate(*original);
    Mover* face = copy.transform().child(0)->child(0)->gameObject().getComponent<Mover>();
    // The template's target held the template's root; copying it unchanged would leave the new
    // Face following the wrong ball.
    EXPECT_EQ(face->target.get(), &copy);
    EXPECT_EQ(awakeCalls, 1);
    // The template keeps pointing at itself.
    EXPECT_EQ(original->transform().child(0)->child(0)->gameObject().getComponent<Mover>()->target.get(), original);
}

TEST_F(Prefabs, PrefabPathInAReferenceFieldNamesTheTemplate) {
    // Without a leading "#" the text is a content path, not an id in the same file.
    auto result = load(
        R"({"objects": [{"name": "Gun", "components": [{"type": "Mover", "fields": {"target": "prefabs/Ball"}}]}]})");
    ASSERT_TRUE(result.ok()) << dump(result.errors);
    GameObject* ball = scene.find("Gun")->getComponent<Mover>()->target.get();
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball, loader.cachedTemplate(scene, "prefabs/Ball"));
    EXPECT_TRUE(ball->transform().isChildOf(scene.templateRoot()));
    // The prefab text does not switch the ball off; the template is inactive through its place
    // under the template root.
    EXPECT_FALSE(ball->activeInHierarchy());
}

TEST_F(Prefabs, FailedSceneTakesItsNewTemplatesWithIt) {
    // The ball is valid and comes first, so its template is wanted before the unknown type "Nope"
    // fails the load. A template kept in the cache would outlive the scene that asked for it.
    auto result =
        load(R"({"objects": [{"prefab": "prefabs/Ball"}, {"name": "Bad", "components": [{"type": "Nope"}]}]})");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(loader.cachedTemplate(scene, "prefabs/Ball"), nullptr);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(Prefabs, SharedMaterialChangedThroughOneRendererIsSeenByAnother) {
    auto result = load(R"({"objects": [{"prefab": "prefabs/Ball", "name": "A"},
        {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"materials": ["materials/Red"]}}]}]})");
    ASSERT_TRUE(result.ok()) << dump(result.errors);
    auto* a = scene.find("A")->getComponent<MeshRenderer>();
    auto* b = scene.find("B")->getComponent<MeshRenderer>();
    ASSERT_TRUE(a->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial()->name, "Red");
    // A gets its material through the prefab and B names it directly, yet both hold one Material,
    // so writing to it recolours every user.
    a->sharedMaterial()->color = Color{0, 0, 1, 1};
    EXPECT_EQ(b->sharedMaterial()->color, (Color{0, 0, 1, 1}));
    ContentErrors errors;
    EXPECT_EQ(loader.loadAsset<Material>("materials/Red", errors), b->sharedMaterial());
}

}  // namespace
