/*
 * Sets the camera's aspect once at Start, then looks for the back key in each Update. The dialog's
 * own visibility decides whether showQuitDialog opens or closes it, so no flag can go stale when
 * the dialog's continue button hides it.
 */
#include "game/flow/FullScreen.hpp"

#include "game/flow/Pause.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"

namespace salon {

const engine::MethodTable& FullScreen::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<FullScreen>({{"showQuitDialog", &FullScreen::showQuitDialog}});
    return table;
}

void FullScreen::Start() {
    if (!isFullScreen) return;
    if (auto* camera = gameObject()->GetComponent<engine::Camera>()) camera->aspect = kAspect;
}

void FullScreen::Update() {
    const auto* input = world().Get<engine::Input>();
    if (input && input->GetKeyDownBack() && DialogQuit.Get()) showQuitDialog();
}

void FullScreen::showQuitDialog() {
    engine::GameObject* dialog = DialogQuit.Get();
    // Update has checked this already, but a message can call the method directly.
    if (!dialog) return;
    engine::World& w = world();
    if (dialog->activeInHierarchy()) {
        ResumeGame(w);
        dialog->SetActive(false);
    } else {
        PauseGame(w);
        dialog->SetActive(true);
    }
}

}  // namespace salon
