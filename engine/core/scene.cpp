/*
 * Keeps every game object in one flat array and takes it through creation, copying, the calls of a
 * frame and deferred destruction. Structural changes raise hierarchyVersion_, which tells
 * frameLists() that its cached call lists are stale. A component queues for onStart() when it
 * awakes, and destruction requests queue until flushDestroyed(), which step() runs last because
 * the frame lists hold raw pointers. Flags such as awoken_, enableNotified_ and started_ are set
 * before the handler they stand for, so a handler that re-enters the scene does not get the same
 * call twice.
 */
#include "engine/core/scene.h"
#include <algorithm>
#include "engine/core/component_guard.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

Scene::Scene() { current_ = this; }

Scene::~Scene() {
    // Handlers run in here, so current_ is let go only afterwards; a newer scene that has taken
    // its place is left alone.
    clear();
    if (current_ == this) current_ = nullptr;
}

// Sets the invariant deleteObject() depends on: an object's sceneIndex_ is its position in
// objects_.
void Scene::own(std::unique_ptr<GameObject> object) {
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

// A subtree being torn down takes no new objects: one asked for there is made
// at the root instead and goes in the same teardown.
Transform* Scene::parentFor(const char* call, const std::string& name, Transform* parent) {
    if (!parent || !parent->gameObject().deleting_) return parent;
    Log::error(std::string(call) + ": the parent of " + name + ", " + parent->gameObject().name() +
               ", is being destroyed: made at the root and destroyed");
    return nullptr;
}

GameObject& Scene::createGameObject(const std::string& name, Transform* requestedParent) {
    Transform* parent = parentFor("Scene.createGameObject()", name, requestedParent);
    auto go = std::make_unique<GameObject>(*this, name);
    GameObject& ref = *go;
    own(std::move(go));
    if (parent) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
        ref.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    } else {
        roots_.push_back(ref.transform_);
    }
    hierarchyChanged();
    // Comes last, because the teardown expects the object to be linked among the roots already.
    if (parent != requestedParent) ref.destroy();
    return ref;
}

Transform& Scene::templateRoot() {
    if (!templateRoot_) {
        templateRoot_ = &createGameObject("__templates");
        // Switched off before anything is put under it, so components added to templates find an
        // inactive object and are not awoken.
        templateRoot_->setActive(false);
    }
    return templateRoot_->transform();
}

// Inactive objects and templates are found too. Deletion reorders objects_, so among objects of
// the same name the one returned need not be the oldest or the first in the hierarchy.
GameObject* Scene::find(const std::string& name) const {
    for (const auto& o : objects_)
        if (o->name() == name && !o->isDestroyRequested()) return o.get();
    return nullptr;
}

void Scene::rootAdded(Transform& t) { roots_.push_back(&t); }

void Scene::rootRemoved(Transform& t) {
    auto it = std::find(roots_.begin(), roots_.end(), &t);
    if (it != roots_.end()) roots_.erase(it);
}

// While instantiate() suppresses lifecycle calls, a component is attached silently: its fields are
// still unset, and the activation pass comes later. An object being torn down awakes nothing new
// either.
void Scene::componentAttached(Component& c) {
    hierarchyChanged();
    if (suppressLifecycle_ || &c == c.gameObject_->transform_ || c.gameObject_->deleting_) return;
    if (c.gameObject_->activeInHierarchy()) notifyActive(c, true);
}

void Scene::notifyActive(Component& c, bool active) {
    if (!active) {
        if (c.enableNotified_) {
            c.enableNotified_ = false;
            c.guardedCall(ComponentCall::OnDisable, &Component::onDisable);
        }
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        // Queued even when the component is disabled; runPendingStarts() keeps it until it is
        // active and enabled.
        pendingStart_.emplace_back(&c);
        c.guardedCall(ComponentCall::Awake, &Component::awake);
    }
    if (!c.gameObject_->activeInHierarchy()) return;  // awake may hide its own object
    // The flag pairs each onEnable() with one onDisable(). It is tested after awake(), which may
    // already have caused the onEnable() by hiding and showing its object.
    if (c.enabled_ && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.guardedCall(ComponentCall::OnEnable, &Component::onEnable);
    }
}

