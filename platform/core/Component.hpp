#pragma once
#include <cstdint>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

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

    // Lets the lifecycle tell behaviours apart without a cast per component.
    Behaviour* AsBehaviour();

protected:
    bool isBehaviour_ = false;

private:
    friend class GameObject;
    friend class World;
    friend class BehaviourList;
    GameObject* gameObject_ = nullptr;
    // Object creation order, then attach order: the order the frame calls behaviours in.
    std::uint64_t order_ = 0;
};

// The per-frame and per-event callbacks a behaviour class overrides. Known at compile time (see
// Cloneable), so the world and physics keep lists of listeners instead of calling every behaviour.
enum class Callback : std::uint32_t {
    Update = 1u << 0,
    FixedUpdate = 1u << 1,
    TriggerEnter = 1u << 2,
    TriggerStay = 1u << 3,
    TriggerExit = 1u << 4,
    MouseDown = 1u << 5,
    MouseDrag = 1u << 6,
    MouseUp = 1u << 7,
};
using CallbackMask = std::uint32_t;
inline constexpr CallbackMask kAllCallbacks = 0xffu;
inline constexpr CallbackMask kTriggerCallbacks = static_cast<CallbackMask>(Callback::TriggerEnter) |
                                                  static_cast<CallbackMask>(Callback::TriggerStay) |
                                                  static_cast<CallbackMask>(Callback::TriggerExit);
inline constexpr CallbackMask kMouseCallbacks = static_cast<CallbackMask>(Callback::MouseDown) |
                                                static_cast<CallbackMask>(Callback::MouseDrag) |
                                                static_cast<CallbackMask>(Callback::MouseUp);

// A component with an enabled switch and the engine's lifecycle callbacks.
class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    Behaviour(const Behaviour& other) : Component(other), callbacks_(other.callbacks_), enabled_(other.enabled_) {
        isBehaviour_ = true;
    }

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

    // Delayed calls of this behaviour's own methods, in scaled time. The typed form names the
    // method at compile time and finds its name in Methods(), so the name still cancels it; a
    // method missing from the table is reported and nothing is scheduled.
    template <class C>
    void Invoke(void (C::*method)(), double seconds, std::source_location where = std::source_location::current()) {
        static_assert(std::is_base_of_v<Behaviour, C>, "a delayed call runs a behaviour's own method");
        InvokeListed(Methods().NameOf(static_cast<MethodTable::Plain>(method)), typeid(C), seconds, where);
    }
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

    // Which of the callbacks above this behaviour's class overrides.
    CallbackMask callbacks() const { return callbacks_; }
    bool Overrides(Callback c) const { return (callbacks_ & static_cast<CallbackMask>(c)) != 0; }

private:
    void InvokeListed(const std::string* name, const std::type_info& owner, double seconds,
                      const std::source_location& where);

protected:
    // A class not made through Cloneable is assumed to override everything: slower, never wrong.
    CallbackMask callbacks_ = kAllCallbacks;

private:
    friend class GameObject;
    friend class World;
    friend class BehaviourList;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool doomed_ = false;         // being destroyed on its own: never listed again
    CallbackMask listed_ = 0;     // the frame lists this behaviour is in, or waits to join
};

inline Behaviour* Component::AsBehaviour() { return isBehaviour_ ? static_cast<Behaviour*>(this) : nullptr; }

// The callbacks class T overrides: a member pointer still typed on Behaviour was not overridden.
// An override must be public for this to see it.
template <class T>
constexpr CallbackMask CallbacksOf() {
    auto bit = [](bool overridden, Callback c) { return overridden ? static_cast<CallbackMask>(c) : 0u; };
    return bit(!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>, Callback::Update) |
           bit(!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>, Callback::FixedUpdate) |
           bit(!std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Behaviour::*)(Collider2D&)>,
               Callback::TriggerEnter) |
           bit(!std::is_same_v<decltype(&T::OnTriggerStay2D), void (Behaviour::*)(Collider2D&)>,
               Callback::TriggerStay) |
           bit(!std::is_same_v<decltype(&T::OnTriggerExit2D), void (Behaviour::*)(Collider2D&)>,
               Callback::TriggerExit) |
           bit(!std::is_same_v<decltype(&T::OnMouseDown), void (Behaviour::*)()>, Callback::MouseDown) |
           bit(!std::is_same_v<decltype(&T::OnMouseDrag), void (Behaviour::*)()>, Callback::MouseDrag) |
           bit(!std::is_same_v<decltype(&T::OnMouseUp), void (Behaviour::*)()>, Callback::MouseUp);
}

// Implements the copy for a concrete component, and tells the engine which callbacks it overrides.
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
public:
    using Base::Base;
    Cloneable() {
        if constexpr (std::is_base_of_v<Behaviour, Base>) this->callbacks_ = CallbacksOf<Derived>();
    }
    Cloneable(const Cloneable&) = default;
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
