// Awake, OnEnable, Start, OnDisable and OnDestroy, and which behaviours are in the frame lists.
#include <unordered_set>

#include "platform/core/World.hpp"

namespace engine {
namespace {
// Preorder: a parent always comes before its children, which WakeCopy relies on.
void Collect(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* c : root->transform()->children()) Collect(c->gameObject(), out);
}
}  // namespace

std::vector<GameObject*> World::Subtree(GameObject* root) {
    std::vector<GameObject*> out;
    Collect(root, out);
    return out;
}

// Brings the frame lists in line with the behaviour's state. It is listed only once it is enabled
// and started, on an active object, with neither of them being destroyed; otherwise it is taken
// out.
void World::Relist(Behaviour& b) {
    const GameObject* go = b.gameObject();
    if (!(b.enabledCalled_ && b.started_ && !b.doomed_ && go && go->activeInHierarchy_ && !go->destroying_)) {
        Unlist(b);
        return;
    }
    if (b.Overrides(Callback::Update)) update_.Add(b, locked());
    if (b.Overrides(Callback::FixedUpdate)) fixedUpdate_.Add(b, locked());
}

void World::Unlist(Behaviour& b) {
    if (!b.listed_) return;
    update_.Remove(b, locked());
    fixedUpdate_.Remove(b, locked());
}

void World::QueueAwake(GameObject& object) { pendingAwake_.emplace_back(&object); }

// Wakes what Attach and OnActivated have queued. It does nothing while a build is in progress, and
// loops because an Awake may queue more objects. The batch is moved out first, as appending to a
// vector during the walk would invalidate its iterators. An object queued twice does no harm:
// OnActivated skips behaviours that are already awake and enabled.
void World::FlushAwake() {
    while (!pendingAwake_.empty() && buildDepth_ == 0) {
        auto pending = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (auto& ref : pending)
            if (GameObject* go = ref.Get(); go && go->activeInHierarchy_ && !go->destroying_) OnActivated(*go);
    }
}

void World::OnActivated(GameObject& object) {
    if (buildDepth_ > 0) {
        QueueAwake(object);
        return;
    }
    // Walked by index, because Awake or OnEnable may add components and reallocate the vector.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // Awake or OnEnable may switch their own object off: the rest stay asleep until it is back.
        if (!object.activeInHierarchy_) return;
        Behaviour* b = object.components_[i]->AsBehaviour();
        if (!b) continue;
        if (!b->awoken_) {
            // The flag is set before the call, so a nested activation of this object cannot run
            // Awake twice.
            b->awoken_ = true;
            b->Awake();
            if (!object.activeInHierarchy_) return;
        }
        if (b->enabled_ && !b->enabledCalled_) {
            b->enabledCalled_ = true;
            b->OnEnable();
            // Start runs once in a lifetime: a behaviour enabled for the first time waits for
            // RunPendingStarts, one that has started goes straight back to the frame lists.
            if (!b->started_) pendingStart_.emplace_back(b);
            else Relist(*b);
        }
    }
}

void World::OnDeactivated(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour* b = object.components_[i]->AsBehaviour();
        if (b && b->enabledCalled_) {
            // Cleared before OnDisable, so a nested disable finds nothing left to do and the
            // callback runs once per enable.
            b->enabledCalled_ = false;
            Unlist(*b);
            b->OnDisable();
        }
    }
    scheduler_.StopAllOn(object);
}

void World::EnableBehaviour(Behaviour& b) {
    // A behaviour that is asleep or on an inactive object needs nothing now: OnActivated looks at
    // enabled_ when its turn comes.
    if (!b.gameObject()->activeInHierarchy_ || !b.awoken_ || b.enabledCalled_) return;
    b.enabledCalled_ = true;
    b.OnEnable();
    if (!b.started_) pendingStart_.emplace_back(&b);
    else Relist(b);
}

void World::DisableBehaviour(Behaviour& b) {
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    Unlist(b);
    b.OnDisable();
}

// Loops until the queue is empty, so behaviours enabled by a Start get their own Start in the same
// call.
void World::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        auto pending = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : pending) {
            Behaviour* b = ref.Get();
            // A behaviour switched off before its Start is dropped here and queued again when next
            // enabled. Enabled, disabled and enabled again, it has two entries: the first starts
            // it, the second is skipped by started_.
            if (!b || b->started_ || !b->isActiveAndEnabled() || b->gameObject()->destroying_) continue;
            b->started_ = true;
            b->Start();
            Relist(*b);
        }
    }
}

