/*
 * Gives each object a shared LifeToken that outlives it and reads null once it is destroyed.
 * During a clone, a map from old tokens to prepared new ones redirects references.
 */
#include "platform/core/Object.hpp"

namespace engine {
namespace {
thread_local CloneContext::Map* current_map = nullptr;
}

// Contexts nest: the destructor restores the outer map.
CloneContext::CloneContext(Map& map) : previous_(current_map) { current_map = &map; }
CloneContext::~CloneContext() { current_map = previous_; }
bool CloneContext::Active() { return current_map != nullptr; }

std::shared_ptr<LifeToken> CloneContext::Remap(const std::shared_ptr<LifeToken>& token) {
    if (!current_map || !token) return token;
    auto it = current_map->find(token.get());
    // A token outside the map keeps pointing at the original.
    return it == current_map->end() ? token : it->second;
}

Object::Object() : token_(std::make_shared<LifeToken>()) { token_->object = this; }

Object::Object(const Object& other) {
    auto mapped = CloneContext::Remap(other.token_);
    // The copy takes over its prepared token, never the source's own.
    token_ = (mapped && mapped != other.token_) ? mapped : std::make_shared<LifeToken>();
    token_->object = this;
}

Object::~Object() {
    if (token_ && token_->object == this) token_->object = nullptr;
}

}  // namespace engine
