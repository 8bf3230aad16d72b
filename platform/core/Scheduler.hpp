#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Coroutine.hpp"
#include "platform/core/Object.hpp"

namespace engine {

class Behaviour;
class GameObject;
class World;

// Delayed calls by method name and step sequences, both in scaled time. A sequence started while
// the world is locked takes its first step at once and joins the list when the lock ends.
class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}

    void Invoke(Behaviour& owner, std::string_view method, double dueTime);
    void CancelInvoke(const Behaviour& owner, std::string_view method);  // empty name: all
    bool IsInvoking(const Behaviour& owner, std::string_view method) const;

    int Start(Behaviour& owner, Coroutine routine, double now);
    void Stop(int id);
    void StopAll(const Behaviour& owner);
    void StopAllOn(const GameObject& object);

    // Resumes routines whose wait is over (not end-of-frame waits), then due delayed calls.
    void BeginFrame() { ++frame_; }
    void RunFrame(double now);
    void RunEndOfFrame(double now);
    size_t runningCount() const { return routines_.size() + joining_.size(); }

private:
    struct Delayed {
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        std::string method;
        double due;
        long long order;
        bool cancelled = false;
    };
    struct Routine {
        int id;
        Ref<Behaviour> owner;
        const GameObject* object;
        Coroutine routine;
        long long suspendedFrame = 0;
        bool stopped = false;
    };
    void Resume(Routine& r, double now);
    void Sweep();
    template <class F>
    void ForEachRoutine(F&& fn);

    World& world_;

    std::vector<Delayed> delayed_;
    std::vector<Delayed> running_;  // the calls due this frame, while they run
    std::vector<std::unique_ptr<Routine>> routines_;
    std::vector<std::unique_ptr<Routine>> joining_;  // started while locked
    int nextId_ = 1;
    long long order_ = 0;
    long long frame_ = 0;
};

}  // namespace engine