// A fresh copy is complete: it wakes at once, parents first.
void World::WakeCopy(GameObject* root) {
    std::vector<GameObject*> tree = Subtree(root);
    for (GameObject* go : tree) {
        Transform* p = go->transform()->parent();
        // All flags are settled before the first Awake, so callbacks see the final state of the
        // whole copy. The parent's flag is already computed because the tree lists parents first.
        go->activeInHierarchy_ = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    }
    // The flag is read again for each object, since an earlier Awake may have switched a later one
    // off.
    for (GameObject* go : tree)
        if (go->activeInHierarchy_) OnActivated(*go);
}

// ---------------------------------------------------------------- destruction

void World::ProcessDestroys() {
    // An entry whose object has already gone is dropped. The small tolerance absorbs rounding in
    // the summed time: due at 2.0, an object goes at 1.9999999995 too.
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->object) {
            it = delayedDestroys_.erase(it);
        } else if (it->due <= time_.time + 1e-9) {
            GameObject* go = it->object.Get();
            it = delayedDestroys_.erase(it);
            Destroy(go);
        } else {
            ++it;
        }
    }
    // One pass only: a component queued by these callbacks waits for the next call, while the
    // object queue below is drained until empty.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components)
        if (Component* c = ref.Get()) DestroyComponentNow(c);
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        // If a parent and its child are both queued, the child may go with the parent; its
        // reference then reads null and is skipped.
        for (auto& ref : queue)
            if (GameObject* go = ref.Get()) DestroyNow(go);
    }
}

void World::DestroyComponentNow(Component* component) {
    GameObject* go = component->gameObject();
    if (Behaviour* b = component->AsBehaviour()) {
        // Marked first, so that Relist cannot put the behaviour back while its last callbacks run.
        b->doomed_ = true;
        Unlist(*b);
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        // OnDestroy is paired with Awake: a behaviour that never woke gets neither.
        if (b->awoken_) b->OnDestroy();
        scheduler_.StopAll(*b);
    }
    // Last, because this frees the component.
    go->RemoveComponent(component);
}

// Works in two passes over the subtree: every behaviour is disabled before the first OnDestroy,
// and no object is freed until all of those have run, so the callbacks can still reach their
// relatives.
void World::DestroyNow(GameObject* object) {
    std::vector<GameObject*> tree = Subtree(object);
    for (GameObject* go : tree) {
        // From here on SendMessage, Relist and pending starts pass this object over.
        go->destroying_ = true;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Behaviour* b = go->components_[i]->AsBehaviour();
            if (!b) continue;
            Unlist(*b);
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
        }
        scheduler_.StopAllOn(*go);
    }
    for (GameObject* go : tree)
        for (size_t i = 0; i < go->components_.size(); ++i)
            if (Behaviour* b = go->components_[i]->AsBehaviour(); b && b->awoken_) b->OnDestroy();
    // Unhooks the root from a parent that may survive, which would otherwise keep a pointer to a
    // freed child.
    object->transform()->DetachFromParent();
    std::unordered_set<GameObject*> doomed(tree.begin(), tree.end());
    // Keep the doomed alive until the list is consistent again: their destructors may look around.
    std::vector<std::unique_ptr<GameObject>> kept, graveyard;
    kept.reserve(objects_.size());
    for (auto& o : objects_) (doomed.count(o.get()) ? graveyard : kept).push_back(std::move(o));
    objects_ = std::move(kept);
    for (auto& o : graveyard) {
        // The graveyard frees its objects one by one, so links between them are cut first; none
        // then points at a relative already freed.
        o->transform()->children_.clear();
        o->transform()->parent_ = nullptr;
    }
}

void World::UnloadScene() {
    // Collected up front because DestroyNow replaces objects_. Only roots are tested, so
    // everything below a persistent root stays with it.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->persistent_) roots.push_back(o.get());
    for (GameObject* r : roots) DestroyNow(r);
    // The old scene's OnDestroy may have asked for persistent objects to go; they go now, not never.
    // Delayed destroys stay: those of the old scene read empty and are dropped at the next frame.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue)
            if (GameObject* go = ref.Get()) DestroyNow(go);
    }
}

}  // namespace engine
