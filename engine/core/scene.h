// The scene: owns every game object, runs the frame loop, defers destruction.
//
// A frame, stepped with a fixed or measured frame time:
//   1. systems' beforeFrame (pointer events)
//   2. onStart() of components that have not started
//   3. physics steps due: fixedUpdate(), then systems' physicsStep
//   4. update()
//   5. systems' afterUpdate (animation, particles, sound)
//   6. lateUpdate()
//   7. systems' render
//   8. end-of-frame destruction
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/core/remap_table.h"

namespace engine {

// Engine services that hook into the frame (physics, UI events, rendering).
class System {
public:
    virtual ~System() = default;
    virtual void beforeFrame() {}
    virtual void physicsStep(float) {}
    virtual void afterUpdate(float) {}
    virtual void render() {}
    // Called just before a game object is deleted at the end of the frame.
    virtual void onObjectDeleted(GameObject&) {}
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being played; set by the most recent constructor.
    static Scene* current() { return current_; }

    // A new, empty, active object at the world origin (under `parent` if given).
    // A parent whose subtree is being destroyed takes no new children: the
    // object is made at the root instead, with an error, and destroyed in
    // the same teardown (instantiate does the same).
    GameObject& createGameObject(const std::string& name, Transform* parent = nullptr);
    // A copy of `original` and its subtree with references remapped into the
    // copy. Without a parent it is placed at the root with the original's
    // world pose; with one, it keeps the original's local pose under it.
    // awake() and onEnable() of the copy have run when this returns.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);

    // An inactive root that holds templates (prefabs, level templates): they
    // get no lifecycle calls and are only copied.
    Transform& templateRoot();

    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    GameObject* find(const std::string& name) const;

    // Every component of type T in the scene, in hierarchy order.
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* r : roots_) {
            auto part = r->gameObject().getComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    void addSystem(System& system);
    void removeSystem(System& system);

    // Runs one frame of `dt` seconds of real time.
    void step(float dt);
    // Runs onStart() of every component still waiting for it.
    void runPendingStarts();
    // Carries out requested destructions now (the loop does this at frame end).
    void flushDestroyed();
    // Destroys every object at once (used when the scene shuts down).
    void clear();

    // Grows with every structural change of the hierarchy.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void own(std::unique_ptr<GameObject> object);
    void hierarchyChanged() { ++hierarchyVersion_; }
    void rootAdded(Transform& t);
    void rootRemoved(Transform& t);
    void requestDestroy(GameObject& object);
    void requestDestroy(Component& component);
    void componentAttached(Component& component);
    void notifyActive(Component& component, bool active);
    // The active components that take each per-frame call, in hierarchy
    // order; a snapshot, so a pass is not disturbed by what it changes.
    struct FrameLists {
        std::vector<Component*> fixedUpdate, update, lateUpdate;
    };
    std::shared_ptr<const FrameLists> frameLists();
    void deleteObject(GameObject& root);
    Transform* parentFor(const char* call, const std::string& name, Transform* parent);
    GameObject& cloneTree(const GameObject& original, Transform* parent);

    static inline Scene* current_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<System*> systems_;
    // What instantiate copies: originals to copies, and each copied
    // component with its original. Kept from copy to copy with their room
    // (a level copy fills tens of thousands of entries); no game code runs
    // while they are filled and read, so no copy starts inside another.
    RemapTable copies_;
    std::vector<std::pair<const Component*, Component*>> copiedComponents_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::shared_ptr<const FrameLists> frameLists_;
    uint64_t frameListsVersion_ = ~0ull;
    uint64_t hierarchyVersion_ = 0;
    GameObject* templateRoot_ = nullptr;
    bool suppressLifecycle_ = false;
    bool flushing_ = false;
};

}  // namespace engine
