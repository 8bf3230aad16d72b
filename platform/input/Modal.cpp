/*
 * Reports the object's opening and closing to the world's PointerPicker; without a picker, both
 * callbacks do nothing.
 */
#include "platform/input/Modal.hpp"

#include "platform/core/World.hpp"
#include "platform/input/PointerPicker.hpp"

namespace engine {

void Modal::OnEnable() {
    if (auto* picker = world().Get<PointerPicker>()) picker->OpenModal(*gameObject());
}

void Modal::OnDisable() {
    if (auto* picker = world().Get<PointerPicker>()) picker->CloseModal(*gameObject());
}

}  // namespace engine
