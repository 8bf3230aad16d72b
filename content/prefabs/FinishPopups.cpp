/*
 * Builds the finish screen as one root with a canvas and a FinishScreen, and up to two full-screen
 * popups under it. The popups are filled, handed to FinishScreen and switched off, while the root
 * stays active so that its component can show them later. The checklist's button calls back into
 * FinishScreen to bring on the finish popup, so that component has to exist before the button is
 * bound.
 */
#include "content/prefabs/FinishPopups.hpp"

#include <array>
#include <string>

#include "content/prefabs/ButtonCalls.hpp"
#include "content/prefabs/PictureButton.hpp"
#include "game/level/FinishScreen.hpp"
#include "game/level/PopupFinishScreen.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {
namespace {

// Each popup's touch area has this size, whatever the size of the card drawn on it.
constexpr engine::Vector2 kScreenSize{7.2f, 12};
// ui/popup_finish's star slots from its pivot, and how big each is against ui/popup_star.
struct Slot {
    engine::Vector3 at;
    float scale;
};
// The middle star is the largest and sits 0.3 above the two beside it.
constexpr std::array<Slot, 3> kSlots{{{{-1.3f, -0.3f, 0}, 0.89f}, {{0, 0, 0}, 1.08f}, {{1.3f, -0.3f, 0}, 0.89f}}};
// The checklist's done button sits on the card's bottom edge.
constexpr engine::Vector3 kChecklistDoneAt{0, -3.25f, 0};
constexpr float kDoneSize = 1.5f;

// A popup that, shown, covers the screen for the finger.
engine::GameObject* MakePopup(SceneBuilder& b, const std::string& name, engine::Transform* parent) {
    engine::GameObject* popup = b.Object(name, parent);
    popup->AddComponent<engine::UIRect>()->size = kScreenSize;
    popup->AddComponent<engine::Graphic>();
    return popup;
}

}  // namespace

FinishPopups MakeFinishPopups(SceneBuilder& b, const FinishPopupsConfig& config) {
    FinishPopups f;
    f.root = b.Object("FinishScreen");
    f.root->AddComponent<engine::Canvas>()->sortingOrder = config.canvasOrder;
    f.finish = f.root->AddComponent<FinishScreen>();
    f.finish->btNext = config.next;
    engine::Transform* root = f.root->transform();

    // Without the checklist its pointers in the result stay null, and so does its button, so
    // callers must test them before use.
    if (config.checklist) {
        f.checklist = MakePopup(b, "PopupChecklist", root);
        b.Picture(b.Object("Card", f.checklist->transform()), "ui/popup_checklist", config.layer, config.order);
        f.checklistDone = MakePictureButton(b, "BtDone", f.checklist->transform(), kChecklistDoneAt, "ui/button_done",
                                            kDoneSize, config.layer, config.order + 1);
        // The click holds a reference that is checked on each press, so it does nothing once the
        // FinishScreen is gone.
        PressCalls(f.checklistDone, f.finish, &FinishScreen::Call_ShowPopupFinish);
        f.finish->PopupChecklist = f.checklist;
        f.checklist->SetActive(false);
    }

    f.finishPopup = MakePopup(b, "PopupFinish", root);
    b.Picture(b.Object("Panel", f.finishPopup->transform()), "ui/popup_finish", config.layer, config.order);
    for (size_t i = 0; i < kSlots.size(); ++i) {
        engine::GameObject* star = b.Object("Star" + std::to_string(i + 1), f.finishPopup->transform(), kSlots[i].at);
        star->transform()->SetLocalScale({kSlots[i].scale, kSlots[i].scale, 1});
        b.Picture(star, "ui/popup_star", config.layer, config.order + 1);
        // Overwritten on each pass, this ends up as the last star, "Star3" on the right, which is
        // the one the popup component receives below.
        f.star3 = star;
    }
    f.popup = f.finishPopup->AddComponent<PopupFinishScreen>();
    f.popup->Star3 = f.star3;
    f.finish->PopupFinish = f.finishPopup;
    // Switched off only after its stars and component are in place; the root above it is left
    // active.
    f.finishPopup->SetActive(false);
    return f;
}

}  // namespace salon::content
