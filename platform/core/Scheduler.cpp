/*
 * Runs delayed method calls and coroutines against the scaled time the world passes in. A
 * coroutine takes its first step inside Start; later steps come from RunFrame or, for end-of-frame
 * waits, RunEndOfFrame. Stopping sets a flag, and Sweep removes flagged entries after each pass,
 * so the lists are not edited under a walk. BeginFrame must come first in a frame, because its
 * counter tells which routines have already stepped.
 */
#include "platform/core/Scheduler.hpp"

#include <algorithm>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace engine {
namespace {
// Absorbs rounding in summed frame times: ten frames of 0.1 add up to just under 1.0, yet a call
// due at 1.0 still runs on the tenth.
constexpr double kTimeEpsilon = 1e-9;

// Destruction has been asked for: no further step, as with delayed calls.
bool OwnerDoomed(const Ref<Behaviour>& owner) {
    const Behaviour* b = owner.Get();
    return !b || (b->gameObject() && b->gameObject()->destroying());
}
}  // namespace

void Scheduler::Invoke(Behaviour& owner, std::string_view method, double dueTime) {
    // ownerKey is only compared, never dereferenced, so it may outlive the owner. The rising
    // order_ keeps calls with equal due times in the order they were asked for.
    delayed_.push_back({Ref<Behaviour>(&owner), &owner, std::string(method), dueTime, order_++});
}

void Scheduler::CancelInvoke(const Behaviour& owner, std::string_view method) {
    auto matches = [&](const Delayed& d) { return d.ownerKey == &owner && (method.empty() || d.method == method); };
    std::erase_if(delayed_, matches);
    // A call that runs this frame may cancel one due in the same frame.
    for (auto& d : running_)
        if (matches(d)) d.cancelled = true;
}

// Looks at delayed_ only: a method asking about its own call while it runs gets false, unless it
// has been scheduled again.
bool Scheduler::IsInvoking(const Behaviour& owner, std::string_view method) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
        return d.ownerKey == &owner && d.owner && (method.empty() || d.method == method);
    });
}

int Scheduler::Start(Behaviour& owner, Coroutine routine, double now) {
    // Ids start at 1, so 0 can stand for nothing started, and Stop(0) matches no routine.
    if (routine.Done()) return 0;
    auto r = std::make_unique<Routine>();
    r->id = nextId_++;
    r->owner = Ref<Behaviour>(&owner);
    r->object = owner.gameObject();
    r->routine = std::move(routine);
    // The routine lives on the heap, so this reference holds while its pointer moves between
    // vectors.
    Routine& ref = *r;
    // Listed before its first step, which may already stop it.
    if (world_.locked()) {
        // Only the first routine to join queues the move; that one change then carries over the
        // whole batch.
        if (joining_.empty())
            world_.WhenUnlocked([this] {
                for (auto& j : joining_) routines_.push_back(std::move(j));
                joining_.clear();
            });
        joining_.push_back(std::move(r));
    } else {
        routines_.push_back(std::move(r));
    }
    Resume(ref, now);
    return ref.id;
}

template <class F>
void Scheduler::ForEachRoutine(F&& fn) {
    for (auto& r : routines_) fn(*r);
    for (auto& r : joining_) fn(*r);
}

void Scheduler::Stop(int id) {
    // Keeps a flag that is already set, and erases nothing, so a routine may stop itself in the
    // middle of a step.
    ForEachRoutine([id](Routine& r) { r.stopped = r.stopped || r.id == id; });
}

void Scheduler::StopAll(const Behaviour& owner) {
    ForEachRoutine([&owner](Routine& r) { r.stopped = r.stopped || r.owner.Get() == &owner; });
}

void Scheduler::StopAllOn(const GameObject& object) {
    ForEachRoutine([&object](Routine& r) { r.stopped = r.stopped || r.object == &object; });
}

void Scheduler::Resume(Routine& r, double now) {
    auto h = r.routine.handle();
    h.resume();
    // The exception is rethrown only to read its message. It ends this routine and goes no
    // further, so the others still get their turn.
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("step sequence on '") + (r.object ? r.object->name : "?") +
                       "' failed: " + e.what());
        } catch (...) {
            Log::Error(std::string("step sequence on '") + (r.object ? r.object->name : "?") + "' failed");
        }
        r.stopped = true;
        return;
    }
    if (h.done()) {
        r.stopped = true;
        return;
    }
    auto& w = h.promise().wait;
    // The deadline counts from this step: a wait of 0.5 reached at 2.0 resumes at 2.5.
    if (w.kind == CoroutineWait::Kind::Seconds && !w.armed) {
        w.resumeAt = now + w.seconds;
        w.armed = true;
    }
    r.suspendedFrame = frame_;
}

// Both runs happen under the world's lock: what they start joins afterwards, what they stop or
// cancel is only flagged, so the lists hold still.
void Scheduler::RunFrame(double now) {
    for (auto& routine : routines_) {
        Routine& r = *routine;
        // Started this frame: it already took its first step.
        if (r.stopped || OwnerDoomed(r.owner) || r.suspendedFrame == frame_) continue;
        auto& w = r.routine.handle().promise().wait;
        bool ready = false;
        switch (w.kind) {
            case CoroutineWait::Kind::NextFrame: ready = true; break;
            case CoroutineWait::Kind::Seconds: ready = now + kTimeEpsilon >= w.resumeAt; break;
            // An empty condition counts as met.
            case CoroutineWait::Kind::Until: ready = !w.until || w.until(); break;
            case CoroutineWait::Kind::EndOfFrame: ready = false; break;
        }
        if (ready) Resume(r, now);
    }

    // Due calls are taken out before the first one runs, so a call scheduled with no delay by one
    // of them waits for the next frame.
    running_.clear();
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->due <= now + kTimeEpsilon) {
            running_.push_back(std::move(*it));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    // delayed_ is in request order, not time order. At 1.3, a call due at 1.0 runs before one due
    // at 1.2 even if it was requested later.
    std::sort(running_.begin(), running_.end(),
              [](const Delayed& a, const Delayed& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // New calls go to delayed_; a call cancelled by an earlier one this frame is only flagged.
    for (const Delayed& d : running_) {
        if (d.cancelled) continue;
        Behaviour* b = d.owner.Get();
        // Tested just before each call, since an earlier call in this batch may have destroyed the
        // owner.
        if (!b || (b->gameObject() && b->gameObject()->destroying())) continue;
        if (!b->CallMethod(d.method))
            Log::Warning("delayed call '" + d.method + "' has no such method on '" +
                         (b->gameObject() ? b->gameObject()->name : "?") + "'");
    }
    running_.clear();
    Sweep();
}

void Scheduler::RunEndOfFrame(double now) {
    for (auto& routine : routines_) {
        Routine& r = *routine;
        if (r.stopped || OwnerDoomed(r.owner)) continue;
        // Unlike RunFrame, this ignores suspendedFrame: a wait begun earlier in this frame ends in
        // it. A routine that waits for the frame's end again is not revisited until the next
        // frame.
        if (r.routine.handle().promise().wait.kind == CoroutineWait::Kind::EndOfFrame) Resume(r, now);
    }
    Sweep();
}

void Scheduler::Sweep() {
    // A routine whose owner is merely marked for destruction stays listed, unresumed, until the
    // owner is gone.
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) { return r->stopped || !r->owner; });
    std::erase_if(delayed_, [](const Delayed& d) { return !d.owner; });
}

}  // namespace engine
