/*
 * Loads scene texts through SceneLoading and checks the objects, fields and references that come
 * out, and which components start. Each test has its own folder, loader and scene. The awake and
 * enable counters are shared by the whole program instead, so they are set to zero before each
 * test.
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

class Loading : public ::testing::Test, public SceneLoading {
protected:
    void SetUp() override {
        awakeCalls = 0;
        enableCalls = 0;
    }
};

TEST_F(Loading, BuildsObjectsWithTransformsFieldsAndReferences) {
    auto result = load(R"({"objects": [
        {"name": "Stage", "id": "stage", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
         "components": [{"type": "Rigidbody", "id": "body", "fields": {"mass": 4, "constraints": "FreezeRotation"}}],
         "children": [{"name": "Spot", "id": "spot", "transform": {"scale": [1, 2, 3]}}]},
        {"name": "Runner", "active": true, "components": [{"type": "Mover", "fields": {
            "speed": 2.5, "lives": 7, "label": "run", "direction": [0, 0, 1], "tint": [1, 0, 0], "shape": 1,
            "limit": 9, "target": "#later", "anchor": "#spot", "body": "#stage", "waypoints": ["#stage", "#spot"]}}]},
        {"name": "Later", "id": "later", "active": false}
    ]})");
    ASSERT_TRUE(result.ok()) << dump(result.errors);
    // Only top-level objects are listed: Spot is a child of Stage, so four objects give three
    // entries.
    ASSERT_EQ(result.objects.size(), 3u);
    GameObject* stage = scene.find("Stage");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(stage->transform().localEulerAngles().y, 90, 1e-3);
    // A single number scales all three axes, so 2 becomes (2, 2, 2).
    EXPECT_EQ(stage->transform().localScale(), (Vec3{2, 2, 2}));
    auto* body = stage->getComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->mass, 4);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);
    GameObject* spot = scene.find("Spot");
    EXPECT_EQ(spot->transform().localScale(), (Vec3{1, 2, 3}));

    auto* mover = scene.find("Runner")->getComponent<Mover>();
    ASSERT_TRUE(mover);
    EXPECT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->lives, 7);
    EXPECT_EQ(mover->label, "run");
    EXPECT_EQ(mover->direction, (Vec3{0, 0, 1}));
    // Three numbers are enough for a colour; alpha then becomes 1.
    EXPECT_EQ(mover->tint, (Color{1, 0, 0, 1}));
    // An enum can be given by number as well as by name, and 1 is Box.
    EXPECT_EQ(mover->shape, MeshShape::Box);
    EXPECT_EQ(mover->limit, 9.0f);
    // Later stands after Runner in the file, so a reference may point forward.
    EXPECT_EQ(mover->target.get(), scene.find("Later"));
    EXPECT_EQ(mover->anchor.get(), &spot->transform());
    // "#stage" names an object, and the reference finds the Rigidbody on it.
    EXPECT_EQ(mover->body.get(), body);
    ASSERT_EQ(mover->waypoints.size(), 2u);
    EXPECT_EQ(mover->waypoints[1].get(), spot);
    EXPECT_FALSE(scene.find("Later")->activeSelf());
}

TEST_F(Loading, ObjectsBecomeRootsAndAwakeOnlyOnceAllAreInPlace) {
    auto result = load(R"({"objects": [
        {"name": "First", "components": [{"type": "Mover", "fields": {"target": "#second"}}]},
        {"name": "Second", "id": "second", "components": [{"type": "Mover"}]},
        {"name": "Sleeping", "active": false, "components": [{"type": "Mover"}]}
    ]})");
    ASSERT_TRUE(result.ok()) << dump(result.errors);
    // Two of three: Sleeping is inactive, so its Mover neither wakes nor is enabled.
    EXPECT_EQ(awakeCalls, 2);
    EXPECT_EQ(enableCalls, 2);
    // First comes before its target in the file, so this holds only if Second existed before First
    // woke.
    EXPECT_TRUE(scene.find("First")->getComponent<Mover>()->targetAliveAtAwake);
    std::vector<std::string> roots;
    for (Transform* r : scene.roots()) roots.push_back(r->gameObject().name());
    EXPECT_EQ(roots, (std::vector<std::string>{"First", "Second", "Sleeping"}));
    EXPECT_EQ(scene.objectCount(), 3u);
    EXPECT_TRUE(scene.find("First")->activeInHierarchy());
}

TEST_F(Loading, DisabledComponentStaysDisabled) {
    auto result = load(R"({"objects": [{"name": "A", "components": [{"type": "Mover", "enabled": false}]}]})");
    ASSERT_TRUE(result.ok()) << dump(result.errors);
    EXPECT_FALSE(scene.find("A")->getComponent<Mover>()->enabled());
    EXPECT_EQ(enableCalls, 0);
}

TEST_F(Loading, FileWithAnyErrorStartsNothingAndReportsEveryError) {
    // Stands for what the scene held before. It must survive the failed load, which is why one
    // object is expected below and not zero.
    scene.createGameObject("AlreadyThere");
    auto result = load(R"({"objects": [
        {"name": "Good", "components": [{"type": "Mover"}], "children": [{"name": "Child", "components": [{"type": "Mover"}]}]},
        {"name": "Bad", "components": [{"type": "Mover", "fields": {"speed": "x", "target": "#none"}}]}
    ]})");
    // The wrong type and the dangling reference sit in the same component, and both are reported
    // by one load.
    EXPECT_EQ(result.errors.size(), 2u) << dump(result.errors);
    EXPECT_EQ(awakeCalls, 0);
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(scene.find("Good"), nullptr);
}

TEST_F(Loading, MissingSceneFileIsAnError) {
    auto result = loader.loadScene(scene, "scenes/Nowhere");
    ASSERT_EQ(result.errors.size(), 1u);
    // A missing file has no JSON path, so the text has two parts, file and message.
    EXPECT_EQ(result.errors[0].toString(), "scenes/Nowhere.json: missing scene file \"scenes/Nowhere.json\"");
}

}  // namespace
