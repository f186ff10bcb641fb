#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    attach(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the transform last.
    while (!components_.empty()) components_.pop_back();
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->componentAttached(c);
    return c;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(true);
}

void GameObject::destroy() { scene_->requestDestroy(*this); }

// Recomputes the effective active flags of the subtree; lists the objects
// whose flag changed, in hierarchy order. Below an object whose flag stays,
// every flag stays: each is its own active flag and its parent's.
void GameObject::recomputeActive(bool parentActive, std::vector<GameObject*>& changed) {
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (Transform* child : transform_->children()) child->gameObject().recomputeActive(now, changed);
}

void GameObject::refreshActive(bool notify) {
    Transform* parent = transform_->parent();
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    std::vector<GameObject*> changed;
    recomputeActive(parentActive, changed);
    if (changed.empty()) return;
    scene_->hierarchyChanged();
    if (!notify) return;
    // Snapshot: a callback may add components to its own object.
    std::vector<Ref<Component>> list;
    for (GameObject* go : changed) {
        list.clear();
        for (auto& c : go->components_) list.emplace_back(c.get());
        for (auto& r : list) {
            Component* c = r.get();
            if (!c || c == go->transform_) continue;
            scene_->notifyActive(*c, go->activeInHierarchy_);
        }
    }
}

}  // namespace engine
