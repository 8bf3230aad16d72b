/*
 * Keeps an object's component list and its active state, and hands the lifecycle work to the
 * World. An object is active in the hierarchy only while its own flag and its parent's state are
 * both on, so a change travels from the object down its subtree.
 */
#include "platform/core/GameObject.hpp"

#include <algorithm>

#include "platform/core/World.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)),
      world_(&world),
      transform_(std::make_unique<Transform>()),
      serial_(world.NextObjectSerial()) {
    transform_->gameObject_ = this;
}

// activeInHierarchy_ starts false whatever the source's state, so the copy's first activation
// counts as a change.
GameObject::GameObject(World& world, const GameObject& source)
    : Object(source),
      name(source.name),
      tag(source.tag),
      world_(&world),
      transform_(std::make_unique<Transform>(*source.transform_)),
      activeSelf_(source.activeSelf_),
      serial_(world.NextObjectSerial()) {
    transform_->gameObject_ = this;
}

GameObject::~GameObject() {
    // Components go while the transform still exists, since their destructors may reach it.
    components_.clear();
    transform_.reset();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::OnParentChanged() { RefreshActive(); }

void GameObject::RefreshActive() {
    Transform* p = transform_->parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // Children depend on this state alone, so an unchanged result ends the walk here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) world_->OnActivated(*this);
    else world_->OnDeactivated(*this);
    // Children may be added or removed by callbacks; walk a copy.
    auto children = transform_->children();
    for (Transform* c : children) c->gameObject()->RefreshActive();
}

void GameObject::Adopt(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    // Sorts by object creation, then by attachment: the second component of the object with serial
    // 3 gets (3 << 32) | 1 = 12884901889.
    component->order_ = (serial_ << 32) | attached_++;
    components_.push_back(std::move(component));
    ++componentsChanged_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Adopt(std::move(component));
    // Queued, not woken here, so the caller of AddComponent can fill in fields before Awake runs.
    if (activeInHierarchy_) world_->QueueAwake(*this);
}

Component* GameObject::AddComponentCopy(const Component& source) {
    auto copy = source.CloneComponent();
    Component* raw = copy.get();
    Attach(std::move(copy));
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    std::erase_if(components_, [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    ++componentsChanged_;
}

void GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    world_->NotifyMessage(*this, method);
    if (!activeInHierarchy_ || destroying_) return;
    // Components added by a called method miss this message; the second bound covers a list that
    // shrinks meanwhile.
    const size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i)
        if (Behaviour* b = components_[i]->AsBehaviour()) b->CallMethod(method, arg);
}

}  // namespace engine
