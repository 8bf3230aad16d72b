#include "game/ui/PointerOnObject.hpp"

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/PointerPicker.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"

namespace salon {

engine::Vector2 PointerWorldPosition(const engine::World& world) {
    const auto* input = world.Get<engine::Input>();
    if (!input) return {};
    const engine::Vector2 screen = input->mousePosition();
    const auto* toWorld = world.Get<engine::ScreenToWorld>();
    return toWorld ? toWorld->ToWorld(screen) : screen;
}

bool PointerIsOver(const engine::GameObject& object) {
    const auto* own = object.GetComponent<engine::Collider2D>();
    if (!own) return false;
    const engine::Vector2 at = PointerWorldPosition(object.world());
    // Whoever a press there would go to decides, by the rules a press is given by: sliding onto a
    // neighbour in front, onto the menu or off a modal's key is sliding off.
    if (const auto* picker = object.world().Get<engine::PointerPicker>()) return picker->OwnerAt(at) == &object;
    if (auto* physics = object.world().Get<engine::Physics2D>()) {
        const engine::Collider2D* top = physics->OverlapPoint(at);
        return top && top->gameObject() == &object;
    }
    return own->OverlapPoint(at);
}

}  // namespace salon
