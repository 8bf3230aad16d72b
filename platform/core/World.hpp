#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/BehaviourList.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MainThreadQueue.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Scheduler.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeName.hpp"

namespace engine {

class World;

// The moments of a frame at which engine systems (physics, tweens, rendering...) run.
enum class Phase { Input, FixedStep, PointerEvents, AfterUpdate, Render, EndOfFrame };

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnPhase(Phase phase, World& world) = 0;
};

// Every object, the frame loop, time, systems and services; the scenes through SceneManager.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects
    // Objects made by code are woken (Awake, OnEnable) before the next callback runs, so that
    // whoever builds them can configure them first.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A copy of a template and its children; handles inside the copy point into the copy.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vector3 position, float eulerZ,
                            Transform* parent = nullptr);
    void Destroy(GameObject* object, double delaySeconds = 0);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    // Active objects only.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o->activeInHierarchy() && !o->destroying())
                for (T* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }
    template <class T>
    T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (o->activeInHierarchy() && !o->destroying())
                if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Runs Awake/OnEnable for objects made by code since the last callback.
    void FlushAwake();

    // --- frame loop
    // Advances one frame of the given real length (scaled by the time scale).
    void Step(double unscaledDeltaSeconds);
    const Time& time() const { return time_; }
    void SetTimeScale(double scale) { time_.timeScale = scale; }

    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);

    template <class T>
    void Provide(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
    }
    template <class T>
    T* Get() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // For callers that cannot do without the service: a missing one is logged once per type.
    template <class T>
    T* Require() {
        T* service = Get<T>();
        if (!service && reportedMissing_.insert(std::type_index(typeid(T))).second)
            Log::Error("no " + TypeName(typeid(T)) + " service has been provided");
        return service;
    }

    Scheduler& scheduler() { return scheduler_; }

    // --- changes made from inside callbacks
    // While locked (a list of behaviours is being walked) the lists only queue their changes;
    // they are applied when the outermost lock ends. Systems that walk lists of their own take
    // the same lock and put their structural changes through WhenUnlocked.
    class Lock {
    public:
        explicit Lock(World& world) : world_(world) { ++world_.lockDepth_; }
        ~Lock() {
            if (--world_.lockDepth_ == 0) world_.ApplyQueuedChanges();
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        World& world_;
    };
    bool locked() const { return lockDepth_ > 0; }
    // Runs the change at once when unlocked, else when the lock ends, in the order asked.
    void WhenUnlocked(std::function<void()> change);

    // --- work from other threads, run by the frame after input and before any behaviour
    bool Post(std::function<void()> work) { return mainQueue_->Post(std::move(work)); }
    // For threads that may outlive the world.
    std::shared_ptr<MainThreadQueue> mainThreadQueue() const { return mainQueue_; }

    // --- scenes, in build order
    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }

    // --- messages
    // Hears every message sent by name, answered or not (tests and diagnostics).
    using MessageObserver = std::function<void(const GameObject& target, std::string_view method)>;
    void SetMessageObserver(MessageObserver observer) { messageObserver_ = std::move(observer); }
    void NotifyMessage(const GameObject& target, std::string_view method) const {
        if (messageObserver_) messageObserver_(target, method);
    }

    // --- misc
    std::mt19937& random() { return random_; }
    float RandomRange(float minInclusive, float maxInclusive);
    int RandomRange(int minInclusive, int maxExclusive);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Behaviours in the per-frame lists (tests and benchmarks).
    size_t updateListeners() const { return update_.size(); }
    size_t fixedUpdateListeners() const { return fixedUpdate_.size(); }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class SceneManager;
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void QueueAwake(GameObject& object);
    std::uint64_t NextObjectSerial() { return ++objectSerial_; }
    // The object and its descendants, parents first.
    static std::vector<GameObject*> Subtree(GameObject* root);
    void RunSystems(Phase phase);
    void RunPendingStarts();
    template <class F>
    void Walk(BehaviourList& list, F&& fn) {
        Lock lock(*this);
        list.ForEach(fn);
    }
    // Puts a behaviour in or out of the frame lists to match its state.
    void Relist(Behaviour& b);
    void Unlist(Behaviour& b);
    void ApplyQueuedChanges();
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void UnloadScene();
    GameObject* CloneTree(const GameObject& original, Transform* parent);
    void WakeCopy(GameObject* root);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<WorldSystem*> systems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    Scheduler scheduler_{*this};
    Time time_;
    double fixedAccumulator_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<GameObject>> pendingAwake_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    BehaviourList update_{Callback::Update};
    BehaviourList fixedUpdate_{Callback::FixedUpdate};
    std::vector<std::function<void()>> queuedChanges_;
    int lockDepth_ = 0;
    std::uint64_t objectSerial_ = 0;
    std::unordered_set<std::type_index> reportedMissing_;
    std::shared_ptr<MainThreadQueue> mainQueue_ = std::make_shared<MainThreadQueue>();
    SceneManager scenes_{*this};
    int buildDepth_ = 0;
    bool inStep_ = false;
    bool quitRequested_ = false;
    MessageObserver messageObserver_;
    std::mt19937 random_{12345u};
};

}  // namespace engine
