/*
 * Carries out the panel moves that the icons ask for. An icon passes itself, the panel and the
 * name of the field that held it, so that a missing piece can be named in a warning instead of
 * stopping the press. Lines already said are kept in said_, which belongs to one PanelSlider.
 */
#include "game/pickers/PanelSlider.hpp"

#include <algorithm>

#include "game/pickers/SlidePanel.hpp"
#include "game/pickers/TweenScrollEff.hpp"
#include "game/tween/TweenManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

namespace salon {

namespace {
std::string Who(const engine::Behaviour& icon) { return "panel icon '" + icon.gameObject()->name + "'"; }
}  // namespace

void PanelSlider::WarnOnce(std::string line) {
    // Compares the whole text, so the same icon can still warn about a second field, or about
    // another fault of the same one.
    if (std::find(said_.begin(), said_.end(), line) != said_.end()) return;
    engine::Log::Warning(line);
    // Moved from last, since the search and the log both still need the text.
    said_.push_back(std::move(line));
}

void PanelSlider::Slide(const engine::Behaviour& icon, engine::GameObject* panel, const char* field, bool show) {
    if (!panel) {
        WarnOnce(Who(icon) + " has no " + field + " to slide");
        return;
    }
    auto* mover = panel->GetComponent<TweenManager>();
    if (!mover) {
        WarnOnce(Who(icon) + ": its " + field + " '" + panel->name + "' has no TweenManager; it stays where it is");
        return;
    }
    if (show) mover->MoveToNewPosition(false);
    else mover->MoveBackPositionDefault(false);
}

void PanelSlider::CloseIfShown(const engine::Behaviour& icon, SlidePanel* other, const char* field, bool required) {
    if (!other) {
        if (required) WarnOnce(Who(icon) + " has no " + field + " to close; it is skipped");
        return;
    }
    // Asking first matters: TogglePanel on a closed panel would open it.
    if (other->PanelShown()) other->TogglePanel();
}

void PanelSlider::Scroll(const engine::Behaviour& icon, engine::GameObject* panel, const char* field,
                         bool hintOnPanel) {
    if (!panel) {
        WarnOnce(Who(icon) + " has no " + field + ", so no scroll hint");
        return;
    }
    // With hintOnPanel the component is looked for on the panel itself and the list is not
    // searched.
    TweenScrollEff* hint = hintOnPanel ? panel->GetComponent<TweenScrollEff>() : ListScrollHint(panel);
    if (!hint) {
        WarnOnce(Who(icon) + ": panel '" + panel->name + "' has no scroll hint");
        return;
    }
    hint->Scroll();
}

TweenScrollEff* ListScrollHint(engine::GameObject* panel) {
    // GetChild(1) needs at least two children. A null panel, a short hierarchy or a content object
    // without the component all end in nullptr, which Scroll turns into a warning.
    engine::Transform* list = panel && panel->transform()->childCount() > 1 ? panel->transform()->GetChild(1) : nullptr;
    engine::Transform* content = list && list->childCount() > 0 ? list->GetChild(0) : nullptr;
    return content ? content->gameObject()->GetComponent<TweenScrollEff>() : nullptr;
}

}  // namespace salon
