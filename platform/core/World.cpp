#include "platform/core/World.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Log.hpp"

namespace engine {
namespace {
constexpr double kStepEpsilon = 1e-9;

void CollectTree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* c : root->transform()->children()) CollectTree(c->gameObject(), out);
}
void CollectTree(const GameObject& root, std::vector<const GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform()->children()) CollectTree(*c->gameObject(), out);
}
}  // namespace

World::World() = default;

World::~World() {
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
            for (auto& c : s->components()) {
                auto copy = c->CloneComponent();
                copy->gameObject_ = go;
                go->components_.push_back(std::move(copy));
            }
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

// A fresh copy is complete: it wakes at once, parents first.
void World::WakeCopy(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* go : tree) {
        Transform* p = go->transform()->parent();
        go->activeInHierarchy_ = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    }
    for (GameObject* go : tree)
        if (go->activeInHierarchy_) OnActivated(*go);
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
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* go : tree) go->destroying_ = true;
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Warning("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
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

// ---------------------------------------------------------------- lifecycle

void World::QueueAwake(GameObject& object) { pendingAwake_.emplace_back(&object); }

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
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // Awake or OnEnable may switch their own object off: the rest stay asleep until it is back.
        if (!object.activeInHierarchy_) return;
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!b) continue;
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
            if (!object.activeInHierarchy_) return;
        }
        if (b->enabled_ && !b->enabledCalled_) {
            b->enabledCalled_ = true;
            b->OnEnable();
            if (!b->started_) pendingStart_.emplace_back(b);
        }
    }
}

void World::OnDeactivated(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (b && b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
    }
    scheduler_.StopAllOn(object);
}

void World::EnableBehaviour(Behaviour& b) {
    if (!b.gameObject()->activeInHierarchy_ || !b.awoken_ || b.enabledCalled_) return;
    b.enabledCalled_ = true;
    b.OnEnable();
    if (!b.started_) pendingStart_.emplace_back(&b);
}

void World::DisableBehaviour(Behaviour& b) {
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    b.OnDisable();
}

void World::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        auto pending = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : pending) {
            Behaviour* b = ref.Get();
            if (!b || b->started_ || !b->isActiveAndEnabled() || b->gameObject()->destroying_) continue;
            b->started_ = true;
            b->Start();
        }
    }
}

void World::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) {
    const size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* go = objects_[i].get();
        if (!go->activeInHierarchy_ || go->destroying_) continue;
        const size_t n = go->components_.size();
        for (size_t j = 0; j < n && j < go->components_.size(); ++j) {
            auto* b = dynamic_cast<Behaviour*>(go->components_[j].get());
            if (b && b->enabledCalled_ && b->started_) fn(*b);
            if (!go->activeInHierarchy_) break;
        }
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
    RunPendingStarts();

    fixedAccumulator_ += time_.frameDeltaTime;
    while (fixedAccumulator_ + kStepEpsilon >= Time::kFixedDeltaTime) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        time_.inFixedStep = true;
        FlushAwake();
        RunPendingStarts();
        ForEachBehaviour([](Behaviour& b) { b.FixedUpdate(); });
        RunSystems(Phase::FixedStep);
        time_.inFixedStep = false;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    RunSystems(Phase::PointerEvents);
    FlushAwake();
    RunPendingStarts();
    ForEachBehaviour([](Behaviour& b) { b.Update(); });
    FlushAwake();
    scheduler_.RunFrame(time_.time);
    RunSystems(Phase::AfterUpdate);
    RunSystems(Phase::Render);
    scheduler_.RunEndOfFrame(time_.time);
    ProcessDestroys();
    inStep_ = false;
    if (!pendingScene_.empty()) {
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(next);
    }
    RunSystems(Phase::EndOfFrame);
}

void World::ProcessDestroys() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->object) {
            it = delayedDestroys_.erase(it);
        } else if (it->due <= time_.time + kStepEpsilon) {
            GameObject* go = it->object.Get();
            it = delayedDestroys_.erase(it);
            Destroy(go);
        } else {
            ++it;
        }
    }
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components)
        if (Component* c = ref.Get()) DestroyComponentNow(c);
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue)
            if (GameObject* go = ref.Get()) DestroyNow(go);
    }
}

void World::DestroyComponentNow(Component* component) {
    GameObject* go = component->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        if (b->awoken_) b->OnDestroy();
        scheduler_.StopAll(*b);
    }
    go->RemoveComponent(component);
}

void World::DestroyNow(GameObject* object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* go : tree) {
        go->destroying_ = true;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
            if (!b) continue;
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
        }
        scheduler_.StopAllOn(*go);
    }
    for (GameObject* go : tree)
        for (size_t i = 0; i < go->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get()); b && b->awoken_) b->OnDestroy();
    object->transform()->DetachFromParent();
    std::unordered_set<GameObject*> doomed(tree.begin(), tree.end());
    // Keep the doomed alive until the list is consistent again: their destructors may look around.
    std::vector<std::unique_ptr<GameObject>> kept, graveyard;
    kept.reserve(objects_.size());
    for (auto& o : objects_) (doomed.count(o.get()) ? graveyard : kept).push_back(std::move(o));
    objects_ = std::move(kept);
    for (auto& o : graveyard) {
        o->transform()->children_.clear();
        o->transform()->parent_ = nullptr;
    }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& s : scenes_)
        if (s.name == name) {
            s.builder = std::move(builder);
            return;
        }
    scenes_.push_back({std::move(name), std::move(builder)});
}

bool World::HasScene(std::string_view name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneEntry& s) { return s.name == name; });
}

void World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("scene '" + std::string(name) + "' is not in the build; staying on '" + activeScene_ + "'");
        return;
    }
    pendingScene_ = std::string(name);
}

void World::LoadScene(int buildIndex) {
    const std::string* name = SceneNameAt(buildIndex);
    if (!name) {
        Log::Error("scene index " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    pendingScene_ = *name;
}

const std::string* World::SceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCount()) return nullptr;
    return &scenes_[static_cast<size_t>(buildIndex)].name;
}

int World::activeSceneIndex() const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == activeScene_) return static_cast<int>(i);
    return -1;
}

void World::UnloadScene() {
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

bool World::LoadSceneNow(std::string_view name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneEntry& s) { return s.name == name; });
    if (it == scenes_.end()) {
        Log::Error("scene '" + std::string(name) + "' is not in the build");
        return false;
    }
    if (inStep_) {
        pendingScene_ = std::string(name);
        return true;
    }
    SceneBuilder builder = it->builder;  // the builder may register scenes
    UnloadScene();
    activeScene_ = std::string(name);
    Build(builder);
    Log::Info("scene '" + activeScene_ + "' loaded");
    return true;
}

void World::Build(const SceneBuilder& builder) {
    ++buildDepth_;
    builder(*this);
    --buildDepth_;
    FlushAwake();
}

// ---------------------------------------------------------------- misc

float World::RandomRange(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(random_);
}

int World::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

}  // namespace engine
