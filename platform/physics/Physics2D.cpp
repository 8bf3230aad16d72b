// What this file must do: once per fixed step, find which pairs of live colliders overlap and tell
// each side's listeners (enter, stay, exit) by the rules in Physics2D.hpp, while those callbacks
// move, enable, disable, create and destroy colliders; and answer point and overlap queries about
// the present, for the input side and for game code.
//
// The algorithm, per step:
//  1. Refresh: a still collider (not moved, which its transform tells it; offset, settings, trigger
//     flag and listeners as before, its object not being destroyed) costs one look at its entry,
//     its object and its collider's settings, and no call. Any other is asked for its world shape;
//     a rebuilt shape (or one that came or went) takes a new value of the change clock, joins this
//     step's changed list and moves its proxy in Box2D's b2DynamicTree, which keeps a fat box
//     (shape box plus a margin) per collider.
//  2. Candidates: a collider whose fat box had to move, or that just started listening, queries the
//     tree; what it finds becomes a candidate pair, kept from step to step until the fat boxes part.
//     A pair where neither object has a behaviour overriding a trigger callback is not made at all:
//     nobody could hear it.
//  3. Classify: only the pairs of a collider that changed, or of one holding a pair with it, are
//     looked at, and their shapes tested again only if a side changed after the last test; a
//     still pair keeps its answer. The pairs that end go on this step's exit list.
//  4. Deliver: the exits, then, entry by entry in order, the enters and stays: Classify's answer
//     for the pairs it looked at, and a stay for every touching pair of an entry it did not (from
//     the entry's list of where its touching pairs are), straight to each side's cached listeners,
//     under the world's lock. A collider that comes or goes meanwhile only queues its change
//     (World::WhenUnlocked): one that goes stops being live at once, and its pairs end and hear
//     their exits when the lock ends. Dead entries and pairs are swept when nothing is locked.
//
// The data: one ColliderEntry per registration, in order of enabling (its serial). An entry owns its
// candidate pairs with later-enabled colliders in a small vector sorted by the other's serial, so
// walking the entries and then their pairs is the promised order with no sort or search per step;
// it also lists the entries holding pairs with it, to pass on that it changed.
// A pair is 16 bytes and names the other side by slot; what classifying needs of that side (live,
// trigger, listening, when it last changed) sits in a packed array by slot, so the pass stays in
// cache. Calls take plain references: no handle is copied in the walks. Each entry caches, per
// trigger callback, its object's behaviours that override it, rebuilt when the object's component
// counter moves; being enabled is checked at the call.

#include "platform/physics/Physics2D.hpp"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/ColliderShape.hpp"

