#pragma once
#include <functional>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace salon::testing {

// Visits the object of t and then each of its descendants, depth first.
inline void WalkTree(engine::Transform* t, const std::function<void(engine::GameObject*)>& visit) {
    visit(t->gameObject());
    for (engine::Transform* child : t->children()) WalkTree(child, visit);
}

}  // namespace salon::testing
