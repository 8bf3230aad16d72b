#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class PreparationQueue;

using SceneBuilder = std::function<void(World&)>;
// Queues, in small steps, the work the scene's build would otherwise do in its first frame.
using ScenePreparer = std::function<void(World&, PreparationQueue&)>;

// The scenes in build order, which one is active, and loading: a load asked for during a frame
// waits for the frame's end, so nothing is torn down under a running callback.
class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Registering a name again replaces its builder in place.
    void Register(std::string name, SceneBuilder builder, ScenePreparer prepare = {});
    // Loaded at the end of the current frame.
    void Load(std::string_view name);
    void Load(int buildIndex);
    // Loads at once (start-up and tests); false for an unknown name. Asked during a frame, it
    // waits for the frame's end like Load.
    bool LoadNow(std::string_view name);
    // Builds extra objects into the current scene, waking them only when done.
    void Build(const SceneBuilder& builder);
    // Runs a builder into this world and leaves what it made asleep: a look at what a scene
    // needs, in a world that is thrown away.
    void BuildAsleep(const SceneBuilder& builder);
    // Queues the named scene's preparation; false when it has none or is unknown.
    bool QueuePreparation(std::string_view name, PreparationQueue& queue);

    const std::string& activeName() const { return active_; }
    int activeIndex() const;
    int count() const { return static_cast<int>(scenes_.size()); }
    const std::string* NameAt(int buildIndex) const;
    bool Has(std::string_view name) const;

    // Used by World once the frame is over.
    void LoadPending();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
        ScenePreparer prepare;
    };
    const Entry* Lookup(std::string_view name) const;

    World& world_;
    std::vector<Entry> scenes_;
    std::string active_;
    std::string pending_;
};

}  // namespace engine