namespace engine {

enum TriggerKind : size_t { kEnter = 0, kStay = 1, kExit = 2 };

struct ColliderEntry;

enum class ShapeKind : std::uint8_t { Circle, Box, Other };

// Small on purpose: every step walks every candidate (several per collider in a crowd).
struct ColliderPair {
    enum class Next : std::uint8_t { None, Enter, Stay, Exit };
    explicit ColliderPair(std::uint32_t slot) : otherSlot(slot) {}
    std::uint32_t otherSlot;  // the later-enabled side; the entry holding the pair is the earlier
    Next next = Next::None;   // what this step's walks have to deliver
    bool overlap : 1 = false;   // the last test's answer
    bool touching : 1 = false;  // entered and not yet exited
    bool enteredOwner : 1 = false;
    bool enteredOther : 1 = false;
    bool drop : 1 = false;  // the candidate ends with this step's exits
    bool dead : 1 = false;  // swept at the next step
    std::uint64_t testedAt = 0;  // the change clock at its last shape test (0: never)
};
static_assert(sizeof(ColliderPair) == 16);

// Aligned so that what the still check reads is one cache line.
struct alignas(64) ColliderEntry {
    // What every step looks at first, in one cache line: the still check.
    // Good while the entry is neither dead nor freed (a collider freed while registered says so).
    Collider2D* raw = nullptr;
    const GameObject* object = nullptr;
    Transform* transform = nullptr;  // the object's; nullptr once the collider was freed
    std::uint64_t listensFor = ~std::uint64_t{0};  // the object's component counter `listens` was found for
    // What the shape was last placed from: the offset and, for a circle or a box, its size (as bits).
    std::uint64_t seenOffset = 0;
    std::uint64_t seenSettings = 0;
    // ... and what the delivery walk looks at first.
    int touchingOwned = 0;    // its pairs that are touching
    bool moved = true;        // its world placement changed since the shape was last placed
    bool live = false;        // live with a shape, and so in the tree (false at once when it leaves)
    bool trigger = false;
    ShapeKind kind = ShapeKind::Other;
    bool dirty = false;       // this step, it or the other side of one of its pairs changed
    bool dead = false;        // unregistered or freed; swept at the next step
    bool gone = false;        // dead or leaving
    bool leaving = false;     // unregistered during a walk; ends when the world unlocks
    bool freed = false;       // its collider was freed while registered
    bool needsQuery = false;  // its fat box moved since the last candidate search
    bool deadPairs = false;
    bool touchingStale = true;  // touchingAt needs rebuilding
    std::uint32_t slot = 0;     // its place in State::hot and State::bySlot
    std::uint32_t index = 0;    // its place in State::entries (and State::walk)
    int32 proxy = b2_nullNode;
    std::uint64_t serial = 0;
    std::uint64_t version = 0;  // the collider's shape version the proxy was placed for
    b2Vec2 lastCenter{0, 0};
    const ColliderShape* shape = nullptr;  // the collider's own, valid while it is live
    // Where the touching pairs are in `pairs`, for the stays of a step it did not change.
    std::vector<std::uint32_t> touchingAt;
    std::vector<ColliderPair> pairs;  // ascending serial of the other side
    std::vector<std::uint32_t> owners;  // slots of the entries holding a pair with this one
    std::uint64_t listenersFor = ~std::uint64_t{0};  // the object's component counter they were built for
    std::array<std::vector<Behaviour*>, 3> listeners;
    // Told by the transform, so that a still step need not ask it.
    struct Watch final : TransformWatcher {
        ColliderEntry* entry = nullptr;
        void TransformMoved() override { entry->moved = true; }
    } watch;
};

namespace {

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The tree pads every box by a fixed 0.1 of its units, sized for metres; our areas are a few
// tenths of a unit across, and that pad made each a candidate of a dozen neighbours it never
// touches. In tree units of half ours the pad is 0.05: a smaller one makes moving colliders
// leave their boxes nearly every step (measured with bench/workload and bench/physics).
constexpr float kTreeScale = 2;

b2AABB ToTree(const b2AABB& box) {
    b2AABB out;
    out.lowerBound = kTreeScale * box.lowerBound;
    out.upperBound = kTreeScale * box.upperBound;
    return out;
}

constexpr Callback kCallbackOf[3] = {Callback::TriggerEnter, Callback::TriggerStay, Callback::TriggerExit};

// Settings as words, for the still check: one compare instead of a float compare per field, and a
// value set again to itself still reads as unchanged.
std::uint64_t Bits(Vector2 v) {
    static_assert(sizeof(Vector2) == sizeof(std::uint64_t));
    std::uint64_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}
std::uint64_t Bits(float f) {
    std::uint32_t out;
    std::memcpy(&out, &f, sizeof out);
    return out;
}

bool Live(const ColliderEntry& e) {
    return !e.gone && !e.freed && e.raw->enabled() && e.object->activeInHierarchy() && !e.object->destroying();
}

// Live, for the delivery walk: a collider switched off, or its object deactivated, during the walk
// leaves at once (gone), so what remains to look at is whether its object is being destroyed.
bool Hearable(const ColliderEntry& e) { return !e.gone && !e.object->destroying(); }

}  // namespace

// What the pair pass reads of the other side, packed so that the pass stays in cache instead of
// chasing every pair's entry.
struct EntryHot {
    std::uint64_t changedAt = 0;  // the change clock when its shape, liveness or listening last changed
    bool live = false;
    bool trigger = false;
    bool listens = false;  // its object has a behaviour overriding a trigger callback, enabled or not
};

struct Physics2D::State {
    World* world = nullptr;
    std::vector<EntryHot> hot;
    std::vector<ColliderEntry*> bySlot;
    std::uint64_t clock = 0;
    // This step's pairs that end, sorted into pair order before they are heard.
    struct Work {
        ColliderEntry* owner;
        std::uint32_t pair;
    };
    std::vector<Work> exitWork;
    std::vector<ColliderEntry*> changed, dirty, toQuery;  // this step's, gathered by the refresh pass
    // By entry index, this step's entries for the delivery walk (touching pairs, or dirty), so that
    // it does not fetch every entry again.
    std::vector<std::uint8_t> walk;
    std::vector<std::uint32_t> freeSlots;
    b2DynamicTree tree;
    std::vector<std::unique_ptr<ColliderEntry>> entries;  // ascending serial
    std::uint64_t nextSerial = 1;
    int registered = 0;
    int touching = 0;
    bool deadEntries = false;
    std::vector<ColliderEntry*> withDeadPairs;  // for the sweep
    std::uint64_t tests = 0;

