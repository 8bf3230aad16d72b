#include "game/pickers/CreatColorClone.hpp"

#include "game/level/Target.hpp"
#include "game/tween/TweenManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace salon {

const engine::MethodTable& CreatColorClone::Methods() const {
    static const engine::MethodTable table = [] {
        auto t = engine::MethodTable::Of<CreatColorClone>(
            {{"ShowGui", &CreatColorClone::ShowGui}, {"MyGuiScroll", &CreatColorClone::MyGuiScroll}});
        t.Add<CreatColorClone>("SetImageColor", &CreatColorClone::SetImageColor);
        return t;
    }();
    return table;
}

void CreatColorClone::Start() {
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* s = t->gameObject()->GetComponent<engine::ScrollRect>()) {
            scrollRect = s;
            break;
        }
}

void CreatColorClone::SlidePanel_(bool show) {
    IsShow = show;
    engine::GameObject* panel = GuiColorSelect.Get();
    auto* mover = panel ? panel->GetComponent<TweenManager>() : nullptr;
    if (!mover) {
        engine::Log::Warning("colour icon '" + gameObject()->name + "' has no colour panel with a TweenManager to slide");
        return;
    }
    if (show) mover->MoveToNewPosition(false);
    else mover->MoveBackPositionDefault(false);
}

void CreatColorClone::ShowGui() {
    if (IsShow) {
        SlidePanel_(false);
        return;
    }
    for (auto* other : {IconVuongmien.Get(), IconVuongmien_ModeFree.Get(), IconMauda_ModeFree.Get(), IconAo_ModeFree.Get()}) {
        if (!other) continue;
        auto* panel = dynamic_cast<SlidePanel*>(other);
        if (!panel) {
            engine::Log::Warning("colour icon '" + gameObject()->name + "': '" + other->gameObject()->name +
                                 "' is not a panel icon; it stays as it is");
            continue;
        }
        if (panel->PanelShown()) panel->TogglePanel();
    }
    if (CallGuiScrollAwake) {
        CallGuiScrollAwake = false;
        Invoke(&CreatColorClone::MyGuiScroll, kScrollHintDelay);
    }
    SlidePanel_(true);
}

void CreatColorClone::MyGuiScroll() {
    engine::GameObject* panel = GuiColorSelect.Get();
    engine::Transform* list = panel && panel->transform()->childCount() > 1 ? panel->transform()->GetChild(1) : nullptr;
    engine::Transform* content = list && list->childCount() > 0 ? list->GetChild(0) : nullptr;
    if (!content) {
        engine::Log::Warning("colour icon '" + gameObject()->name + "': the colour panel has no list to slide as a hint");
        return;
    }
    content->gameObject()->SendMessage("Scroll");
}

void CreatColorClone::SetImageColor(int indexcolor) {
    if (indexcolor < 0 || indexcolor >= static_cast<int>(spriteColor.size())) {
        // Keeping the old choice beats a flick that would bring out a bottle of no colour.
        engine::Log::Warning("colour icon '" + gameObject()->name + "' has no colour " + std::to_string(indexcolor) +
                             " (it has " + std::to_string(spriteColor.size()) + "); the choice stays");
        return;
    }
    IndexColor = indexcolor;
    if (engine::SpriteRenderer* image = imageColor.Get()) {
        image->sprite = spriteColor[static_cast<size_t>(indexcolor)];
        image->SetEnabled(true);
    }
}

void CreatColorClone::OnPointerDown(engine::PointerEventData&) {
    if (Target::IsShow) return;
    EnableCreatClone = true;
}

void CreatColorClone::OnPointerExit(engine::PointerEventData&) {
    if (Target::IsShow) return;
    EnableCreatClone = false;
}

void CreatColorClone::OnDrag(engine::PointerEventData& data) {
    if (Target::IsShow) return;
    const float dx = data.delta.x, dy = data.delta.y;
    if (dy > 3 && dx < 1.5f && EnableCreatClone && IndexColor >= 0) {
        Launch_();
        return;
    }
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        const auto* screen = world().Get<engine::Screen>();
        const float width = static_cast<float>(screen ? screen->width : engine::Screen{}.width);
        scroll->SetHorizontalNormalizedPosition(scroll->horizontalNormalizedPosition() + dx / (width * -2.0f));
    }
}

void CreatColorClone::Launch_() {
    engine::GameObject* bottle = Clone.Get();
    if (!bottle) {
        // Hiding the tray with nothing to bring out would leave the child without a menu.
        engine::Log::Warning("colour icon '" + gameObject()->name + "' has no dye bottle to bring out; the tray stays");
        EnableCreatClone = false;
        return;
    }
    if (IsShow) SlidePanel_(false);
    const engine::Vector3 at = transform()->position();
    bottle->transform()->SetPosition({at.x, at.y, 0});
    // An inactive object hears no messages, so the colour follows the activation.
    bottle->SetActive(true);
    bottle->SendMessage("SetColor", IndexColor);
    if (engine::GameObject* menu = Canvas.Get()) menu->SetActive(false);
    gameObject()->SetActive(false);
}

}  // namespace salon
