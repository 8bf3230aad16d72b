#include "game/hair/DragKeo.hpp"

#include "game/hair/HairComponent.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/ScreenToWorld.hpp"

namespace salon {

void DragKeo::BackToTray() {
    if (auto* icon = KeoIcon.Get()) icon->SetActive(true);
    if (auto* canvas = Canvas.Get()) canvas->SetActive(true);
}

void DragKeo::Update() {
    engine::World& w = world();
    if (w.time().paused()) return;
    const auto* input = w.Get<engine::Input>();
    if (!input) return;

    engine::Vector2 p = input->mousePosition();
    if (const auto* toWorld = w.Get<engine::ScreenToWorld>()) p = toWorld->ToWorld(p);
    transform()->SetPosition({p.x, p.y, transform()->position().z});

    if (!input->GetMouseButtonUp(0)) return;

    bool anySelected = false;
    for (auto& ref : HairComponents)
        if (auto* piece = ref.Get(); piece && piece->IsSelect) anySelected = true;

    if (anySelected) {
        // The falling lock's end brings the tray back; a cut that starts none must do it here,
        // or the child is left without a menu.
        std::vector<std::pair<KeoCutEffControl*, int>> before;
        for (auto& ref : HairComponents)
            if (auto* piece = ref.Get())
                if (auto* effect = piece->KeoCutEffControl.Get()) before.emplace_back(effect, effect->effectsStarted());
        for (auto& ref : HairComponents)
            if (auto* piece = ref.Get()) piece->Cattoc();
        bool started = false;
        for (auto& [effect, count] : before) started = started || effect->effectsStarted() != count;
        if (!started) BackToTray();
    } else {
        BackToTray();
    }
    gameObject()->SetActive(false);
}

}  // namespace salon