    void DropProxy(ColliderEntry& e) {
        if (e.proxy == b2_nullNode) return;
        tree.DestroyProxy(e.proxy);
        e.proxy = b2_nullNode;
    }

    // The common case: live, placed, and nothing it is built from has changed since its entry last
    // looked (the entry keeps its own copy: a query between steps may have rebuilt the shape). A
    // registered collider is enabled on an active object (it leaves at once otherwise), so of its
    // liveness only a destroy in progress needs looking at.
    static bool Still(const ColliderEntry& e) {
        if (!e.live) return false;
        const GameObject& go = *e.object;
        const Collider2D& c = *e.raw;
        return !go.destroying() && e.listensFor == go.componentsChanged() && c.isTrigger == e.trigger &&
               !e.moved && Bits(c.offset) == e.seenOffset && SettingsAsSeen(e);
    }
    // The engine's own simple shapes compare their one setting inline; any other kind asks.
    static bool SettingsAsSeen(const ColliderEntry& e) {
        switch (e.kind) {
            case ShapeKind::Circle: return Bits(static_cast<const CircleCollider2D&>(*e.raw).radius) == e.seenSettings;
            case ShapeKind::Box: return Bits(static_cast<const BoxCollider2D&>(*e.raw).size) == e.seenSettings;
            case ShapeKind::Other: break;
        }
        const Collider2D& c = *e.raw;
        if (c.SettingsChanged()) c.cache_->settingsChanged = true;  // remembered for the rebuild
        return !c.cache_->settingsChanged && c.shapeVersion() == e.version;
    }
    // What Still compares, as the shape was just built from it.
    static void Seen(ColliderEntry& e) {
        const Collider2D& c = *e.raw;
        e.moved = false;
        e.seenOffset = Bits(c.offset);
        switch (e.kind) {
            case ShapeKind::Circle: e.seenSettings = Bits(static_cast<const CircleCollider2D&>(c).radius); break;
            case ShapeKind::Box: e.seenSettings = Bits(static_cast<const BoxCollider2D&>(c).size); break;
            case ShapeKind::Other: break;
        }
    }
    // Brings an entry that is not Still up to date; what changed joins this step's lists
    // (`changed`, `toQuery`), also when a query between steps did it.
    void Refresh(ColliderEntry& e) {
        const bool wasLive = e.live;
        const std::uint64_t version = e.version;
        Place(e);
        EntryHot& h = hot[e.slot];
        bool listens = h.listens;
        if (e.listensFor != e.object->componentsChanged()) {
            e.listensFor = e.object->componentsChanged();
            listens = Listens(*e.object);
            // Pairs with colliders nobody hears were never made: look for them again.
            if (listens && !h.listens && e.live) e.needsQuery = true;
        }
        if (e.live != wasLive || e.version != version || e.trigger != h.trigger || listens != h.listens) {
            h.changedAt = ++clock;
            changed.push_back(&e);
        }
        if (e.needsQuery) toQuery.push_back(&e);
        h.live = e.live;
        h.trigger = e.trigger;
        h.listens = listens;
    }
    static bool Listens(const GameObject& go) {
        for (const auto& component : go.components())
            if (Behaviour* b = component->AsBehaviour(); b && (b->callbacks() & kTriggerCallbacks) != 0) return true;
        return false;
    }
    void Place(ColliderEntry& e) {
        const Collider2D* c = e.freed ? nullptr : e.raw;
        if (!c || !Live(e)) {
            e.live = false;
            DropProxy(e);
            return;
        }
        const ColliderShape& shape = c->WorldShape();
        e.trigger = c->isTrigger;
        if (shape.empty()) {
            e.live = false;
            DropProxy(e);
            return;
        }
        e.live = true;
        e.shape = &shape;
        Seen(e);
        const std::uint64_t version = c->shapeVersion();
        const b2AABB box = ToTree(shape.aabb());
        if (e.proxy == b2_nullNode) {
            e.proxy = tree.CreateProxy(box, &e);
            e.needsQuery = true;
        } else if (version != e.version) {
            if (!FitsItsFatBox(e.proxy, box) && tree.MoveProxy(e.proxy, box, box.GetCenter() - e.lastCenter))
                e.needsQuery = true;
        } else {
            return;
        }
        e.version = version;
        e.lastCenter = box.GetCenter();
    }

