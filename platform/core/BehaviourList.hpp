#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"

namespace engine {

// The behaviours that receive one per-frame callback, in the order the frame calls them (object
// creation order, then attach order). Used by World.
//
// While the world is locked, Add only queues and Remove only blanks the entry, so a walk in
// progress never sees the vector move: a removed entry is skipped, an added one joins when the
// world applies the queued changes (Apply) at the end of the outermost walk. Unlocked, both
// change the list at once.
class BehaviourList {
public:
    explicit BehaviourList(Callback callback) : bit_(static_cast<CallbackMask>(callback)) {}

    void Add(Behaviour& b, bool locked);
    void Remove(Behaviour& b, bool locked);
    // Merges the queued entries and drops the blanks.
    void Apply();

    // The caller holds the world's lock for the whole walk.
    template <class F>
    void ForEach(F&& fn) {
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i)
            if (Behaviour* b = entries_[i].behaviour) fn(*b);
    }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t order;
        Behaviour* behaviour;
    };
    CallbackMask bit_;
    std::vector<Entry> entries_;  // sorted by order; null entries are blanks left by Remove
    std::vector<Entry> pending_;
    bool holes_ = false;
};

}  // namespace engine
