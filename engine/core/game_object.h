// A named node of the scene: a transform, an ordered list of components and
// an active flag. The scene owns game objects; a game object owns its
// components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    // Written over the old name: renaming thousands of objects at a level
    // start then mostly reuses their names' room.
    void setName(std::string_view name) { name_.assign(name); }
    Scene& scene() const { return *scene_; }
    Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs awake/onEnable/onDisable of the subtree's components as their
    // effective state changes.
    void setActive(bool active);

    // Destroys this object and its subtree at the end of the frame.
    void destroy();
    bool isDestroyRequested() const { return destroyRequested_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    // Adds a component built elsewhere (cloning, loading).
    Component& attach(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Nearest first: this object, then its parent, and so on. Without
    // includeInactive, objects that are not active in the hierarchy are skipped.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    // Depth first, parent before children, siblings in order, this object
    // included. Without includeInactive, inactive subtrees are skipped.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const;
    template <class T>
    T* findInChildren(bool includeInactive) const;
    void refreshActive(bool notify);
    void recomputeActive(bool parentActive, std::vector<GameObject*>& changed);

    Scene* scene_;
    std::string name_;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool deleting_ = false;  // its subtree is being torn down: no moves in or out
    size_t sceneIndex_ = 0;  // place in the scene's owning list
};

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        if (auto* c = go.getComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
void GameObject::collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children()) child->gameObject().collect(out, includeInactive);
}

template <class T>
T* GameObject::findInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* c = getComponent<T>()) return c;
    for (Transform* child : transform_->children())
        if (auto* c = child->gameObject().findInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    return findInChildren<T>(includeInactive);
}

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

template <class T>
T* Component::getComponentInParent(bool includeInactive) const {
    return gameObject_->getComponentInParent<T>(includeInactive);
}

}  // namespace engine
