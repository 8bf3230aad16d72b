#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace engine {

// Told when a watched transform's world placement may have changed: a local value of it or of an
// ancestor was set, or it or an ancestor changed parent. For caches that would otherwise have to ask
// every transform they hold every step (the physics' colliders). Called on the world's thread, from
// inside the setter: only note the change.
class TransformWatcher {
public:
    virtual void TransformMoved() = 0;

protected:
    ~TransformWatcher() = default;
};

// Position, rotation about the view axis (degrees, never wrapped) and scale, relative to the parent.
class Transform final : public Component {
public:
    Transform() = default;
    // The copy keeps the local values; the clone rebuilds parent and children. Watchers stay behind.
    Transform(const Transform& other);

    std::unique_ptr<Component> CloneComponent() const override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Touch();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Touch();
    }
    float localEulerZ() const { return localEulerZ_; }
    void SetLocalEulerZ(float degrees) {
        localEulerZ_ = degrees;
        Touch();
    }

    // Lets caches (collider shapes) skip rebuilding what did not move. Stamps come from one rising
    // counter: a set of a local value or a change of parent gives this transform a stamp above every
    // earlier one, and a new transform starts above them too.
    std::uint64_t changeStamp() const { return changed_; }
    // The largest stamp from here to the root: if it reads as before, the world placement is as before.
    std::uint64_t worldChangeStamp() const {
        std::uint64_t stamp = changed_;
        for (const Transform* p = parent_; p; p = p->parent_) stamp = stamp < p->changed_ ? p->changed_ : stamp;
        return stamp;
    }

    // A watcher hears of every later change to this transform's world placement until Unwatch, which
    // must come before either of them goes.
    void Watch(TransformWatcher& watcher);
    void Unwatch(TransformWatcher& watcher);
    // Unwatch for a teardown without the lifecycle, where the ancestors may be gone already: their
    // counts are left as they are (too high, a change only walks a little further than it must).
    void DropWatcher(TransformWatcher& watcher);

    Vector3 position() const;
    void SetPosition(Vector3 world) {
        if (parent_) {
            SetPositionUnderParent(world);
            return;
        }
        localPosition_ = world;
        Touch();
    }
    float eulerZ() const;
    void SetEulerZ(float worldDegrees);
    Vector3 lossyScale() const;

    // Local plane -> world plane.
    Affine2D LocalToWorld() const;
    Affine2D LocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A direct child by name, or a path "a/b/c".
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    void SetPositionUnderParent(Vector3 world);
    void Touch() {
        changed_ = NextStamp();
        if (watchedBelow_ != 0) TellWatchers();
    }
    void TellWatchers();
    // Adds `delta` to the watched counts of the ancestors.
    void CountAbove(int delta);
    // Per thread and not atomic: transforms are only made and moved on the thread that runs their
    // world (other threads hand work back through the main-thread queue), and every change pays it.
    static std::uint64_t NextStamp() { return ++lastStamp_; }
    static inline thread_local std::uint64_t lastStamp_ = 0;

    Vector3 localPosition_;
    Vector3 localScale_{1, 1, 1};
    float localEulerZ_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changed_ = NextStamp();
    int watchedBelow_ = 0;  // watchers on this transform and its descendants: whom a change must tell
    std::vector<TransformWatcher*> watchers_;
};

}  // namespace engine
