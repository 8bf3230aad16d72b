#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    Object* object = nullptr;
};

// While a template is copied, maps the template's tokens to the copy's, so that
// handles inside the copied tree point into the copy.
class CloneContext {
public:
    using Map = std::unordered_map<const LifeToken*, std::shared_ptr<LifeToken>>;
    explicit CloneContext(Map& map);
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static std::shared_ptr<LifeToken> Remap(const std::shared_ptr<LifeToken>& token);
    static bool Active();

private:
    Map* previous_;
};

class Object {
public:
    Object();
    // A copy takes the token prepared for it by the clone in progress, or a new one.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::shared_ptr<LifeToken>& Token() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

// A handle that reads empty once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : token_(object ? static_cast<const Object*>(object)->Token() : nullptr) {}
    Ref(const Ref& other) : token_(CloneContext::Remap(other.token_)) {}
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref& other) {
        token_ = other.token_;
        return *this;
    }
    Ref& operator=(Ref&&) noexcept = default;
    Ref& operator=(T* object) { return *this = Ref(object); }

    T* Get() const { return token_ && token_->object ? static_cast<T*>(token_->object) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { token_.reset(); }

private:
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
