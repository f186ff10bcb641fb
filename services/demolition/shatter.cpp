/*
 * Replaces an object with physics-driven pieces. shatter() sizes a cubic grid for the fragment
 * count, picks a cell for each fragment and maps the cell's centre from the object's local space
 * into the world. Each piece takes its look from the original and gets a FragmentFade, which later
 * removes it. The original is switched off, not destroyed.
 */
#include "services/demolition/shatter.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "services/demolition/fragment_fade.h"

namespace services {

namespace {

// Splits a cell number into x, y and z, x running fastest, and returns the cell's centre in a unit
// cube around the origin. With k = 2, cell 5 is (1, 0, 1) and its centre (0.25, -0.25, 0.25).
engine::Vec3 cellCentre(int64_t cell, int64_t k) {
    auto at = [k](int64_t i) { return (static_cast<float>(i) + 0.5f) / static_cast<float>(k) - 0.5f; };
    return {at(cell % k), at((cell / k) % k), at(cell / (k * k))};
}

// Everything the object shows goes, its shadow and marks included: the
// fragments stand for it now.
void switchOff(engine::GameObject& target) {
    for (auto* r : target.getComponentsInChildren<engine::MeshRenderer>()) r->setEnabled(false);
    for (auto* c : target.getComponents<engine::Collider>()) c->setEnabled(false);
}

}  // namespace

// Counting up in whole numbers avoids the rounding of a cube root: 8 gives 2, 9 gives 3. A count
// of 1 or less gives 1.
int fragmentGridSide(int count) {
    int64_t k = 1;
    while (k * k * k < count) ++k;
    return static_cast<int>(k);
}

// In 64 bits: index times cells passes int's range long before a count does.
int64_t fragmentCell(int index, int count) {
    // For 10 fragments k is 3, so fragment 1 takes cell 27 / 10 = 2 and fragment 9 takes 243 / 10
    // = 24. As k³ is at least `count`, no two fragments share a cell. `count` must not be 0, which
    // shatter() ensures by raising it to at least 1.
    const int64_t k = fragmentGridSide(count);
    return int64_t{index} * (k * k * k) / count;
}

std::vector<engine::GameObject*> shatter(engine::GameObject& target, const ShatterSettings& settings) {
    auto* original = target.getComponent<engine::MeshRenderer>();
    if (!original) {
        engine::Log::warning("Demolition: " + target.name() + " has no mesh to break");
        switchOff(target);
        return {};
    }
    const engine::Transform& from = target.transform();
    engine::Vec3 centre = from.position();
    int count = std::max(settings.fragmentCount, 1);
    int k = fragmentGridSide(count);
    engine::MeshShape shape =
        original->mesh == engine::MeshShape::Sphere ? engine::MeshShape::Sphere : engine::MeshShape::Box;
    std::vector<engine::GameObject*> fragments;
    for (int i = 0; i < count; ++i) {
        engine::Vec3 position = from.transformPoint(cellCentre(fragmentCell(i, count), k));
        engine::GameObject& piece = target.scene().createGameObject(target.name() + " fragment");
        piece.transform().setPosition(position);
        piece.transform().setRotation(from.rotation());
        // One k-th of the object's world scale on each axis makes a piece the size of its grid
        // cell.
        piece.transform().setLocalScale(from.lossyScale() / static_cast<float>(k));

        auto& renderer = piece.addComponent<engine::MeshRenderer>();
        renderer.mesh = shape;
        renderer.castShadows = original->castShadows;
        renderer.sharedMaterials = original->sharedMaterials;
        renderer.materials();  // own copies, so fading one fragment touches no other

        piece.addComponent<engine::BoxCollider>();
        auto& body = piece.addComponent<engine::Rigidbody>();
        // The masses add up to 1 whatever the count, so more fragments means lighter ones.
        body.setMass(1.0f / static_cast<float>(count));
        // A lone fragment sits on the centre; it goes up.
        engine::Vec3 away = (position - centre).normalized();
        body.setVelocity((away == engine::Vec3::zero() ? engine::Vec3::up() : away) * settings.pushSpeed);

        piece.addComponent<FragmentFade>().lifetime = settings.lifetime;
        fragments.push_back(&piece);
    }
    switchOff(target);
    return fragments;
}

}  // namespace services
