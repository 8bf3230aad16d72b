#include "platform/physics/Physics2D.hpp"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <atomic>
#include <iterator>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/physics/ColliderShape.hpp"

namespace engine {
namespace {

struct Entry {
    Ref<Collider2D> collider;
    std::uint64_t serial = 0;
    int32 proxy = b2_nullNode;
    const ColliderShape* shape = nullptr;  // the collider's, valid during one step
    std::uint64_t version = 0;             // of the shape the proxy was placed for
    b2Vec2 lastCenter{0, 0};
    const GameObject* object = nullptr;
    // Which of the object's components are behaviours: saves a dynamic_cast per component per call.
    // Components are only appended or erased, so the same count and the same (live) last
    // component mean the same list.
    size_t maskedCount = static_cast<size_t>(-1);
    Ref<Component> maskedLast;
    std::uint64_t behaviourMask = 0;
    bool active = false;  // live with a shape on this step (and so in the tree)
    bool moved = false;   // its fat box changed on this step
    bool trigger = false;
};

struct PairKey {
    std::uint64_t a = 0, b = 0;  // serials, a < b
    friend bool operator<(PairKey x, PairKey y) { return x.a < y.a || (x.a == y.a && x.b < y.b); }
    friend bool operator==(PairKey, PairKey) = default;
};

struct PairRecord {
    PairKey key;
    Ref<Collider2D> a, b;
    bool enteredA = false, enteredB = false;
};

// Two colliders whose fat boxes overlap: kept from step to step, like Box2D's own broad phase,
// so that only colliders that left their fat box need a tree query.
struct Candidate {
    PairKey key;
    const Entry* a;
    const Entry* b;
    // The narrow test's answer for these shape versions; still colliders are not tested again.
    std::uint64_t versionA = 0, versionB = 0;
    bool overlap = false;
};

struct Event {
    PairKey key;
    bool enter = false;  // else stay
    Ref<Collider2D> a, b;  // set for enters only
};

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

constexpr size_t kMaskBits = 64;

std::uint64_t BehaviourMask(const GameObject& go) {
    std::uint64_t mask = 0;
    const auto& components = go.components();
    for (size_t i = 0; i < components.size() && i < kMaskBits; ++i)
        if (dynamic_cast<const Behaviour*>(components[i].get())) mask |= std::uint64_t{1} << i;
    return mask;
}

// Delivers to the enabled behaviours of an object while it stays active; `call` returns false to
// stop. `mask`, when given, tells which components are behaviours.
template <class F>
void ForEachReceiver(const Ref<GameObject>& object, const std::uint64_t* mask, F&& call) {
    const GameObject* go = object.Get();
    if (!go) return;
    const size_t count = go->components().size();
    if (mask && count > kMaskBits) mask = nullptr;
    for (size_t i = 0; i < count; ++i) {
        go = object.Get();
        if (!go || !go->activeInHierarchy() || go->destroying() || i >= go->components().size()) return;
        Component* c = go->components()[i].get();
        Behaviour* b = mask ? ((*mask >> i) & 1 ? static_cast<Behaviour*>(c) : nullptr) : dynamic_cast<Behaviour*>(c);
        if (b && b->enabled() && !call(*b)) return;
    }
}

}  // namespace

struct Physics2D::State {
    b2DynamicTree tree;
    std::vector<std::unique_ptr<Entry>> entries;  // ascending serial = order of enabling
    std::vector<std::uint64_t> serials;           // the entries' serials, for quick look-ups
    std::vector<PairRecord> pairs;                // ascending key
    std::uint64_t pairEdits = 0;                  // bumped whenever `pairs` is changed
    std::vector<Candidate> candidates;  // ascending key
    std::vector<Candidate> fresh;
    std::vector<Candidate> merged;
    std::vector<Candidate> found;
    std::vector<PairKey> exits;
    std::vector<Event> events;
    std::uint64_t nextSerial = 1;
    Ref<GameObject> pressed;
    bool warnedNoInput = false;

