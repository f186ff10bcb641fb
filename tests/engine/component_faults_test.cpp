// A component whose lifecycle call throws: the error is logged once with its
// object's name, and the frame goes on with the other components.
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {
// GoogleTest finds this through the argument's namespace, so it has to sit in engine beside
// ComponentCall. A failed comparison of call lists then prints names.
void PrintTo(ComponentCall call, std::ostream* out) { *out << componentCallName(call); }
}  // namespace engine

using namespace engine;

namespace {

// Throws from one kind of call; notes every call it receives.
class Faulty : public Behaviour {
    ENGINE_COMPONENT(Faulty)
public:
    // Empty compares unequal to any call, so a component left without one does not throw.
    std::optional<ComponentCall> failing;
    // Owned by the test, and may be null. It must outlive the component's last call, because
    // onDestroy is noted here too.
    std::vector<ComponentCall>* received = nullptr;

    void awake() override { take(ComponentCall::Awake); }
    void onEnable() override { take(ComponentCall::OnEnable); }
    void onStart() override { take(ComponentCall::OnStart); }
    void fixedUpdate() override { take(ComponentCall::FixedUpdate); }
    void update() override { take(ComponentCall::Update); }
    void lateUpdate() override { take(ComponentCall::LateUpdate); }
    void onDisable() override { take(ComponentCall::OnDisable); }
    void onDestroy() override { take(ComponentCall::OnDestroy); }

private:
    // Notes the call before throwing, so a failed call still counts as received and a faulty
    // component's list can be compared with a sound one's.
    void take(ComponentCall call) {
        if (received) received->push_back(call);
        if (call == failing) throw std::runtime_error("out of tweens");
    }
};

// Every call a sound component gets, in order.
std::vector<ComponentCall> fullLife(int frames) {
    // With 3 frames the list holds 3 opening calls, 3 * 3 frame calls and 2 closing ones, 14 in
    // all.
    std::vector<ComponentCall> calls{ComponentCall::Awake, ComponentCall::OnEnable, ComponentCall::OnStart};
    for (int i = 0; i < frames; ++i)
        calls.insert(calls.end(), {ComponentCall::FixedUpdate, ComponentCall::Update, ComponentCall::LateUpdate});
    calls.insert(calls.end(), {ComponentCall::OnDisable, ComponentCall::OnDestroy});
    return calls;
}

class ComponentFaults : public ::testing::TestWithParam<ComponentCall> {
protected:
    void SetUp() override { Time::reset(); }
    Scene scene;
    LogCapture log;
};

TEST_P(ComponentFaults, AreLoggedOncePerComponentAndTheFrameGoesOn) {
    ComponentCall failing = GetParam();
    const std::array<const char*, 3> names{"Hero", "Villain", "Bystander"};
    std::array<std::vector<ComponentCall>, 3> received;
    for (size_t i = 0; i < names.size(); ++i) {
        GameObject& go = scene.createGameObject(names[i]);
        // On an active object addComponent would run awake and onEnable at once, before received
        // and failing are set.
        go.setActive(false);
        Faulty& f = go.addComponent<Faulty>();
        f.received = &received[i];
        // The bystander, last in every pass, fails at nothing.
        if (i < 2) f.failing = failing;
        go.setActive(true);
    }
    const int frames = 3;
    // A frame as long as one physics step brings one fixedUpdate with it, which is what fullLife
    // counts on.
    for (int i = 0; i < frames; ++i) scene.step(Time::fixedDeltaTime());
    for (Transform* root : std::vector<Transform*>(scene.roots())) root->gameObject().destroy();
    // Runs onDisable and onDestroy here, while the received lists still exist; they go out of
    // scope before the fixture's scene does.
    scene.flushDestroyed();

    // The faulty components must show the full list as well: a throw neither disables them nor
    // ends their later calls.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(received[i], fullLife(frames)) << names[i];
    // A failing update throws 2 * 3 = 6 times over the frames, yet only the first throw of each
    // component is logged. The test stops on a mismatch because the entries are indexed next.
    ASSERT_EQ(log.count(LogLevel::Error), 2);
    std::string call = componentCallName(failing);
    EXPECT_EQ(log.entries()[0].text, "Faulty." + call + "() on Hero failed: out of tweens");
    EXPECT_EQ(log.entries()[1].text, "Faulty." + call + "() on Villain failed: out of tweens");
}

INSTANTIATE_TEST_SUITE_P(EveryLifecycleCall, ComponentFaults,
                         ::testing::Values(ComponentCall::Awake, ComponentCall::OnEnable, ComponentCall::OnStart,
                                           ComponentCall::FixedUpdate, ComponentCall::Update, ComponentCall::LateUpdate,
                                           ComponentCall::OnDisable, ComponentCall::OnDestroy),
                         [](const auto& info) { return std::string(componentCallName(info.param)); });

TEST(ComponentFaultsTest, EnablingByHandIsGuardedToo) {
    Scene scene;
    LogCapture log;
    Faulty& f = scene.createGameObject("Hero").addComponent<Faulty>();
    f.failing = ComponentCall::OnDisable;
    // Reaches onDisable directly, with no frame running. awake and onEnable have already gone
    // through, since failing was still empty then.
    f.setEnabled(false);
    // The throw does not undo the change: the component ends up disabled.
    EXPECT_FALSE(f.enabled());
    EXPECT_EQ(log.count(LogLevel::Error, "Faulty.onDisable() on Hero failed: out of tweens"), 1);
}

}  // namespace
