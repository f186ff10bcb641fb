/*
 * Ties a controller's tracks to the child transforms they name, and poses those parts. bind()
 * records each part's rest position, rotation and scale; writePose() lays the sampled tracks over
 * that rest pose, so offsets don't pile up from frame to frame. While enabled, an animator is in
 * the registry, where the animation system finds it.
 */
#include "engine/anim/animator.h"
#include <algorithm>
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Goes down one child per path segment: "a/b" is the child b of the root's child a. The first
// child of a name wins, and a missing one gives null. An empty path looks for a child with an
// empty name; it doesn't mean the root.
Transform* findPart(Transform& root, const std::string& path) {
    Transform* at = &root;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        std::string name = path.substr(start, end - start);
        const auto& children = at->children();
        auto it = std::find_if(children.begin(), children.end(),
                               [&](Transform* c) { return c->gameObject().name() == name; });
        at = it == children.end() ? nullptr : *it;
        start = end + 1;
    }
    return at;
}

}  // namespace

// Only layer 0 exists here; other layers, an unbound animator and a state without a clip give no
// name.
std::optional<std::string> Animator::currentClipName(int layer) const {
    if (layer != 0 || !controller || !isBound()) return std::nullopt;
    const AnimationClip* clip = controller->clipOf(currentState);
    if (!clip) return std::nullopt;
    return clip->name;
}

void Animator::onEnable() { AnimatorRegistry::add(*this); }

void Animator::onDisable() { AnimatorRegistry::remove(*this); }

void Animator::onStart() { bind(); }

void Animator::bind() {
    // Puts the old parts back to rest before they are forgotten. Without this, binding again in
    // the middle of a clip would record the posed transforms as the new rest pose.
    writePose(nullptr, 0);
    parts_.clear();
    boundController_ = controller;
    bound_ = true;
    currentState.clear();
    stateTime = 0;
    if (!controller) return;

    for (const AnimatorParameter& p : controller->parameters) {
        // try_emplace() leaves a value that is already there, so the defaults only fill gaps and
        // parameters set before binding survive.
        if (p.type == AnimatorParameterType::Int) ints_.try_emplace(p.name, p.intDefault);
        if (p.type == AnimatorParameterType::Float) floats_.try_emplace(p.name, p.floatDefault);
    }
    for (const AnimationClip& clip : controller->clips) {
        for (const AnimationTrack& track : clip.tracks) {
            auto it = std::find_if(parts_.begin(), parts_.end(), [&](auto& p) { return p.path == track.part; });
            if (it == parts_.end()) {
                it = parts_.insert(parts_.end(), AnimatedPart{});
                it->path = track.part;
            }
            // The flags are gathered over all clips. A part that only one clip moves is thus still
            // written during the others, which returns it to rest.
            it->movesPosition |= track.property == TrackProperty::Position;
            it->movesRotation |= track.property == TrackProperty::Rotation;
            it->movesScale |= track.property == TrackProperty::Scale;
        }
    }
    for (auto it = parts_.begin(); it != parts_.end();) {
        Transform* t = findPart(transform(), it->path);
        if (!t) {
            Log::warning("Animator on '" + gameObject().name() + "': no part '" + it->path + "' for controller '" +
                         controller->name + "'");
            // A part that isn't found is dropped with a warning, and the rest of the controller
            // still plays.
            it = parts_.erase(it);
            continue;
        }
        it->transform = t;
        it->restPosition = t->localPosition();
        it->restRotation = t->localRotation();
        it->restScale = t->localScale();
        ++it;
    }
    currentState = controller->defaultState;
}

void Animator::writePose(const AnimationClip* clip, float time) {
    for (const AnimatedPart& part : parts_) {
        Transform* t = part.transform.get();
        // The transform may have gone since binding, so it is checked on every write.
        if (!t) continue;
        // Tracks of one part combine: offsets and angles add up, scales multiply. With a null clip
        // these starting values remain, and the part gets its rest pose.
        Vec3 offset, euler, factors = Vec3::one();
        if (clip) {
            for (const AnimationTrack& track : clip->tracks) {
                if (track.part != part.path) continue;
                Vec3 v = track.sample(time);
                switch (track.property) {
                    case TrackProperty::Position: offset += v; break;
                    case TrackProperty::Rotation: euler += v; break;
                    case TrackProperty::Scale: factors = scale(factors, v); break;
                }
            }
        }
        if (part.movesPosition) t->setLocalPosition(part.restPosition + offset);
        // The clip's rotation is on the right of the product, so it turns the part about its own
        // axes at rest.
        if (part.movesRotation) t->setLocalRotation(part.restRotation * Quat::euler(euler));
        if (part.movesScale) t->setLocalScale(scale(part.restScale, factors));
    }
}

}  // namespace engine