    PairRecord* FindPair(PairKey key) {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const PairRecord& r, PairKey k) { return r.key < k; });
        return it != pairs.end() && it->key == key ? &*it : nullptr;
    }
    PairRecord& InsertPair(PairKey key, const Ref<Collider2D>& a, const Ref<Collider2D>& b) {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const PairRecord& r, PairKey k) { return r.key < k; });
        if (it != pairs.end() && it->key == key) return *it;
        ++pairEdits;
        return *pairs.insert(it, PairRecord{key, a, b});
    }
    // Out of the tree and out of every candidate pair.
    size_t EntryIndex(std::uint64_t serial) const {
        auto it = std::lower_bound(serials.begin(), serials.end(), serial);
        return it != serials.end() && *it == serial ? static_cast<size_t>(it - serials.begin()) : entries.size();
    }
    Entry* FindEntry(std::uint64_t serial) {
        const size_t i = EntryIndex(serial);
        return i < entries.size() ? entries[i].get() : nullptr;
    }
    void EraseEntry(size_t i) {
        DropProxy(*entries[i]);
        entries.erase(entries.begin() + static_cast<long>(i));
        serials.erase(serials.begin() + static_cast<long>(i));
    }
    // The behaviour mask of the entry's object, brought up to date.
    std::uint64_t MaskFor(Entry& e, const GameObject& go) {
        const auto& components = go.components();
        const Component* last = components.empty() ? nullptr : components.back().get();
        if (e.maskedCount != components.size() || e.maskedLast.Get() != last) {
            e.maskedCount = components.size();
            e.maskedLast = const_cast<Component*>(last);
            e.behaviourMask = BehaviourMask(go);
        }
        return e.behaviourMask;
    }
    void DropProxy(Entry& e) {
        if (e.proxy == b2_nullNode) return;
        tree.DestroyProxy(e.proxy);
        e.proxy = b2_nullNode;
        std::erase_if(candidates, [&](const Candidate& p) { return p.a == &e || p.b == &e; });
    }
};

Physics2D::Physics2D(World& world) : world_(&world), id_(NextId()), state_(std::make_unique<State>()) {}
Physics2D::~Physics2D() = default;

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
                if (c->enabled()) physics->Register(*c);
    return *physics;
}

void Physics2D::OnPhase(Phase phase, World&) {
    if (phase == Phase::FixedStep) FixedStep();
    else if (phase == Phase::PointerEvents) PointerEvents();
}

// ---------------------------------------------------------------- registration

void Physics2D::Register(Collider2D& collider) {
    if (collider.registration_.owner == id_ && collider.registration_.serial != 0) return;
    auto entry = std::make_unique<Entry>();
    entry->collider = &collider;
    entry->serial = state_->nextSerial++;
    collider.registration_.owner = id_;
    collider.registration_.serial = entry->serial;
    state_->serials.push_back(entry->serial);
    state_->entries.push_back(std::move(entry));
}

void Physics2D::Unregister(Collider2D& collider) {
    if (collider.registration_.owner != id_ || collider.registration_.serial == 0) return;
    const std::uint64_t serial = collider.registration_.serial;
    collider.registration_.Clear();
    State& s = *state_;
    if (size_t i = s.EntryIndex(serial); i < s.entries.size()) s.EraseEntry(i);
    std::vector<PairRecord> ended;
    for (auto p = s.pairs.begin(); p != s.pairs.end();) {
        if (p->key.a == serial || p->key.b == serial) {
            ended.push_back(std::move(*p));
            p = s.pairs.erase(p);
            ++s.pairEdits;
        } else {
            ++p;
        }
    }
    for (PairRecord& r : ended) {
        if (r.enteredA) Deliver(r.a, r.key.a, r.b, Trigger::Exit);
        if (r.enteredB) Deliver(r.b, r.key.b, r.a, Trigger::Exit);
    }
}

bool Physics2D::StillLive(const Collider2D* collider, std::uint64_t serial) const {
    return collider && collider->registration_.owner == id_ && collider->registration_.serial == serial &&
           collider->IsLive();
}

int Physics2D::colliderCount() const { return static_cast<int>(state_->entries.size()); }
int Physics2D::pairCount() const { return static_cast<int>(state_->pairs.size()); }
GameObject* Physics2D::pressedObject() const { return state_->pressed.Get(); }

// ---------------------------------------------------------------- triggers

void Physics2D::Deliver(const Ref<Collider2D>& receiver, std::uint64_t serial, const Ref<Collider2D>& other,
                        Trigger kind) {
    world_->FlushAwake();  // behaviours added by earlier callbacks are woken before they hear anything
    Collider2D* r = receiver.Get();
    if (!r || !other || !r->gameObject()) return;
    // The mask is copied: a callback may end the entry it came from.
    Entry* found = state_->FindEntry(serial);
    std::uint64_t mask = found ? state_->MaskFor(*found, *r->gameObject()) : 0;
    ForEachReceiver(Ref<GameObject>(r->gameObject()), found ? &mask : nullptr, [&](Behaviour& b) {
        Collider2D* o = other.Get();
        if (!o) return false;
        switch (kind) {
            case Trigger::Enter: b.OnTriggerEnter2D(*o); break;
            case Trigger::Stay: b.OnTriggerStay2D(*o); break;
            case Trigger::Exit: b.OnTriggerExit2D(*o); break;
        }
        return true;
    });
}