// Copies depth first, so children keep their order, and records each original with its copy. Field
// values are left to instantiate(), and so is linking the topmost copy, which gets no parent here.
GameObject& Scene::cloneTree(const GameObject& original, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, original.name());
    GameObject& copy = *owned;
    own(std::move(owned));
    copy.activeSelf_ = original.activeSelf_;
    copy.activeInHierarchy_ = false;  // made live by the activation pass
    Transform& t = *copy.transform_;
    const Transform& ot = *original.transform_;
    t.localPosition_ = ot.localPosition_;
    t.localRotation_ = ot.localRotation_;
    t.localScale_ = ot.localScale_;
    if (parent) {
        t.parent_ = parent;
        parent->children_.push_back(&t);
    }
    t.children_.reserve(ot.children_.size());
    // Room for the original's components at once, not grown one by one.
    copy.components_.reserve(original.components_.size());
    copies_.add(&original, &copy);
    copies_.add(&ot, &t);
    for (const auto& c : original.components_) {
        // The new object already has its own transform, filled in above.
        if (c.get() == original.transform_) continue;
        auto clone = c->cloneEmpty();
        clone->enabled_ = c->enabled_;
        Component& added = copy.attach(std::move(clone));
        copies_.add(c.get(), &added);
        copiedComponents_.emplace_back(c.get(), &added);
    }
    for (Transform* child : ot.children_) cloneTree(child->gameObject(), &t);
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original, Transform* requestedParent) {
    Transform* parent = parentFor("Scene.instantiate()", original.name(), requestedParent);
    copies_.clear();
    copiedComponents_.clear();
    // The earlier value is put back afterwards, not simply false, so an outer suppression stays in
    // force.
    bool wasSuppressed = suppressLifecycle_;
    suppressLifecycle_ = true;
    // Built without its parent: if that parent lies inside the original, linking first would put
    // the copy into a child list that cloneTree() is still to walk.
    GameObject& root = cloneTree(original, nullptr);
    // Fields are copied once every copy exists, so references inside the
    // subtree can be pointed at their copies.
    for (auto& [src, dst] : copiedComponents_) dst->copyFieldsFrom(*src, copies_);
    suppressLifecycle_ = wasSuppressed;
    Transform& rt = *root.transform_;
    if (parent) {
        rt.parent_ = parent;
        parent->children_.push_back(&rt);
    } else {
        // At the root local and world pose are the same, so the original's world values go in as
        // local ones. The scale stays the original's local scale.
        rt.localPosition_ = original.transform_->position();
        rt.localRotation_ = original.transform_->rotation();
        roots_.push_back(&rt);
    }
    // Every transform of the copy is new, so dirty: no one has seen its world
    // pose to be told that it moved.
    ++Transform::anyWorldVersion_;
    hierarchyChanged();
    root.refreshActive(!suppressLifecycle_);
    if (parent != requestedParent) root.destroy();
    return root;
}

void Scene::addSystem(System& system) { systems_.push_back(&system); }

void Scene::removeSystem(System& system) {
    auto it = std::find(systems_.begin(), systems_.end(), &system);
    if (it != systems_.end()) systems_.erase(it);
}

// Returns a shared snapshot: when a handler changes the hierarchy, the next call builds a new list
// while the running pass keeps its own.
std::shared_ptr<const Scene::FrameLists> Scene::frameLists() {
    if (frameListsVersion_ == hierarchyVersion_ && frameLists_) return frameLists_;
    auto lists = std::make_shared<FrameLists>();
    std::vector<const Transform*> stack;
    // Pushed in reverse so that they pop in order: with roots A and B, A and all its descendants
    // are visited before B.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        const GameObject& go = t->gameObject();
        if (!go.activeInHierarchy_) continue;
        // Disabled components are listed as well; step() asks live() right before each call, since
        // an earlier handler may have changed the state.
        for (const auto& c : go.components_) {
            unsigned calls = c->frameCalls();
            if (calls & CallsFixedUpdate) lists->fixedUpdate.push_back(c.get());
            if (calls & CallsUpdate) lists->update.push_back(c.get());
            if (calls & CallsLateUpdate) lists->lateUpdate.push_back(c.get());
        }
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    frameLists_ = std::move(lists);
    frameListsVersion_ = hierarchyVersion_;
    return frameLists_;
}

// Works in rounds until one starts nothing. With A ready, B disabled and A's onStart() adding C,
// the first round starts A and leaves B, C; the second starts C; the third starts nothing and
// leaves B waiting.
void Scene::runPendingStarts() {
    bool ran = true;
    while (ran && !pendingStart_.empty()) {
        ran = false;
        std::vector<Ref<Component>> batch;
        // Swapped out because onStart() may awake components, which would grow the vector being
        // walked.
        batch.swap(pendingStart_);
        std::vector<Ref<Component>> waiting;
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c || c->started_) continue;
            if (c->isActiveAndEnabled() && !c->destroyRequested_) {
                c->started_ = true;
                c->guardedCall(ComponentCall::OnStart, &Component::onStart);
                ran = true;
            } else {
                waiting.push_back(r);
            }
        }
        waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
        pendingStart_.swap(waiting);
    }
}

namespace {
bool live(const Component* c) { return c->isActiveAndEnabled(); }
}  // namespace

