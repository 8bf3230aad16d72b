/*
 * Keeps behaviours sorted by order_ and records membership as this list's bit in listed_. While
 * locked, Add fills pending_ and Remove blanks entries in place; Apply then erases the blanks and
 * merges the queue.
 */
#include "platform/core/BehaviourList.hpp"

#include <algorithm>

namespace engine {
namespace {
bool ByOrder(const auto& a, const auto& b) { return a.order < b.order; }
bool BeforeOrder(const auto& e, std::uint64_t order) { return e.order < order; }
}  // namespace

void BehaviourList::Add(Behaviour& b, bool locked) {
    // The bit is set for queued entries as well, so a second Add does nothing whether the first
    // was locked or not.
    if (b.listed_ & bit_) return;
    b.listed_ |= bit_;
    Entry e{b.order_, &b};
    if (locked) {
        pending_.push_back(e);
        return;
    }
    auto at = std::lower_bound(entries_.begin(), entries_.end(), e.order, BeforeOrder<Entry>);
    entries_.insert(at, e);
}

void BehaviourList::Remove(Behaviour& b, bool locked) {
    if (!(b.listed_ & bit_)) return;
    b.listed_ &= ~bit_;
    auto pendingAt = std::find_if(pending_.begin(), pending_.end(), [&](const Entry& e) { return e.behaviour == &b; });
    // A queued entry can be erased even while locked, since ForEach reads only entries_.
    if (pendingAt != pending_.end()) {
        pending_.erase(pendingAt);
        return;
    }
    // Blanks keep their order, so the search still works with holes in the list.
    auto at = std::lower_bound(entries_.begin(), entries_.end(), b.order_, BeforeOrder<Entry>);
    // The search only finds the first entry of this order; the pointer decides which one is meant.
    for (; at != entries_.end() && at->order == b.order_; ++at)
        if (at->behaviour == &b) {
            if (locked) {
                at->behaviour = nullptr;
                holes_ = true;
            } else {
                entries_.erase(at);
            }
            return;
        }
}

void BehaviourList::Apply() {
    if (holes_) {
        std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
        holes_ = false;
    }
    if (pending_.empty()) return;
    std::sort(pending_.begin(), pending_.end(), ByOrder<Entry, Entry>);
    // An index rather than an iterator, because the insert may reallocate. Orders 1, 4, 7 with
    // pending 5, 2 become 1, 4, 7, 2, 5 and merge to 1, 2, 4, 5, 7.
    const auto middle = static_cast<std::ptrdiff_t>(entries_.size());
    entries_.insert(entries_.end(), pending_.begin(), pending_.end());
    std::inplace_merge(entries_.begin(), entries_.begin() + middle, entries_.end(), ByOrder<Entry, Entry>);
    pending_.clear();
}

}  // namespace engine