void Physics2D::FixedStep() {
    State& s = *state_;

    // A collider freed without leaving cannot be handed to anyone: forget it and its pairs quietly.
    for (size_t i = 0; i < s.entries.size();) {
        if (s.entries[i]->collider) {
            ++i;
            continue;
        }
        const std::uint64_t serial = s.entries[i]->serial;
        std::erase_if(s.pairs, [&](const PairRecord& r) { return r.key.a == serial || r.key.b == serial; });
        ++s.pairEdits;
        s.EraseEntry(i);
    }

    for (auto& e : s.entries) {
        const Collider2D* c = e->collider.Get();
        e->shape = c->IsLive() ? &c->WorldShape() : nullptr;
        e->active = e->shape && !e->shape->empty();
        if (!e->active) {
            s.DropProxy(*e);
            continue;
        }
        e->object = c->gameObject();
        e->trigger = c->isTrigger;
        e->moved = false;
        const std::uint64_t version = c->shapeVersion();
        const b2AABB& box = e->shape->aabb();
        const b2Vec2 center = box.GetCenter();
        if (e->proxy == b2_nullNode) {
            e->proxy = s.tree.CreateProxy(box, e.get());
            e->moved = true;
        } else if (version != e->version) {
            e->moved = s.tree.MoveProxy(e->proxy, box, center - e->lastCenter);
        }
        e->version = version;
        e->lastCenter = center;
    }

    // New candidates: whatever the fat box of a moved collider now reaches.
    struct Collector {
        State* s;
        const Entry* self;
        bool QueryCallback(int32 proxy) {
            const auto* o = static_cast<const Entry*>(s->tree.GetUserData(proxy));
            if (o == self || o->object == self->object) return true;
            if (o->moved && o->serial < self->serial) return true;  // o's own query finds this one
            if (self->serial < o->serial) s->fresh.push_back({{self->serial, o->serial}, self, o, 0, 0, false});
            else s->fresh.push_back({{o->serial, self->serial}, o, self, 0, 0, false});
            return true;
        }
    };
    auto byKey = [](const Candidate& x, const Candidate& y) { return x.key < y.key; };
    auto sameKey = [](const Candidate& x, const Candidate& y) { return x.key == y.key; };
    s.fresh.clear();
    for (auto& e : s.entries) {
        if (!e->active || !e->moved) continue;
        Collector collector{&s, e.get()};
        s.tree.Query(&collector, s.tree.GetFatAABB(e->proxy));
    }
    if (!s.fresh.empty()) {
        std::sort(s.fresh.begin(), s.fresh.end(), byKey);
        s.merged.clear();
        std::merge(s.candidates.begin(), s.candidates.end(), s.fresh.begin(), s.fresh.end(),
                   std::back_inserter(s.merged), byKey);
        s.merged.erase(std::unique(s.merged.begin(), s.merged.end(), sameKey), s.merged.end());
        std::swap(s.candidates, s.merged);
    }

    // Narrow phase over the candidates, dropping those whose fat boxes parted.
    s.found.clear();
    size_t kept = 0;
    for (size_t i = 0; i < s.candidates.size(); ++i) {
        Candidate& p = s.candidates[i];
        if (!b2TestOverlap(s.tree.GetFatAABB(p.a->proxy), s.tree.GetFatAABB(p.b->proxy))) continue;
        if (p.versionA != p.a->version || p.versionB != p.b->version) {
            p.overlap = p.a->shape->Overlaps(*p.b->shape);
            p.versionA = p.a->version;
            p.versionB = p.b->version;
        }
        if (p.overlap && (p.a->trigger || p.b->trigger)) s.found.push_back(p);
        s.candidates[kept++] = p;
    }
    s.candidates.resize(kept);

    s.exits.clear();
    s.events.clear();
    for (size_t i = 0, j = 0; i < s.pairs.size() || j < s.found.size();) {
        if (j == s.found.size() || (i < s.pairs.size() && s.pairs[i].key < s.found[j].key)) {
            s.exits.push_back(s.pairs[i++].key);
        } else if (i == s.pairs.size() || s.found[j].key < s.pairs[i].key) {
            const Candidate& f = s.found[j++];
            s.events.push_back({f.key, true, f.a->collider, f.b->collider});
        } else {
            s.events.push_back({s.found[j].key, false, {}, {}});
            ++i;
            ++j;
        }
    }

    // Callbacks below may unregister colliders (which ends their pairs at once) or enable new
    // ones; the lists being walked are not touched by either.
    for (size_t i = 0; i < s.exits.size(); ++i) {
        PairRecord* found = s.FindPair(s.exits[i]);
        if (!found) continue;  // already ended by an unregistration
        PairRecord r = std::move(*found);
        s.pairs.erase(s.pairs.begin() + (found - s.pairs.data()));
        ++s.pairEdits;
        if (r.enteredA) Deliver(r.a, r.key.a, r.b, Trigger::Exit);
        if (r.enteredB) Deliver(r.b, r.key.b, r.a, Trigger::Exit);
    }
    for (size_t i = 0; i < s.events.size(); ++i) {
        const PairKey key = s.events[i].key;
        Ref<Collider2D> a, b;
        // A record found before a callback is still in place if no callback changed the pairs.
        if (s.events[i].enter) {
            a = s.events[i].a;
            b = s.events[i].b;
            if (!StillLive(a.Get(), key.a) || !StillLive(b.Get(), key.b)) continue;
            PairRecord* r = &s.InsertPair(key, a, b);
            r->enteredA = true;
            const std::uint64_t edits = s.pairEdits;
            Deliver(a, key.a, b, Trigger::Enter);
            if (edits != s.pairEdits) r = s.FindPair(key);
            if (!r || !StillLive(a.Get(), key.a) || !StillLive(b.Get(), key.b)) continue;
            r->enteredB = true;
            Deliver(b, key.b, a, Trigger::Enter);
        } else {
            PairRecord* r = s.FindPair(key);
            if (!r) continue;
            a = r->a;
            b = r->b;
            const bool toB = r->enteredB;
            const std::uint64_t edits = s.pairEdits;
            if (r->enteredA && StillLive(a.Get(), key.a) && StillLive(b.Get(), key.b))
                Deliver(a, key.a, b, Trigger::Stay);
            const bool still = edits == s.pairEdits || s.FindPair(key);
            if (still && toB && StillLive(a.Get(), key.a) && StillLive(b.Get(), key.b))
                Deliver(b, key.b, a, Trigger::Stay);
        }
    }
}