    // Part of what MoveProxy decides, without the call: the box is still inside its fat box, and that
    // is not so much larger that the tree would shrink it (Box2D shrinks one larger than the box by
    // five margins and more). Most moves of most colliders stop here.
    bool FitsItsFatBox(int32 proxy, const b2AABB& box) const {
        const b2AABB& fat = tree.GetFatAABB(proxy);
        if (!fat.Contains(box)) return false;
        const b2Vec2 huge(5 * b2_aabbExtension, 5 * b2_aabbExtension);
        b2AABB limit;
        limit.lowerBound = box.lowerBound - huge;
        limit.upperBound = box.upperBound + huge;
        return limit.Contains(fat);
    }

    void RefreshAll() {
        for (size_t i = 0; i < entries.size(); ++i)
            if (!entries[i]->dead && !Still(*entries[i])) Refresh(*entries[i]);
    }

    size_t IndexOf(std::uint64_t serial) const {
        auto it = std::lower_bound(entries.begin(), entries.end(), serial,
                                   [](const std::unique_ptr<ColliderEntry>& e, std::uint64_t s) { return e->serial < s; });
        return static_cast<size_t>(it - entries.begin());
    }

    auto PairFor(ColliderEntry& owner, std::uint64_t otherSerial) {
        return std::lower_bound(owner.pairs.begin(), owner.pairs.end(), otherSerial,
                                [this](const ColliderPair& p, std::uint64_t s) { return bySlot[p.otherSlot]->serial < s; });
    }

    void AddCandidate(ColliderEntry& x, ColliderEntry& y) {
        ColliderEntry& owner = x.serial < y.serial ? x : y;
        ColliderEntry& other = x.serial < y.serial ? y : x;
        auto it = PairFor(owner, other.serial);
        if (it != owner.pairs.end() && it->otherSlot == other.slot) {
            // Revived: the sweep that would drop it also drops its place in other.owners.
            if (it->dead) *it = ColliderPair(other.slot);
            return;
        }
        owner.pairs.insert(it, ColliderPair(other.slot));
        owner.touchingStale = true;
        other.owners.push_back(owner.slot);
    }

    void FindCandidates() {
        struct Collector {
            State* s;
            ColliderEntry* self;
            bool QueryCallback(int32 proxy) {
                auto* o = static_cast<ColliderEntry*>(s->tree.GetUserData(proxy));
                // A pair that no side hears is not kept at all.
                if (o != self && o->object != self->object && !o->dead &&
                    (s->hot[self->slot].listens || s->hot[o->slot].listens))
                    s->AddCandidate(*self, *o);
                return true;
            }
        };
        for (ColliderEntry* e : toQuery) {
            if (e->dead || !e->live || !e->needsQuery) continue;
            e->needsQuery = false;
            Collector collector{this, e};
            tree.Query(&collector, tree.GetFatAABB(e->proxy));
        }
        toQuery.clear();
    }

