#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Coroutine.hpp"
#include "platform/core/MethodTable.hpp"
#include "platform/core/Object.hpp"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World& world() const;

    // The copy used when a template is instantiated.
    virtual std::unique_ptr<Component> CloneComponent() const = 0;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

// A component with an enabled switch and the engine's lifecycle callbacks.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle; see the engine contract in the design notes.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Trigger areas, on every fixed step, to both sides.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // The primary pointer on this object's collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    // Methods that may be called by name (messages, delayed calls).
    virtual const MethodTable& Methods() const { return MethodTable::Empty(); }

    // Delayed calls of this behaviour's own methods, in scaled time.
    void Invoke(std::string_view method, double seconds);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    // Step sequences owned by this behaviour's object.
    int StartCoroutine(Coroutine routine);
    void StopCoroutine(int id);
    void StopAllCoroutines();

    // Runs a registered method by name; false when there is none.
    bool CallMethod(std::string_view name, const MethodArg& arg = {});

private:
    friend class GameObject;
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
};

// Implements the copy for a concrete component.
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