// ---------------------------------------------------------------- point queries and the pointer

std::vector<Collider2D*> Physics2D::Under(Vector2 world, bool all) const {
    struct Hit {
        Collider2D* collider;
        float z;
        std::uint64_t serial;
    };
    std::vector<Hit> hits;
    for (const auto& e : state_->entries) {
        Collider2D* c = e->collider.Get();
        if (!c || !c->IsLive()) continue;
        if (!c->WorldShape().Contains(world)) continue;
        Hit hit{c, c->transform()->position().z, e->serial};
        if (all || hits.empty()) {
            hits.push_back(hit);
        } else if (hit.z < hits[0].z || (hit.z == hits[0].z && hit.serial > hits[0].serial)) {
            hits[0] = hit;
        }
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
        return x.z < y.z || (x.z == y.z && x.serial > y.serial);
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.collider);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 world) const {
    auto hits = Under(world, false);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) const { return Under(world, true); }

void Physics2D::PointerEvents() {
    State& s = *state_;
    const Input* input = world_->Get<Input>();
    if (!input) {
        if (!s.warnedNoInput) Log::Info("Physics2D: the world has no Input; presses on colliders are off");
        s.warnedNoInput = true;
        return;
    }
    const ScreenToWorld* toWorld = world_->Get<ScreenToWorld>();
    const Vector2 screen = input->mousePosition();
    const Vector2 point = toWorld ? toWorld->ToWorld(screen) : screen;
    const bool down = input->GetMouseButtonDown(0);
    const bool up = input->GetMouseButtonUp(0);

    auto send = [this](const Ref<GameObject>& target, void (Behaviour::*event)()) {
        world_->FlushAwake();
        ForEachReceiver(target, nullptr, [&](Behaviour& b) {
            (b.*event)();
            return true;
        });
    };
    if (down) {
        Collider2D* hit = OverlapPoint(point);
        s.pressed = hit ? hit->gameObject() : nullptr;
        if (hit) send(Ref<GameObject>(s.pressed), &Behaviour::OnMouseDown);
    }
    if (up) {
        Ref<GameObject> target = s.pressed;
        s.pressed.Reset();
        if (target) send(target, &Behaviour::OnMouseUp);
    } else if (!down && input->GetMouseButton(0) && s.pressed) {
        send(Ref<GameObject>(s.pressed), &Behaviour::OnMouseDrag);
    }
}

}  // namespace engine