    // Decides what the pairs of changed colliders have to hear this step and lists those that end.
    // Only pairs with a side that changed are looked at; the others keep what they were, and a
    // still touching pair simply stays (the delivery walk finds it).
    void Classify() {
        using Next = ColliderPair::Next;
        exitWork.clear();
        dirty.clear();
        auto mark = [this](ColliderEntry& e) {
            if (e.dead || e.dirty) return;
            e.dirty = true;
            walk[e.index] = 1;
            dirty.push_back(&e);
        };
        for (ColliderEntry* e : changed) {
            mark(*e);
            for (std::uint32_t slot : e->owners) mark(*bySlot[slot]);
        }
        changed.clear();
        for (ColliderEntry* ownerPtr : dirty) {
            ColliderEntry& owner = *ownerPtr;
            const EntryHot& ownerHot = hot[owner.slot];
            for (std::uint32_t j = 0; j < owner.pairs.size(); ++j) {
                ColliderPair& p = owner.pairs[j];
                if (p.dead) continue;
                const EntryHot& o = hot[p.otherSlot];
                p.drop = false;
                if (!owner.live || !o.live || (!ownerHot.listens && !o.listens)) {
                    p.drop = true;
                } else if (ownerHot.changedAt > p.testedAt || o.changedAt > p.testedAt) {
                    const ColliderEntry& other = *bySlot[p.otherSlot];
                    if (!b2TestOverlap(tree.GetFatAABB(owner.proxy), tree.GetFatAABB(other.proxy))) {
                        p.drop = true;
                    } else {
                        p.overlap = owner.shape->Overlaps(*other.shape);
                        p.testedAt = clock;
                        ++tests;
                    }
                }
                const bool report = !p.drop && p.overlap && (owner.trigger || o.trigger);
                p.next = p.touching ? (report ? Next::Stay : Next::Exit) : (report ? Next::Enter : Next::None);
                if (p.next == Next::Exit) exitWork.push_back({&owner, j});
                if (p.drop && !p.touching) Bury(owner, p);
            }
        }
        std::sort(exitWork.begin(), exitWork.end(), [](const Work& x, const Work& y) {
            return x.owner->serial < y.owner->serial || (x.owner == y.owner && x.pair < y.pair);
        });
    }

    // The pair ends for good: swept at the next step.
    void Bury(ColliderEntry& owner, ColliderPair& p) {
        p.dead = true;
        if (owner.deadPairs) return;
        owner.deadPairs = true;
        withDeadPairs.push_back(&owner);
    }

    void Sweep() {
        // Dead entries are still here: they go below.
        for (ColliderEntry* e : withDeadPairs) {
            for (const ColliderPair& p : e->pairs) {
                if (!p.dead) continue;
                auto& owners = bySlot[p.otherSlot]->owners;
                auto at = std::find(owners.begin(), owners.end(), e->slot);
                if (at != owners.end()) {
                    *at = owners.back();
                    owners.pop_back();
                }
            }
            std::erase_if(e->pairs, [](const ColliderPair& p) { return p.dead; });
            e->deadPairs = false;
            e->touchingStale = true;
        }
        withDeadPairs.clear();
        if (deadEntries) {
            auto dead = [](const ColliderEntry* e) { return e->dead; };
            std::erase_if(changed, dead);
            std::erase_if(toQuery, dead);
            for (auto& e : entries)
                if (e->dead) freeSlots.push_back(e->slot);
            std::erase_if(entries, [](const std::unique_ptr<ColliderEntry>& e) { return e->dead; });
            for (std::uint32_t i = 0; i < entries.size(); ++i) entries[i]->index = i;
            deadEntries = false;
        }
    }

    void RebuildListeners(ColliderEntry& e, const GameObject& go) {
        // Behaviours added by earlier callbacks are woken before they hear anything.
        world->FlushAwake();
        for (auto& list : e.listeners) list.clear();
        for (const auto& component : go.components())
            if (auto* b = dynamic_cast<Behaviour*>(component.get()))
                for (size_t k = 0; k < 3; ++k)
                    if (b->Overrides(kCallbackOf[k])) e.listeners[k].push_back(b);
        e.listenersFor = go.componentsChanged();
    }

    // To the enabled listeners of `self` for `kind`, while its object stays active and, for an
    // enter or a stay, both sides stay live (an exit also reaches the side that went).
    template <TriggerKind kind>
    void Deliver(ColliderEntry& self, const ColliderEntry& other) {
        // The caller holds the world's lock, so no delivery nests in this one and the list stays put.
        const GameObject* go = self.object;
        if (self.listenersFor != go->componentsChanged()) RebuildListeners(self, *go);
        for (Behaviour* b : self.listeners[kind]) {
            if constexpr (kind == kExit) {
                if (!go->activeInHierarchy() || go->destroying()) break;
            } else {
                if (!Hearable(self) || !Hearable(other)) break;
            }
            if (!b->enabled()) continue;
            if constexpr (kind == kEnter) b->OnTriggerEnter2D(*other.raw);
            else if constexpr (kind == kStay) b->OnTriggerStay2D(*other.raw);
            else b->OnTriggerExit2D(*other.raw);
        }
    }

