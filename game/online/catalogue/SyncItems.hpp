#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

// The rule all three catalogue lists grow by: copies of `templateObject` are appended under
// `parent` until `items` holds `count`; items already there stay, and a list never shrinks.
// False, with one log line naming `owner`, when the template or its item behaviour is missing.
template <class Item>
bool SyncItems(engine::World& world, const engine::GameObject* templateObject, engine::Transform* parent,
               std::vector<engine::Ref<Item>>& items, std::size_t count, std::string_view owner) {
    if (items.size() >= count) return true;
    if (!templateObject || !templateObject->GetComponent<Item>()) {
        engine::Log::Warning("catalogue list '" + std::string(owner) + "' has no item template; the list stays short");
        return false;
    }
    if (!parent) {
        engine::Log::Warning("catalogue list '" + std::string(owner) + "' has no content to put items in");
        return false;
    }
    while (items.size() < count) {
        engine::GameObject* copy = world.Instantiate(*templateObject, parent);
        copy->name = templateObject->name + std::to_string(items.size());
        items.emplace_back(copy->GetComponent<Item>());
    }
    return true;
}

}  // namespace salon
