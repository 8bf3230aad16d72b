#include "platform/core/Scheduler.hpp"

#include <algorithm>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-9;

// Destruction has been asked for: no further step, as with delayed calls.
bool OwnerDoomed(const Ref<Behaviour>& owner) {
    const Behaviour* b = owner.Get();
    return !b || (b->gameObject() && b->gameObject()->destroying());
}
}  // namespace

void Scheduler::Invoke(Behaviour& owner, std::string_view method, double dueTime) {
    delayed_.push_back({Ref<Behaviour>(&owner), &owner, std::string(method), dueTime, order_++});
}

void Scheduler::CancelInvoke(const Behaviour& owner, std::string_view method) {
    auto matches = [&](const Delayed& d) { return d.ownerKey == &owner && (method.empty() || d.method == method); };
    std::erase_if(delayed_, matches);
    // A call that runs this frame may cancel one due in the same frame.
    for (auto& d : running_)
        if (matches(d)) d.cancelled = true;
}

bool Scheduler::IsInvoking(const Behaviour& owner, std::string_view method) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
        return d.ownerKey == &owner && d.owner && (method.empty() || d.method == method);
    });
}

int Scheduler::Start(Behaviour& owner, Coroutine routine, double now) {
    if (routine.Done()) return 0;
    auto r = std::make_unique<Routine>();
    r->id = nextId_++;
    r->owner = Ref<Behaviour>(&owner);
    r->object = owner.gameObject();
    r->routine = std::move(routine);
    Routine& ref = *r;
    routines_.push_back(std::move(r));
    Resume(ref, now);
    return ref.id;
}

void Scheduler::Stop(int id) {
    for (auto& r : routines_)
        if (r->id == id) r->stopped = true;
}

void Scheduler::StopAll(const Behaviour& owner) {
    for (auto& r : routines_)
        if (r->owner.Get() == &owner) r->stopped = true;
}

void Scheduler::StopAllOn(const GameObject& object) {
    for (auto& r : routines_)
        if (r->object == &object) r->stopped = true;
}

void Scheduler::Resume(Routine& r, double now) {
    auto h = r.routine.handle();
    h.resume();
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
    if (w.kind == CoroutineWait::Kind::Seconds && !w.armed) {
        w.resumeAt = now + w.seconds;
        w.armed = true;
    }
    r.suspendedFrame = frame_;
}

void Scheduler::RunFrame(double now) {
    // Routines started while this runs wait for their own next frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Routine& r = *routines_[i];
        if (r.stopped || OwnerDoomed(r.owner) || r.suspendedFrame == frame_) continue;
        auto& w = r.routine.handle().promise().wait;
        bool ready = false;
        switch (w.kind) {
            case CoroutineWait::Kind::NextFrame: ready = true; break;
            case CoroutineWait::Kind::Seconds: ready = now + kTimeEpsilon >= w.resumeAt; break;
            case CoroutineWait::Kind::Until: ready = !w.until || w.until(); break;
            case CoroutineWait::Kind::EndOfFrame: ready = false; break;
        }
        if (ready) Resume(r, now);
    }

    running_.clear();
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->due <= now + kTimeEpsilon) {
            running_.push_back(std::move(*it));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(running_.begin(), running_.end(),
              [](const Delayed& a, const Delayed& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // By index and by copy: the calls may invoke (into delayed_) and cancel (flags only) as they run.
    for (size_t i = 0; i < running_.size(); ++i) {
        if (running_[i].cancelled) continue;
        Behaviour* b = running_[i].owner.Get();
        if (!b || (b->gameObject() && b->gameObject()->destroying())) continue;
        const std::string method = running_[i].method;
        if (!b->CallMethod(method))
            Log::Warning("delayed call '" + method + "' has no such method on '" +
                         (b->gameObject() ? b->gameObject()->name : "?") + "'");
    }
    running_.clear();
    Sweep();
}

void Scheduler::RunEndOfFrame(double now) {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Routine& r = *routines_[i];
        if (r.stopped || OwnerDoomed(r.owner)) continue;
        if (r.routine.handle().promise().wait.kind == CoroutineWait::Kind::EndOfFrame) Resume(r, now);
    }
    Sweep();
}

void Scheduler::Sweep() {
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) { return r->stopped || !r->owner; });
    std::erase_if(delayed_, [](const Delayed& d) { return !d.owner; });
}

}  // namespace engine
