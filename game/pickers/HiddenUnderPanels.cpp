/*
 * Checks on each update whether the hint hand should be out of sight, and switches its sprite
 * renderers when the answer changes.
 */
#include "game/pickers/HiddenUnderPanels.hpp"

#include "game/pickers/SlidePanel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace salon {
namespace {

// Covers the object and all its descendants, touching only the renderers and not the active state.
void ShowPictures(engine::Transform* t, bool on) {
    for (auto* r : t->gameObject()->GetComponents<engine::SpriteRenderer>()) r->SetEnabled(on);
    for (int i = 0; i < t->childCount(); ++i) ShowPictures(t->GetChild(i), on);
}

}  // namespace

void HiddenUnderPanels::Update() {
    bool open = false;
    for (const auto& p : panels)
        if (auto* panel = dynamic_cast<const SlidePanel*>(p.Get()); panel && panel->PanelShown()) open = true;
    if (engine::GameObject* icon = pointsAt.Get())
        if (auto* row = engine::ScrollRect::FindInParents(*icon)) {
            const engine::Vector3 at = icon->transform()->position();
            // An icon outside any scrolling row skips this test, so only open panels can hide its
            // hand.
            if (!row->ViewportContains({at.x, at.y})) open = true;
        }
    // Renderers are written only on a change, not on every update.
    if (open == hidden_) return;
    hidden_ = open;
    if (engine::GameObject* target = covered.Get()) ShowPictures(target->transform(), !open);
}

}  // namespace salon
