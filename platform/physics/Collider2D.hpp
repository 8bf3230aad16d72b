#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"

namespace engine {

class ColliderShape;
class Physics2D;
struct ColliderEntry;

// An area on an object that reports overlaps (trigger enter/stay/exit) and pointer presses.
// Its shape follows the object's Transform: position, rotation and scale, parents included.
//
// A collider joins its world's Physics2D in OnEnable and leaves in OnDisable/OnDestroy; a class
// deriving from a collider that overrides those must call the base.
//
// The physics looks at every collider's settings every step: aligned to a cache line, with the shape
// cache kept apart, the settings of the engine's own shapes (the trigger flag, the offset, a circle's
// radius or a box's size) share the line that follows the behaviour's.
class alignas(64) Collider2D : public Behaviour {
public:
    // A pair reports trigger callbacks when at least one side is a trigger; two solid colliders
    // never do (nothing here pushes objects apart).
    bool isTrigger = true;
    // Shifts the shape in the object's local space.
    Vector2 offset;

    Collider2D();
    // A copy is a new collider: it joins the physics on its own and builds its own shape.
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    // Enabled, on an object active in the hierarchy and not being destroyed.
    bool IsLive() const;
    // Whether the world point is inside the shape now; false when not live.
    bool OverlapPoint(Vector2 world) const;
    // The live colliders on other objects overlapping this one now (see Physics2D::Overlapping);
    // empty when this one is not live or its world has no physics.
    std::vector<Collider2D*> Overlapping() const;
    // The shape in world coordinates as the Transform and the settings stand now; rebuilt only
    // when one of them changed. Empty when degenerate (zero size or scale, not finite).
    const ColliderShape& WorldShape() const;
    // Whether WorldShape would give the last built shape as it is: what the physics asks every
    // step of every collider, so a still one costs no matrix walk and no rebuild.
    bool ShapeUpToDate() const { return gameObject() && UpToDateFor(*gameObject()->transform()); }
    // Changes whenever WorldShape is rebuilt.
    std::uint64_t shapeVersion() const { return cache_->version; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape for the given local-to-world map (the offset is the caller's to apply).
    virtual void BuildWorldShape(const Affine2D& toWorld, ColliderShape& out) const = 0;
    // Whether the class's own settings differ from those of the last build; remembers them.
    virtual bool SettingsChanged() const = 0;

private:
    friend class Physics2D;
    // ShapeUpToDate with the object's transform at hand.
    bool UpToDateFor(const Transform& t) const {
        if (SettingsChanged()) cache_->settingsChanged = true;  // always asked, so that it remembers
        return cache_->version != 0 && !cache_->settingsChanged && t.worldChangeStamp() == cache_->stamp &&
               offset.x == cache_->offset.x && offset.y == cache_->offset.y;
    }
    // Not copied with the collider.
    struct Registration {
        std::uint64_t owner = 0;   // the Physics2D's id (an address could be reused by a new one)
        ColliderEntry* entry = nullptr;  // the physics' record of it; nullptr: not registered
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) { return *this; }
        void Clear() {
            owner = 0;
            entry = nullptr;
        }
    };
    // The last built shape and what it was built from.
    struct ShapeCache {
        // What ShapeUpToDate reads first.
        std::uint64_t stamp = 0;    // the transform's world change stamp when last checked
        Vector2 offset;             // and the offset then
        std::uint64_t version = 0;  // 0: never built
        bool settingsChanged = false;  // seen by ShapeUpToDate, not yet rebuilt
        std::unique_ptr<ColliderShape> shape;
        Affine2D builtFor;  // the offset included
        ShapeCache();
        ~ShapeCache();
    };
    std::unique_ptr<ShapeCache> cache_ = std::make_unique<ShapeCache>();  // a copy starts empty
    Registration registration_;
    bool warned_ = false;
    // Between its OnEnable and its OnDisable: only then may it be registered, so that switching it
    // off or its object's deactivation always tells the physics.
    bool enableSeen_ = false;
};

}  // namespace engine
