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

void checkRigidbody(const Rigidbody& body, ValidationContext& v) {
    if (body.mass <= 0) v.fieldError("mass", "mass must be greater than 0");
}

// A negative size turns the shape inside out for the physics world.
void checkSphere(const SphereCollider& sphere, ValidationContext& v) {
    if (sphere.radius < 0) v.fieldError("radius", "must not be negative");
}

void checkBox(const BoxCollider& box, ValidationContext& v) {
    if (box.size.x < 0 || box.size.y < 0 || box.size.z < 0) v.fieldError("size", "no side may be negative");
}

void checkCapsule(const CapsuleCollider& capsule, ValidationContext& v) {
    if (capsule.direction < 0 || capsule.direction > 2) v.fieldError("direction", "direction is 0 (x), 1 (y) or 2 (z)");
    if (capsule.radius < 0) v.fieldError("radius", "must not be negative");
    if (capsule.height < 0) v.fieldError("height", "must not be negative");
}

void checkCamera(const Camera& camera, ValidationContext& v) {
    if (camera.nearClip <= 0 || camera.farClip <= camera.nearClip)
        v.error("the clip planes need 0 < nearClip < farClip");
}

// A button names its handler by text; the name must be one the game knows.
void checkButton(const Button& button, ValidationContext& v) {
    if (button.handler.empty()) return;
    const Component* target = button.target.get();
    if (!target) {
        v.fieldError("target", "a button with a handler needs a target");
        return;
    }
    if (!ButtonHandlers::has(target->typeName(), button.handler))
        v.fieldError("handler", std::string("no handler \"") + button.handler + "\" for " + target->typeName());
}

}  // namespace

void registerEngineComponents(ComponentRegistry& r) {
    r.add<MeshRenderer>("MeshRenderer");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<TrailRenderer>("TrailRenderer");
    r.add<Camera>("Camera", checkCamera);
    r.add<ParticleSystem>("ParticleSystem");
    r.add<Rigidbody>("Rigidbody", checkRigidbody);
    r.add<SphereCollider>("SphereCollider", checkSphere);
    r.add<BoxCollider>("BoxCollider", checkBox);
    r.add<CapsuleCollider>("CapsuleCollider", checkCapsule);
    r.add<Animator>("Animator");
    r.add<AudioSource>("AudioSource");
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
