#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Transform.hpp"

namespace engine {

class World;

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    GameObject(World& world, std::string objectName);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    World& world() const { return *world_; }
    Transform* transform() const { return transform_.get(); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy has been asked for; the object goes at the end of the frame.
    bool destroying() const { return destroying_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    Component* AddComponentCopy(const Component& source);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_.get(); t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    // This object or the first descendant (depth first) that has one.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* c = GetComponent<T>()) return c;
        for (Transform* child : transform_->children()) {
            GameObject* go = child->gameObject();
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (auto* c = go->GetComponentInChildren<T>(includeInactive)) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Rises whenever a component is added or removed, so lists built from components() know when
    // to rebuild.
    std::uint64_t componentsChanged() const { return componentsChanged_; }

    // Calls the named method on every behaviour of this object that has it; nobody needs to answer.
    void SendMessage(std::string_view method, const MethodArg& arg = {});

private:
    friend class World;
    friend class Transform;
    friend class Behaviour;
    // The copy of a template object (without its components and children), made by World.
    GameObject(World& world, const GameObject& source);
    void Attach(std::unique_ptr<Component> component);
    void Adopt(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);
    void OnParentChanged();
    // Recomputes activeInHierarchy for this subtree and runs the lifecycle for what changed.
    void RefreshActive();

    World* world_;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool persistent_ = false;
    std::uint64_t componentsChanged_ = 0;
    std::uint64_t serial_;  // creation order in the world
    std::uint32_t attached_ = 0;
};

}  // namespace engine
