// A scene with a physics world and helpers to build bodies in it.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

using namespace engine;

// Static stands for an object with a collider but no Rigidbody at all; the other two differ in the
// isKinematic flag.
enum class Motion { Static, Kinematic, Dynamic };

// Notes every trigger-enter its object receives as "self<-other".
class EnterLog : public Behaviour, public TriggerListener {
    ENGINE_COMPONENT(EnterLog)
public:
    // Set by listen() once the component exists, and not owned. While it is null the contacts go
    // unrecorded.
    std::vector<std::string>* journal = nullptr;
    void onTriggerEnter(Collider& other) override {
        if (journal) journal->push_back(gameObject().name() + "<-" + other.gameObject().name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        // The clock is shared by the whole program, so it is set back before each test; otherwise
        // times would run on from the one before.
        Time::reset();
        scene.addSystem(world);
    }

    GameObject& ball(const std::string& name, Vec3 position, Motion motion, bool trigger, float radius = 0.5f) {
        GameObject& go = scene.createGameObject(name);
        go.transform().setPosition(position);
        addBody(go, motion);
        auto& sphere = go.addComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        return go;
    }

    GameObject& box(const std::string& name, Vec3 position, Vec3 size, Motion motion, bool trigger = false) {
        GameObject& go = scene.createGameObject(name);
        go.transform().setPosition(position);
        addBody(go, motion);
        auto& b = go.addComponent<BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        return go;
    }

    // One unit thick with its centre at -0.5, so its top face lies at height 0 and a ball of
    // radius 0.5 rests on it at y = 0.5.
    GameObject& ground() { return box("ground", {0, -0.5f, 0}, {20, 1, 20}, Motion::Static); }

    // Contacts from before this call are not recorded, so an object has to be given its log before
    // the frame in which it should meet another. All logs write to one journal, which keeps the
    // order across objects.
    EnterLog& listen(GameObject& go) {
        auto& log = go.addComponent<EnterLog>();
        log.journal = &enters;
        return log;
    }

    // Each frame lasts one fixed time step, so a test can count physics steps in frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.step(Time::fixedDeltaTime());
    }

    // The swap hands over the entries and leaves the journal empty, so no contact is returned
    // twice.
    std::vector<std::string> takeEnters() {
        std::vector<std::string> out;
        out.swap(enters);
        return out;
    }

    PhysicsWorld world;  // outlives the scene that lists it as a system
    Scene scene;
    std::vector<std::string> enters;

private:
    static void addBody(GameObject& go, Motion motion) {
        // A static object gets its collider alone, which is what tells it apart from a kinematic
        // one.
        if (motion == Motion::Static) return;
        go.addComponent<Rigidbody>().isKinematic = motion == Motion::Kinematic;
    }
};

}  // namespace physics_test
