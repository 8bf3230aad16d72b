#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scheduler.hpp"
#include "platform/core/Time.hpp"

namespace engine {

class World;

// The moments of a frame at which engine systems (physics, tweens, rendering...) run.
enum class Phase { Input, FixedStep, PointerEvents, AfterUpdate, Render, EndOfFrame };

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnPhase(Phase phase, World& world) = 0;
};

using SceneBuilder = std::function<void(World&)>;

// Every object, the frame loop, time, systems and services, and the scenes.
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

    Scheduler& scheduler() { return scheduler_; }

    // --- scenes, in build order
    void RegisterScene(std::string name, SceneBuilder builder);
    // Loaded at the end of the current frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Loads at once (start-up and tests); false for an unknown name. Asked during a frame, it waits
    // for the frame's end like LoadScene, so nothing is torn down under a running callback.
    bool LoadSceneNow(std::string_view name);
    // Builds extra objects into the current scene, waking them only when done.
    void Build(const SceneBuilder& builder);
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::string* SceneNameAt(int buildIndex) const;
    bool HasScene(std::string_view name) const;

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

    // --- used by GameObject and Behaviour
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void QueueAwake(GameObject& object);

private:
    void RunSystems(Phase phase);
    void RunPendingStarts();
    void ForEachBehaviour(const std::function<void(Behaviour&)>& fn);
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void UnloadScene();
    GameObject* CloneTree(const GameObject& original, Transform* parent);
    void WakeCopy(GameObject* root);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<WorldSystem*> systems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    Scheduler scheduler_;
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
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    int buildDepth_ = 0;
    bool inStep_ = false;
    bool quitRequested_ = false;
    MessageObserver messageObserver_;
    std::mt19937 random_{12345u};
};

}  // namespace engine
