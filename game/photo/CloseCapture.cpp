/*
 * Closes the photo screen in two steps: RunAniClose sets the animator's closing state, and
 * CloseCap does the real closing, directly when there is no animator. OnEnable puts the state back
 * for the next opening.
 */
#include "game/photo/CloseCapture.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& CloseCapture::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<CloseCapture>({
        {"RunAniClose", &CloseCapture::RunAniClose},
        {"CloseCap", &CloseCapture::CloseCap},
    });
    return table;
}

void CloseCapture::RunAniClose() {
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
        animator->SetInteger(engine::Animator::kState, kClosingState);
        return;
    }
    // Without the animation nothing would ever close the screen: close it at once.
    engine::Log::Warning("close button '" + gameObject()->name + "': no animator; closing without the animation");
    CloseCap();
}

void CloseCapture::CloseCap() {
    // A call during a pause is dropped, not postponed: buttons, screen and closed_ are left alone.
    if (world().time().paused()) return;
    if (engine::GameObject* b = gr_button1.Get()) b->SetActive(true);
    if (engine::GameObject* b = gr_button2.Get()) b->SetActive(true);
    if (engine::GameObject* screen = gr.Get()) screen->SetActive(false);
    // Runs last, so the hook finds the buttons back and the screen hidden.
    if (closed_) closed_();
}

void CloseCapture::OnEnable() {
    if (auto* animator = gameObject()->GetComponent<engine::Animator>())
        animator->SetInteger(engine::Animator::kState, kOpeningState);
}

}  // namespace salon
