#pragma once
#include <string>
#include <string_view>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"

namespace salon {

// A catalogue item's tap: its own object's button calls `tap` on it, for as long as the item
// lives. Without a button the log names the item (`kind` says which sort it is).
template <class Item>
void ListenForTaps(Item* item, void (Item::*tap)(), std::string_view kind) {
    auto* button = item->gameObject()->template GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning(std::string(kind) + " '" + item->gameObject()->name + "' has no button; it cannot be tapped");
        return;
    }
    button->AddListener([self = engine::Ref<Item>(item), tap] {
        if (Item* live = self.Get()) (live->*tap)();
    });
}

}  // namespace salon
