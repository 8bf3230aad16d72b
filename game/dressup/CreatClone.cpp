#include "game/dressup/CreatClone.hpp"

#include <algorithm>
#include <cmath>

#include "game/level/Target.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace salon {

bool CreatClone::IsFlickUp(float dx, float dy) {
    // A small child's flick drifts: up to about 27 degrees off vertical still counts (2 px for the
    // slowest flicks, where half the rise would be stricter than that).
    return dy > 3 && std::fabs(dx) <= std::max(2.0f, dy * 0.5f);
}

void CreatClone::Start() {
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* s = t->gameObject()->GetComponent<engine::ScrollRect>()) {
            scrollRect = s;
            break;
        }
}

void CreatClone::OnPointerDown(engine::PointerEventData&) {
    if (Target::IsShow) return;
    EnableCreatClone = true;
}

void CreatClone::OnPointerExit(engine::PointerEventData&) {
    if (Target::IsShow) return;
    EnableCreatClone = false;
}

void CreatClone::OnDrag(engine::PointerEventData& data) {
    if (Target::IsShow) return;
    float dx = data.delta.x, dy = data.delta.y;
    if (IsFlickUp(dx, dy) && EnableCreatClone) {
        engine::GameObject* tool = Clone.Get();
        if (!tool) {
            // Hiding the tray with nothing to bring out would leave the child without a menu.
            engine::Log::Warning("icon '" + gameObject()->name + "' has no object to bring out; the tray stays");
            EnableCreatClone = false;
            return;
        }
        engine::Vector3 at = transform()->position();
        tool->transform()->SetPosition({at.x, at.y, 0});
        tool->SetActive(true);
        if (engine::GameObject* menu = Canvas.Get()) menu->SetActive(false);
        gameObject()->SetActive(false);
        return;
    }
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        const auto* screen = world().Get<engine::Screen>();
        ScrollRow(*scroll, dx, static_cast<float>(screen ? screen->width : engine::Screen{}.width));
    }
}

void CreatClone::ScrollRow(engine::ScrollRect& row, float dx, float screenWidth) {
    // Held between the ends: past them the row would slide away and leave an empty tray.
    row.SetHorizontalNormalizedPosition(
        std::clamp(row.horizontalNormalizedPosition() + dx / (screenWidth * -2.0f), 0.0f, 1.0f));
}

}  // namespace salon