void Scene::step(float dt) {
    Time::unscaledDeltaTime_ = dt;
    Time::unscaledTime_ += dt;
    Time::deltaTime_ = dt * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    ++Time::frameCount_;

    // Each pass walks a copy, so systems may be added or removed meanwhile. One removed during the
    // pass is still called in it and has to live that long.
    for (System* s : std::vector<System*>(systems_)) s->beforeFrame();
    runPendingStarts();

    // Catches up in whole steps and carries the rest over. With steps of 0.02, a first frame of
    // 0.05 runs the steps ending at 0.02 and 0.04 and leaves 0.01. The small tolerance keeps
    // rounding from pushing a step that is just due into the next frame.
    while (Time::fixedTime_ + Time::fixedDeltaTime_ <= Time::time_ + 1e-6) {
        Time::fixedTime_ += Time::fixedDeltaTime_;
        Time::inFixedStep_ = true;
        auto lists = frameLists();
        for (Component* c : lists->fixedUpdate)
            if (c->started_ && live(c)) c->guardedCall(ComponentCall::FixedUpdate, &Component::fixedUpdate);
        for (System* s : std::vector<System*>(systems_)) s->physicsStep(Time::fixedDeltaTime_);
        // Cleared before the pending starts, so onStart() reads the frame's time and not the
        // step's.
        Time::inFixedStep_ = false;
        runPendingStarts();
    }

    {
        auto lists = frameLists();
        for (Component* c : lists->update)
            if (c->started_ && live(c)) c->guardedCall(ComponentCall::Update, &Component::update);
    }
    for (System* s : std::vector<System*>(systems_)) s->afterUpdate(Time::deltaTime_);
    {
        // Components awoken during update() can be in this list but are not started yet, so they
        // are passed over until onStart() has run.
        auto lists = frameLists();
        for (Component* c : lists->lateUpdate)
            if (c->started_ && live(c)) c->guardedCall(ComponentCall::LateUpdate, &Component::lateUpdate);
    }
    for (System* s : std::vector<System*>(systems_)) s->render();
    flushDestroyed();
}

void Scene::requestDestroy(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyObjects_.emplace_back(&object);
}

void Scene::requestDestroy(Component& component) {
    if (component.destroyRequested_ || &component == component.gameObject_->transform_) return;
    component.destroyRequested_ = true;
    destroyComponents_.emplace_back(&component);
}

// Goes through the whole subtree phase by phase: onDisable() everywhere, then onDestroy(), then
// the systems, and only then is memory freed. Handlers can therefore still reach the other objects
// of the subtree.
void Scene::deleteObject(GameObject& root) {
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // Marked before any handler runs: parentFor() then turns new children away, and the list
        // gathered here stays complete.
        go->deleting_ = true;
        subtree.push_back(go);
        const auto& ch = go->transform_->children_;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    // By index: a handler may add components to the objects being walked.
    for (GameObject* go : subtree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c == go->transform_) continue;
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->guardedCall(ComponentCall::OnDisable, &Component::onDisable);
            }
        }
    }
    for (GameObject* go : subtree)
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c != go->transform_ && c->awoken_) c->guardedCall(ComponentCall::OnDestroy, &Component::onDestroy);
        }
    for (GameObject* go : subtree)
        for (System* s : systems_) s->onObjectDeleted(*go);
    Transform& t = *root.transform_;
    if (t.parent_) {
        auto& siblings = t.parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        t.parent_ = nullptr;
    } else {
        rootRemoved(t);
    }
    if (templateRoot_ == &root) templateRoot_ = nullptr;
    for (GameObject* go : subtree) {
        // Read afresh for each object, since an earlier removal may have moved this one.
        size_t i = go->sceneIndex_;
        std::unique_ptr<GameObject> doomed = std::move(objects_[i]);
        if (i + 1 != objects_.size()) {
            // The last object fills the gap: removing index 1 of 5 moves the object at 4 to 1 and
            // updates its index, with no shifting of the rest.
            objects_[i] = std::move(objects_.back());
            objects_[i]->sceneIndex_ = i;
        }
        objects_.pop_back();
    }
    hierarchyChanged();
}

void Scene::flushDestroyed() {
    // A handler that flushes from inside a teardown leaves it to this one.
    if (flushing_) return;
    flushing_ = true;
    // Loops because handlers may request further destructions while a batch is carried out.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& r : components) {
            Component* c = r.get();
            if (!c) continue;
            GameObject& go = *c->gameObject_;
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->guardedCall(ComponentCall::OnDisable, &Component::onDisable);
            }
            if (c->awoken_) c->guardedCall(ComponentCall::OnDestroy, &Component::onDestroy);
            auto& list = go.components_;
            // Looked up only after the handlers, which may have changed the component list.
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            hierarchyChanged();
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        // If a parent and its child were both requested, deleting the parent first takes the child
        // along, and the child's reference then gives null.
        for (auto& r : objects)
            if (GameObject* go = r.get()) deleteObject(*go);
    }
    flushing_ = false;
}

// Called from inside a teardown, this only adds requests, as the nested flush returns at once and
// the running one carries them out.
void Scene::clear() {
    for (Transform* r : std::vector<Transform*>(roots_)) r->gameObject().destroy();
    flushDestroyed();
    pendingStart_.clear();
    // The cached lists point at components that are gone now.
    frameLists_.reset();
}

}  // namespace engine
