/*
 * Keeps the parent and child links and works out world values by walking up the parent chain on
 * each read; no world value is cached. X and y go through 2D matrices, while z and angles add up
 * and scales multiply. A new local value or parent leads to Touch, which restamps the transform
 * and tells watchers below it. The watched counts cover whole subtrees, so moving a subtree or
 * adding a watcher must also correct the ancestors' counts.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"

namespace engine {

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localScale_(other.localScale_),
      localEulerZ_(other.localEulerZ_) {}

void Transform::Watch(TransformWatcher& watcher) {
    watchers_.push_back(&watcher);
    // The own count includes this transform's own watchers, so Touch needs to test just one number
    // to skip the walk.
    ++watchedBelow_;
    CountAbove(1);
}

void Transform::Unwatch(TransformWatcher& watcher) {
    auto at = std::find(watchers_.begin(), watchers_.end(), &watcher);
    if (at == watchers_.end()) return;
    watchers_.erase(at);
    --watchedBelow_;
    CountAbove(-1);
}

void Transform::DropWatcher(TransformWatcher& watcher) {
    auto at = std::find(watchers_.begin(), watchers_.end(), &watcher);
    if (at == watchers_.end()) return;
    watchers_.erase(at);
    --watchedBelow_;
}

void Transform::CountAbove(int delta) {
    for (Transform* p = parent_; p; p = p->parent_) p->watchedBelow_ += delta;
}

void Transform::TellWatchers() {
    // A watcher only notes the change, so the lists stay put while they are walked.
    for (TransformWatcher* w : watchers_) w->TransformMoved();
    for (Transform* c : children_)
        if (c->watchedBelow_ != 0) c->TellWatchers();
}

std::unique_ptr<Component> Transform::CloneComponent() const { return std::make_unique<Transform>(*this); }

Affine2D Transform::LocalMatrix() const {
    // Translate * Rotate * Scale written out (the products' other terms are exact zeros), with no
    // sine or cosine for the unturned transforms most objects have.
    const float sx = localScale_.x, sy = localScale_.y;
    if (localEulerZ_ == 0) return {sx, 0, 0, sy, localPosition_.x, localPosition_.y};
    const Affine2D r = Affine2D::RotateDegrees(localEulerZ_);
    return {r.a * sx, r.b * sx, r.c * sy, r.d * sy, localPosition_.x, localPosition_.y};
}

Affine2D Transform::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point meets its own matrix first and the root's
    // last.
    for (Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

// The own rotation and scale don't matter here, only the ancestors' do. Under a parent at x 10
// with scale 2, a local x of 3 gives 16; z is a plain sum that no scale touches.
Vector3 Transform::position() const {
    Vector2 p = parent_ ? parent_->LocalToWorld().Apply({localPosition_.x, localPosition_.y})
                        : Vector2{localPosition_.x, localPosition_.y};
    float z = localPosition_.z;
    for (Transform* q = parent_; q; q = q->parent_) z += q->localPosition_.z;
    return {p.x, p.y, z};
}

void Transform::SetPositionUnderParent(Vector3 world) {
    Touch();
    Vector2 local = parent_->LocalToWorld().Inverse().Apply({world.x, world.y});
    localPosition_ = {local.x, local.y, world.z - parent_->position().z};
}

float Transform::eulerZ() const {
    float z = localEulerZ_;
    for (Transform* p = parent_; p; p = p->parent_) z += p->localEulerZ_;
    return z;
}

void Transform::SetEulerZ(float worldDegrees) {
    // Angles are not wrapped: under a parent at 30 world degrees, asking for 370 stores 340.
    localEulerZ_ = worldDegrees - (parent_ ? parent_->eulerZ() : 0.0f);
    Touch();
}

// A per-axis product that leaves rotation out, so under turned and unevenly scaled ancestors it is
// not the exact world shape.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 p = LocalToWorld().Apply({local.x, local.y});
    return {p.x, p.y, position().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 p = LocalToWorld().Inverse().Apply({world.x, world.y});
    return {p.x, p.y, world.z - position().z};
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Must run while parent_ still points at the old parent, since the walk starts there;
    // SetParent adds the same count to the new ancestors.
    CountAbove(-watchedBelow_);
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing a descendant as parent keeps the chain free of loops, which would make every upward
    // walk endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // World values are read before detaching, because they depend on the old ancestors.
    Vector3 worldPos = position();
    float worldRot = eulerZ();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    CountAbove(watchedBelow_);
    Touch();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerZ(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // World scale 2 under a parent of scale 4 becomes local 0.5. With a parent scale of 0 no
        // local value could restore it, so the world scale is stored as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Touch();
    }
    if (gameObject()) gameObject()->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the size is one less: among three siblings an index of 3 or
    // more becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// Takes the first child with a matching name at each level and does not go back: if two children
// are called "a" and only the second holds "b", "a/b" gives null. An empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject() && c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
