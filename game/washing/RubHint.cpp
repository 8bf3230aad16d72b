/*
 * Switches a hint object on at a new press and off while rubbing; an empty reference is left
 * alone.
 */
#include "game/washing/RubHint.hpp"

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace salon {

void ReshowRubHint(engine::World& world, const engine::Ref<engine::GameObject>& help, bool done) {
    if (done || world.time().paused()) return;
    const auto* input = world.Get<engine::Input>();
    if (!input || !input->GetMouseButtonDown(0)) return;
    if (auto* h = help.Get(); h && !h->activeInHierarchy()) h->SetActive(true);
}

void HideRubHint(const engine::Ref<engine::GameObject>& help) {
    // Callers run this on every drag, so SetActive is called only when the hint is on.
    if (auto* h = help.Get(); h && h->activeSelf()) h->SetActive(false);
}

}  // namespace salon