    // The enter (when `enter`) and the stay of one pair, to the sides still live at each call.
    void Hear(ColliderEntry& owner, ColliderPair& p, bool enter) {
        ColliderEntry& other = *bySlot[p.otherSlot];
        if (enter) {
            if (!Hearable(owner) || !Hearable(other)) return;
            p.touching = true;
            ++touching;
            ++owner.touchingOwned;
            owner.touchingStale = true;
            p.enteredOwner = true;
            Deliver<kEnter>(owner, other);
            if (p.dead || !Hearable(owner) || !Hearable(other)) return;
            p.enteredOther = true;
            Deliver<kEnter>(other, owner);
            if (p.dead) return;
        }
        // Deliver looks at both sides before each call.
        if (p.enteredOwner) Deliver<kStay>(owner, other);
        if (p.enteredOther && !p.dead) Deliver<kStay>(other, owner);
    }

    // The stays of an entry that did not change this step: its touching pairs, which stay put.
    void StayAll(ColliderEntry& owner) {
        if (owner.touchingStale) FindTouching(owner);
        for (std::uint32_t j : owner.touchingAt) {
            ColliderPair& p = owner.pairs[j];
            ColliderEntry& other = *bySlot[p.otherSlot];
            if (p.enteredOwner) Deliver<kStay>(owner, other);
            if (p.enteredOther && !p.dead) Deliver<kStay>(other, owner);
        }
    }

    void FindTouching(ColliderEntry& e) {
        e.touchingAt.clear();
        for (std::uint32_t j = 0; j < e.pairs.size(); ++j)
            if (e.pairs[j].touching && !e.pairs[j].dead) e.touchingAt.push_back(j);
        e.touchingStale = false;
    }

