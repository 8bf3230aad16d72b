/*
 * Caches a collider's world-space shape and tells the world's Physics2D when the collider comes
 * and goes. WorldShape first tries the cheap test of change stamp, offset and settings, then
 * compares the matrix itself, and only then rebuilds and raises the version. Enabling registers,
 * while disabling and destroying both unregister.
 */
#include "platform/physics/Collider2D.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/Physics2D.hpp"

namespace engine {
namespace {
bool Same(const Affine2D& x, const Affine2D& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
}  // namespace

Collider2D::ShapeCache::ShapeCache() : shape(std::make_unique<ColliderShape>()) {}
Collider2D::ShapeCache::~ShapeCache() = default;

Collider2D::Collider2D() = default;
Collider2D::Collider2D(const Collider2D& other) : Behaviour(other), isTrigger(other.isTrigger), offset(other.offset) {}
Collider2D::~Collider2D() {
    // Freed without leaving (its object torn down without the lifecycle): the entry must know.
    if (registration_.entry) Physics2D::Forget(*registration_.entry);
}

bool Collider2D::IsLive() const {
    const GameObject* go = gameObject();
    return enabled() && go && go->activeInHierarchy() && !go->destroying();
}

const ColliderShape& Collider2D::WorldShape() const {
    ShapeCache& c = *cache_;
    const Transform* t = gameObject() ? gameObject()->transform() : nullptr;
    if (!t) {
        c.shape->Clear();
        return *c.shape;
    }
    // SettingsChanged reports a change once, so one already consumed by UpToDateFor arrives
    // through the cache's flag; without it the rebuild would be missed.
    const bool settings = SettingsChanged() || c.settingsChanged;  // always asked, so that it remembers
    c.settingsChanged = false;
    const std::uint64_t stamp = t->worldChangeStamp();
    const bool sameOffset = offset == c.offset;
    c.offset = offset;  // bit for bit: the physics' check compares it so
    // Version 0 forces the first build even if the stamp equals its initial 0.
    if (c.version != 0 && !settings && stamp == c.stamp && sameOffset) return *c.shape;
    c.stamp = stamp;
    Affine2D toWorld = t->LocalToWorld();
    // Multiplied on the right, the offset applies before the object's scale: offset 1 at scale 2
    // shifts the shape 2 world units.
    if (offset.x != 0 || offset.y != 0) toWorld = toWorld * Affine2D::Translate(offset.x, offset.y);
    // An object moved from x 2 to 5 and back before this call may have a new stamp but an equal
    // matrix, so the shape and version stay.
    if (c.version != 0 && !settings && Same(toWorld, c.builtFor)) return *c.shape;
    c.builtFor = toWorld;
    BuildWorldShape(toWorld, *c.shape);
    ++c.version;
    return *c.shape;
}

bool Collider2D::OverlapPoint(Vector2 world) const { return IsLive() && WorldShape().Contains(world); }

std::vector<Collider2D*> Collider2D::Overlapping() const {
    Physics2D* physics = gameObject() ? world().Get<Physics2D>() : nullptr;
    return physics ? physics->Overlapping(*this) : std::vector<Collider2D*>{};
}

void Collider2D::OnEnable() {
    enableSeen_ = true;
    if (Physics2D* physics = world().Get<Physics2D>()) {
        physics->Register(*this);
    } else if (!warned_) {
        // Set once per collider, so switching it off and on does not repeat the warning.
        warned_ = true;
        Log::Warning("collider on '" + gameObject()->name +
                     "' has no Physics2D in its world; it reports no triggers or presses");
    }
}

void Collider2D::OnDisable() {
    enableSeen_ = false;
    if (Physics2D* physics = world().Get<Physics2D>()) physics->Unregister(*this);
}

void Collider2D::OnDestroy() {
    enableSeen_ = false;
    if (Physics2D* physics = world().Get<Physics2D>()) physics->Unregister(*this);
}

}  // namespace engine
