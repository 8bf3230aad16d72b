// The object store and the frame step.
//
// Must: own every object; run one frame in the contract's order (input, work handed back from
// other threads, fixed steps, pointer events, Update, delayed calls and step sequences, render,
// end-of-frame waits, destruction, scene load); let callbacks change the world without breaking
// the walk they are called from; stay cheap for behaviours that never tick.
//
// Data: objects_ in creation order. update_ and fixedUpdate_ hold, sorted by creation then
// attach order (Component::order_), the started, enabled behaviours on active objects whose class
// overrides that callback; a behaviour that overrides neither costs nothing per frame.
//
// Algorithm: the lifecycle (Lifecycle.cpp) keeps the lists in step with each behaviour's state
// the moment the state changes. A walk takes the world's Lock; while it is held a list only queues
// additions and blanks removals, so a behaviour switched off mid-walk gets no further call and
// one switched on joins when the outermost Lock ends, which is also when WhenUnlocked changes run.
// Lifecycle callbacks themselves (Awake, OnEnable, OnDisable) still run at once.
#include "platform/core/World.hpp"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {
constexpr double kStepEpsilon = 1e-9;

void CollectTree(const GameObject& root, std::vector<const GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform()->children()) CollectTree(*c->gameObject(), out);
}
}  // namespace

World::World() = default;

World::~World() {
    // Work still queued by other threads is dropped; their later posts find the queue closed.
    mainQueue_->Close();
    // Tear down without callbacks into half-destroyed state: detach children first.
    for (auto& o : objects_) o->transform()->children_.clear();
    objects_.clear();
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    objects_.push_back(std::move(owned));
    if (parent) {
        go->transform()->parent_ = parent;
        parent->children_.push_back(go->transform());
    }
    go->activeInHierarchy_ = !parent || parent->gameObject()->activeInHierarchy();
    return go;
}

GameObject* World::CloneTree(const GameObject& original, Transform* parent) {
    std::vector<const GameObject*> sources;
    CollectTree(original, sources);

    CloneContext::Map map;
    for (const GameObject* s : sources) {
        map[s->Token().get()] = std::make_shared<LifeToken>();
        map[s->transform()->Token().get()] = std::make_shared<LifeToken>();
        for (auto& c : s->components()) map[c->Token().get()] = std::make_shared<LifeToken>();
    }

    std::unordered_map<const GameObject*, GameObject*> made;
    {
        CloneContext context(map);
        for (const GameObject* s : sources) {
            auto owned = std::unique_ptr<GameObject>(new GameObject(*this, *s));
            GameObject* go = owned.get();
            for (auto& c : s->components()) go->Adopt(c->CloneComponent());
            Transform* p = s == &original ? parent : made.at(s->transform()->parent()->gameObject())->transform();
            if (p) {
                go->transform_->parent_ = p;
                p->children_.push_back(go->transform_.get());
            }
            made[s] = go;
            objects_.push_back(std::move(owned));
        }
    }
    return made.at(&original);
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    Vector3 pos = original.transform()->position();
    float rot = original.transform()->eulerZ();
    Vector3 scale = original.transform()->lossyScale();
    GameObject* root = CloneTree(original, parent);
    if (!parent) {
        root->transform()->SetLocalPosition(pos);
        root->transform()->SetLocalEulerZ(rot);
        root->transform()->SetLocalScale(scale);
    }
    WakeCopy(root);
    return root;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, float eulerZ, Transform* parent) {
    GameObject* root = CloneTree(original, parent);
    root->transform()->SetPosition(position);
    root->transform()->SetEulerZ(eulerZ);
    if (!parent) root->transform()->SetLocalScale(original.transform()->lossyScale());
    WakeCopy(root);
    return root;
}

void World::Destroy(GameObject* object, double delaySeconds) {
    if (!object || object->destroying_) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + delaySeconds});
        return;
    }
    // Marked now, gone at the end of the frame: no more ticks meanwhile.
    for (GameObject* go : Subtree(object)) {
        go->destroying_ = true;
        for (auto& c : go->components_)
            if (Behaviour* b = c->AsBehaviour()) Unlist(*b);
    }
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component) return;
    if (component->gameObject() && component == component->gameObject()->transform()) {
        Log::Warning("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    // Unlike a whole object, a component asked to go keeps ticking to the end of the frame.
    componentDestroyQueue_.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->transform()->root()->gameObject()->persistent_ = true;
}

GameObject* World::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroying_ && o->name == name) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag == tag) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- changes made in callbacks

void World::WhenUnlocked(std::function<void()> change) {
    if (!change) return;
    if (!locked()) {
        change();
        return;
    }
    queuedChanges_.push_back(std::move(change));
}

void World::ApplyQueuedChanges() {
    update_.Apply();
    fixedUpdate_.Apply();
    // A change may lock and queue again; what it queues runs after it, in this same pass.
    while (!queuedChanges_.empty()) {
        auto batch = std::move(queuedChanges_);
        queuedChanges_.clear();
        for (auto& change : batch) change();
    }
}

// ---------------------------------------------------------------- frame

void World::AddSystem(WorldSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::RemoveSystem(WorldSystem* system) { std::erase(systems_, system); }

void World::RunSystems(Phase phase) {
    FlushAwake();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhase(phase, *this);
}

void World::Step(double unscaledDeltaSeconds) {
    inStep_ = true;
    scheduler_.BeginFrame();
    time_.unscaledDeltaTime = unscaledDeltaSeconds;
    time_.frameDeltaTime = unscaledDeltaSeconds * time_.timeScale;
    time_.unscaledTime += unscaledDeltaSeconds;
    time_.time += time_.frameDeltaTime;
    ++time_.frameCount;

    RunSystems(Phase::Input);
    mainQueue_->Drain();
    FlushAwake();
    RunPendingStarts();

    fixedAccumulator_ += time_.frameDeltaTime;
    while (fixedAccumulator_ + kStepEpsilon >= Time::kFixedDeltaTime) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        time_.inFixedStep = true;
        FlushAwake();
        RunPendingStarts();
        Walk(fixedUpdate_, [](Behaviour& b) { b.FixedUpdate(); });
        RunSystems(Phase::FixedStep);
        time_.inFixedStep = false;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    RunSystems(Phase::PointerEvents);
    FlushAwake();
    RunPendingStarts();
    Walk(update_, [](Behaviour& b) { b.Update(); });
    FlushAwake();
    {
        Lock lock(*this);
        scheduler_.RunFrame(time_.time);
    }
    RunSystems(Phase::AfterUpdate);
    RunSystems(Phase::Render);
    {
        Lock lock(*this);
        scheduler_.RunEndOfFrame(time_.time);
    }
    ProcessDestroys();
    inStep_ = false;
    scenes_.LoadPending();
    RunSystems(Phase::EndOfFrame);
}

// ---------------------------------------------------------------- misc

// The engine's numbers are the standard's, but the std distributions' mapping of them is each
// library's own (libstdc++ on the desktop, libc++ in the browser): ours is the same everywhere, so
// a seeded run plays the same on both.
float World::RandomRange(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    const float unit = static_cast<float>(random_() >> 8) / 16777215.0f;  // 24 bits, 0 to 1 both included
    return std::min(maxInclusive, minInclusive + (maxInclusive - minInclusive) * unit);
}

int World::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>((random_() * span) >> 32));
}

}  // namespace engine