    // Ends every pair of `e` now, in pair order; with `tell`, the sides that got the enter hear the exit.
    void Kill(ColliderEntry& e, bool tell) {
        e.dead = true;
        e.gone = true;
        e.live = false;
        hot[e.slot].live = false;
        deadEntries = true;
        --registered;
        DropProxy(e);
        if (e.transform) e.transform->Unwatch(e.watch);
        e.transform = nullptr;
        struct Ended {
            ColliderEntry* owner;
            ColliderEntry* other;
            bool toOwner, toOther;
        };
        std::vector<Ended> ended;
        auto end = [&](ColliderEntry& owner, ColliderPair& p) {
            if (p.dead) return;
            Bury(owner, p);
            if (!p.touching) return;
            p.touching = false;
            --touching;
            --owner.touchingOwned;
            owner.touchingStale = true;
            ended.push_back({&owner, bySlot[p.otherSlot], p.enteredOwner, p.enteredOther});
        };
        const size_t at = IndexOf(e.serial);
        for (size_t i = 0; i < at; ++i) {
            ColliderEntry& owner = *entries[i];
            auto it = PairFor(owner, e.serial);
            if (it != owner.pairs.end() && it->otherSlot == e.slot) end(owner, *it);
        }
        for (ColliderPair& p : e.pairs) end(e, p);
        if (!tell) return;
        World::Lock lock(*world);
        for (const Ended& x : ended) {
            if (x.toOwner) Deliver<kExit>(*x.owner, *x.other);
            if (x.toOther) Deliver<kExit>(*x.other, *x.owner);
        }
    }
};

Physics2D::Physics2D(World& world) : world_(&world), id_(NextId()), state_(std::make_unique<State>()) {
    state_->world = &world;
}
Physics2D::~Physics2D() {
    // Colliders that outlive the physics must not point at its entries.
    for (auto& e : state_->entries)
        if (!e->freed && !e->dead) {
            e->raw->registration_.Clear();
            e->transform->Unwatch(e->watch);
        }
}

Physics2D& Physics2D::Install(World& world) {
    if (Physics2D* existing = world.Get<Physics2D>()) {
        world.AddSystem(existing);
        return *existing;
    }
    auto physics = std::make_shared<Physics2D>(world);
    world.Provide<Physics2D>(physics);
    world.AddSystem(physics.get());
    for (const auto& object : world.objects())
        if (object->activeInHierarchy() && !object->destroying())
            for (Collider2D* c : object->GetComponents<Collider2D>())
                if (c->enableSeen_) physics->Register(*c);
    return *physics;
}

void Physics2D::OnPhase(Phase phase, World&) {
    if (phase == Phase::FixedStep) FixedStep();
}

void Physics2D::Register(Collider2D& collider) {
    if (collider.registration_.owner == id_ && collider.registration_.entry) return;
    if (world_->locked()) {
        // Still live when the lock ends, else it was switched off again in the meantime.
        world_->WhenUnlocked([this, ref = Ref<Collider2D>(&collider)] {
            if (Collider2D* c = ref.Get(); c && c->IsLive()) Register(*c);
        });
        return;
    }
    State& s = *state_;
    s.Sweep();
    auto entry = std::make_unique<ColliderEntry>();
    entry->raw = &collider;
    entry->object = collider.gameObject();
    entry->transform = collider.gameObject()->transform();
    entry->watch.entry = entry.get();
    entry->transform->Watch(entry->watch);
    entry->kind = dynamic_cast<CircleCollider2D*>(&collider) ? ShapeKind::Circle
                  : dynamic_cast<BoxCollider2D*>(&collider) ? ShapeKind::Box
                                                             : ShapeKind::Other;
    entry->serial = s.nextSerial++;
    entry->index = static_cast<std::uint32_t>(s.entries.size());
    if (s.freeSlots.empty()) {
        entry->slot = static_cast<std::uint32_t>(s.hot.size());
        s.hot.emplace_back();
        s.bySlot.push_back(entry.get());
    } else {
        entry->slot = s.freeSlots.back();
        s.freeSlots.pop_back();
        s.hot[entry->slot] = {};
        s.bySlot[entry->slot] = entry.get();
    }
    collider.registration_.owner = id_;
    collider.registration_.entry = entry.get();
    s.entries.push_back(std::move(entry));
    ++s.registered;
}

void Physics2D::Unregister(Collider2D& collider) {
    if (collider.registration_.owner != id_ || !collider.registration_.entry) return;
    ColliderEntry& e = *collider.registration_.entry;
    collider.registration_.Clear();
    if (world_->locked()) {
        // Nothing sweeps while locked, so the entry waits for its end.
        e.leaving = true;
        e.gone = true;
        e.live = false;  // to queries too; the step after the walk drops its proxy
        world_->WhenUnlocked([this, &e] { state_->Kill(e, true); });
        return;
    }
    state_->Kill(e, true);
}

void Physics2D::Forget(ColliderEntry& entry) {
    entry.freed = true;
    entry.live = false;
    // Its object is being torn down, maybe after its parents.
    if (entry.transform) entry.transform->DropWatcher(entry.watch);
    entry.transform = nullptr;
}

int Physics2D::colliderCount() const { return state_->registered; }
int Physics2D::pairCount() const { return state_->touching; }
std::uint64_t Physics2D::pairTests() const { return state_->tests; }

void Physics2D::FixedStep() {
    State& s = *state_;
    s.Sweep();
    World::Lock lock(*world_);
    // Under the lock nothing joins or is swept: the entries stay put.
    const size_t count = s.entries.size();
    // Whole words of marks, the tail zero, so that the walk can skip eight entries at a time.
    s.walk.assign((count + 7) / 8 * 8, 0);
    // Held apart from the vectors, which the refreshes do not resize, so that the loop need not
    // reload them after every store.
    const std::unique_ptr<ColliderEntry>* const entries = s.entries.data();
    std::uint8_t* const walk = s.walk.data();
    for (size_t i = 0; i < count; ++i) {
        ColliderEntry& e = *entries[i];
        // A count only falls until the delivery walk (ends at once are for pairs of colliders gone).
        walk[i] = e.touchingOwned != 0;
        // Not live when dead, leaving or freed.
        if (State::Still(e) || e.dead) continue;
        // Freed without leaving: it cannot be handed to anyone, so its pairs end unheard.
        if (e.freed) s.Kill(e, false);
        else s.Refresh(e);
    }
    s.FindCandidates();
    s.Classify();

    using Next = ColliderPair::Next;
    // Under the lock nothing is added or swept, so the entries and their pairs stay put.
    for (const State::Work& w : s.exitWork) {
        ColliderEntry& owner = *w.owner;
        ColliderPair& p = owner.pairs[w.pair];
        if (p.dead || p.next != Next::Exit) continue;
        p.next = Next::None;
        p.touching = false;
        --s.touching;
        --owner.touchingOwned;
        owner.touchingStale = true;
        if (p.drop) s.Bury(owner, p);
        const bool toOwner = p.enteredOwner, toOther = p.enteredOther;
        p.enteredOwner = p.enteredOther = false;
        ColliderEntry& other = *s.bySlot[p.otherSlot];
        if (toOwner) s.Deliver<kExit>(owner, other);
        if (toOther) s.Deliver<kExit>(other, owner);
    }
    // Enters and stays in pair order: what Classify decided for a changed entry's pairs, and a stay
    // for every touching pair of one that did not change.
    for (size_t i = 0; i < count; ++i) {
        if (i % 8 == 0) {
            std::uint64_t marks;
            std::memcpy(&marks, &s.walk[i], sizeof marks);
            if (marks == 0) {
                i += 7;
                continue;
            }
        }
        if (!s.walk[i]) continue;
        ColliderEntry& owner = *s.entries[i];
        // A dead entry is neither dirty nor touching.
        if (!owner.dirty && owner.touchingOwned == 0) continue;
        if (owner.dirty) {
            owner.dirty = false;
            for (std::uint32_t j = 0; j < owner.pairs.size(); ++j) {
                ColliderPair& p = owner.pairs[j];
                const Next next = p.next;
                if (p.dead || next == Next::None || next == Next::Exit) continue;
                p.next = Next::None;
                s.Hear(owner, p, next == Next::Enter);
            }
        } else if (owner.touchingOwned != 0) {
            s.StayAll(owner);
        }
    }
}

// ---------------------------------------------------------------- queries

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    State& s = *state_;
    s.RefreshAll();
    struct Hit {
        Collider2D* collider;
        float z;
        std::uint64_t serial;
    };
    struct Collector {
        State* s;
        b2Vec2 point;
        std::vector<Hit> hits;
        bool QueryCallback(int32 proxy) {
            auto* e = static_cast<ColliderEntry*>(s->tree.GetUserData(proxy));
            Collider2D* c = e->raw;
            if (e->live && e->shape->Contains({point.x, point.y}))
                hits.push_back({c, c->transform()->position().z, e->serial});
            return true;
        }
    } collector{&s, {world.x, world.y}, {}};
    b2AABB box;
    box.lowerBound = box.upperBound = kTreeScale * collector.point;
    s.tree.Query(&collector, box);
    std::sort(collector.hits.begin(), collector.hits.end(), [](const Hit& x, const Hit& y) {
        return x.z < y.z || (x.z == y.z && x.serial > y.serial);
    });
    std::vector<Collider2D*> out;
    out.reserve(collector.hits.size());
    for (const Hit& h : collector.hits) out.push_back(h.collider);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 world) {
    auto hits = OverlapPointAll(world);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::Overlapping(const Collider2D& collider) {
    std::vector<Collider2D*> out;
    if (collider.registration_.owner != id_ || !collider.registration_.entry) return out;
    State& s = *state_;
    s.RefreshAll();
    const ColliderEntry& self = *collider.registration_.entry;
    if (!self.live) return out;
    struct Collector {
        State* s;
        const ColliderEntry* self;
        std::vector<const ColliderEntry*> found;
        bool QueryCallback(int32 proxy) {
            auto* o = static_cast<const ColliderEntry*>(s->tree.GetUserData(proxy));
            if (o != self && o->object != self->object && o->live && self->shape->Overlaps(*o->shape))
                found.push_back(o);
            return true;
        }
    } collector{&s, &self, {}};
    s.tree.Query(&collector, ToTree(self.shape->aabb()));
    std::sort(collector.found.begin(), collector.found.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->serial < y->serial; });
    for (const ColliderEntry* o : collector.found) out.push_back(o->raw);
    return out;
}

}  // namespace engine
