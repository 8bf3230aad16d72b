#include "game/pickers/CreatColorClone.hpp"

#include "game/level/Target.hpp"
#include "game/pickers/DyeColourTaker.hpp"
#include "game/pickers/TweenScrollEff.hpp"
#include "game/tween/TweenManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace salon {

namespace {
// Free, not a member: the wait runs on the icon's object and may outlive this component.
engine::Coroutine ScrollLater(engine::Ref<CreatColorClone> self, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (auto* icon = self.Get()) icon->MyGuiScroll();
}
}  // namespace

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
        StartCoroutine(ScrollLater(engine::Ref<CreatColorClone>(this), kScrollHintDelay));
    }
    SlidePanel_(true);
}

void CreatColorClone::MyGuiScroll() {
    engine::GameObject* panel = GuiColorSelect.Get();
    engine::Transform* list = panel && panel->transform()->childCount() > 1 ? panel->transform()->GetChild(1) : nullptr;
    engine::Transform* content = list && list->childCount() > 0 ? list->GetChild(0) : nullptr;
    auto* hint = content ? content->gameObject()->GetComponent<TweenScrollEff>() : nullptr;
    if (!hint) {
        engine::Log::Warning("colour icon '" + gameObject()->name + "': the colour panel's list has no scroll hint");
        return;
    }
    hint->Scroll();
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
    bool told = false;
    for (engine::Behaviour* b : bottle->GetComponents<engine::Behaviour>())
        if (auto* dye = dynamic_cast<DyeColourTaker*>(b)) {
            dye->SetColor(IndexColor);
            told = true;
        }
    if (!told)
        engine::Log::Warning("dye bottle '" + bottle->name + "' takes no colour; it comes out as it is");
    bottle->SetActive(true);
    if (engine::GameObject* menu = Canvas.Get()) menu->SetActive(false);
    gameObject()->SetActive(false);
}

}  // namespace salon
