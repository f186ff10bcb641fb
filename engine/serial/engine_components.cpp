/*
 * Registers the engine's components under their content names, some with a check of the values
 * read from a file. The registry calls a check through the type-erased entry it builds, and the
 * check reports through the validation context without changing the component. Range checks run
 * one after another, so one component can yield several errors at once.
 */
#include "engine/serial/engine_components.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "engine/render/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/button_handlers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/elements.h"

namespace engine::serial {

namespace {

// Sizes from a grain to a landscape; mass and times likewise generous, but
// finite and above nothing where nothing would divide or never end.
constexpr double MAX_SIZE = 1000, MIN_SIZE = 0.001;

// Both ends are allowed; a mass of 0 is reported as "must be from 0.001 to 1e+06, found 0".
void checkRigidbody(const Rigidbody& body, ValidationContext& v) { v.inRange("mass", body.mass, 0.001, 1e6); }

// A negative size turns the shape inside out for the physics world; a
// sphere or capsule of no radius meets nothing.
void checkSphere(const SphereCollider& sphere, ValidationContext& v) {
    v.inRange("radius", sphere.radius, MIN_SIZE, MAX_SIZE);
}

void checkBox(const BoxCollider& box, ValidationContext& v) {
    // Stops at the first bad side, so a box yields one error: size (1, -2, 3) gives "each side
    // must be from 0 to 1000, found -2". A side of 0 passes, unlike a radius.
    for (float side : {box.size.x, box.size.y, box.size.z})
        if (side < 0 || side > MAX_SIZE) return v.fieldError("size", "each side " + rangeMessage(side, 0, MAX_SIZE));
}

void checkCapsule(const CapsuleCollider& capsule, ValidationContext& v) {
    // The direction is an axis index; a bad one does not keep the radius and height from being
    // checked.
    if (capsule.direction < 0 || capsule.direction > 2) v.fieldError("direction", "direction is 0 (x), 1 (y) or 2 (z)");
    v.inRange("radius", capsule.radius, MIN_SIZE, MAX_SIZE);
    v.inRange("height", capsule.height, 0, MAX_SIZE);
}

void checkCamera(const Camera& camera, ValidationContext& v) {
    v.inRange("fieldOfView", camera.fieldOfView, 1, 179);
    // The rule ties two fields together, so the error names neither alone. Equal planes, such as
    // 0.1 and 0.1, are refused.
    if (camera.nearClip <= 0 || camera.farClip <= camera.nearClip || camera.farClip > 1e6)
        v.error("the clip planes need 0 < nearClip < farClip <= 1e+06");
}

// Every particle of a burst is allocated when it plays.
void checkParticles(const ParticleSystem& particles, ValidationContext& v) {
    v.inRange("count", particles.count, 0, 1000);
    v.inRange("duration", particles.duration, 0.01, 60);
    v.inRange("speed", particles.speed, 0, 1000);
    v.inRange("size", particles.size, 0, MAX_SIZE);
    // Either sign passes here, unlike the other particle ranges.
    v.inRange("gravity", particles.gravity, -1000, 1000);
}

void checkTrail(const TrailRenderer& trail, ValidationContext& v) {
    v.inRange("time", trail.time, 0, 60);
    v.inRange("width", trail.width, 0, MAX_SIZE);
}

void checkAudioSource(const AudioSource& source, ValidationContext& v) { v.inRange("volume", source.volume, 0, 1); }

// A button names its handler by text; the name must be one the game knows.
void checkButton(const Button& button, ValidationContext& v) {
    // A button without a handler is valid, with or without a target.
    if (button.handler.empty()) return;
    const Component* target = button.target.get();
    if (!target) {
        v.fieldError("target", "a button with a handler needs a target");
        return;
    }
    // The lookup uses the target's own type name, so a handler known for one component type may be
    // refused for another.
    if (!ButtonHandlers::has(target->typeName(), button.handler))
        v.fieldError("handler", std::string("no handler \"") + button.handler + "\" for " + target->typeName());
}

}  // namespace

// Run this once per registry, since a name or type added twice throws. A type added without a
// check has an empty validate function. The names are those content files use, so renaming one
// breaks the files that mention it.
void registerEngineComponents(ComponentRegistry& r) {
    r.add<MeshRenderer>("MeshRenderer");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<TrailRenderer>("TrailRenderer", checkTrail);
    r.add<Camera>("Camera", checkCamera);
    r.add<ParticleSystem>("ParticleSystem", checkParticles);
    r.add<Rigidbody>("Rigidbody", checkRigidbody);
    r.add<SphereCollider>("SphereCollider", checkSphere);
    r.add<BoxCollider>("BoxCollider", checkBox);
    r.add<CapsuleCollider>("CapsuleCollider", checkCapsule);
    r.add<Animator>("Animator");
    r.add<AudioSource>("AudioSource", checkAudioSource);
    r.add<RectTransform>("RectTransform");
    r.add<LandscapeRect>("LandscapeRect");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<CanvasGroup>("CanvasGroup");
    r.add<Canvas>("Canvas");
    r.add<Button>("Button", checkButton);
    r.add<DirectionalLight>("DirectionalLight");
    r.add<WorldText>("WorldText");
}

}  // namespace engine::serial
