/*
 * Builds the closed pause dialog as one tree and ties it to the camera. The root carries the
 * canvas, the modal and the dialog behaviour; under it lie a screen-wide press-taker, the card
 * picture and two buttons that hold a message and the root as its receiver. The tree is switched
 * off once complete, and the camera's component then gets a pointer to it.
 */
#include "content/prefabs/PauseDialog.hpp"

#include <algorithm>

#include "content/scenes/SceneNames.hpp"
#include "game/flow/DialogQuit.hpp"
#include "game/flow/FullScreen.hpp"
#include "game/flow/PressButtonInDialogQuit.hpp"
#include "platform/input/Modal.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {
namespace {

// The values run on from 5000, so on the shared layer the card (5001) covers the dimming and the
// buttons (5002) cover the card.
enum PauseOrder { kPauseDim = 5000, kPauseCard, kPauseButtons };
// In front of every collider of a scene, so a press while paused lands on the dialog.
constexpr float kPauseFront = -20;

// Taken by the UI's hit-testing and, when that is off, by its collider.
engine::GameObject* Pressable(SceneBuilder& b, const std::string& name, engine::Transform* parent, engine::Vector3 at,
                              engine::Vector2 size) {
    engine::GameObject* o = b.Object(name, parent, at);
    // Rect and collider get the same size, so both ways of hit-testing agree on the area.
    o->AddComponent<engine::UIRect>()->size = size;
    o->AddComponent<engine::Graphic>();
    auto* area = o->AddComponent<engine::BoxCollider2D>();
    area->isTrigger = true;
    area->size = size;
    return o;
}

}  // namespace

engine::GameObject* MakePauseDialog(SceneBuilder& b, engine::GameObject* camera) {
    engine::GameObject* root = b.Object("DialogQuit", nullptr, {0, 0, kPauseFront});
    root->AddComponent<engine::Canvas>()->sortingOrder = kPauseDialogCanvasOrder;
    root->AddComponent<DialogQuit>();
    root->AddComponent<engine::Modal>();
    engine::Transform* t = root->transform();

    const engine::Vector2 screen{art::kScreenWidth + 1, art::kScreenHeight + 1};
    engine::GameObject* dim = Pressable(b, "Dim", t, {}, screen);
    // The picture is stretched on a child, which leaves the press area on its parent unscaled.
    engine::GameObject* shade = b.Object("Shade", dim->transform());
    b.Picture(shade, "ui/gate_dim", kLayerUI, kPauseDim);
    shade->transform()->SetLocalScale({screen.x * 100 / 8, screen.y * 100 / 8, 1});

    b.Picture(b.Object("Card", t), "ui/pause_panel", kLayerUI, kPauseCard);
    const struct {
        const char* name;
        engine::Vector3 at;
        const char* picture;
        const char* message;
    } buttons[] = {
        {"BtContinue", kPauseContinueAt, "ui/button_play_big", "ContinueGame"},
        {"BtQuit", kPauseQuitAt, "ui/button_quit", "QuitGame"},
    };
    for (const auto& button : buttons) {
        // The buttons' z of -0.1 under a root at -20 puts them at -20.1, ahead of the dim's
        // collider at -20.
        engine::GameObject* o = Pressable(b, button.name, t, {button.at.x, button.at.y, -0.1f}, {kPauseButtonSize, kPauseButtonSize});
        // Both pictures show at one size, whatever they were drawn at.
        engine::GameObject* face = b.Object("Face", o->transform());
        engine::SpriteRenderer* r = b.Picture(face, button.picture, kLayerUI, kPauseButtons);
        if (r->sprite) {
            const engine::Vector2 drawn = r->sprite->size();
            const float side = std::max(drawn.x, drawn.y);
            // The longer side is fitted and proportions kept: a 2.4 x 1.2 picture is scaled by
            // 0.75 to 1.8 x 0.9. A picture without size keeps scale 1, avoiding a division by
            // zero.
            if (side > 0) face->transform()->SetLocalScale({kPauseButtonSize / side, kPauseButtonSize / side, 1});
        }
        auto* press = o->AddComponent<PressButtonInDialogQuit>();
        press->mess = button.message;
        press->OJReceive = root;
    }
    root->SetActive(false);

    // With a null camera the dialog is still built and returned, but nothing here is set to open
    // it.
    if (camera) camera->AddComponent<FullScreen>()->DialogQuit = root;
    return root;
}

}  // namespace salon::content
