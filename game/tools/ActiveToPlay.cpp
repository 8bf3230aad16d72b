/*
 * Readies a tool in one call, made when its turn comes, as the dryer does for the comb; a part
 * that is missing or not asked for is skipped.
 */
#include "game/tools/ActiveToPlay.hpp"

#include "game/tools/GetLocalPosToUseDrap.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

const engine::MethodTable& ActiveToPlay::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ActiveToPlay>({{"Active", &ActiveToPlay::Active}});
    return table;
}

void ActiveToPlay::Active() {
    // A call during a pause is dropped, not kept for later.
    if (world().time().paused()) return;
    if (auto* help = Help.Get()) help->SetActive(true);
    if (IsGetLocal)
        if (auto* local = gameObject()->GetComponent<GetLocalPosToUseDrap>()) local->GetLocal();
    // UI pictures are sprite renderers here too, so one rule covers both.
    if (auto* picture = gameObject()->GetComponent<engine::SpriteRenderer>()) picture->color = engine::Color::White();
    if (auto* collider = gameObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
    // Without ActiveAnimator the animator is left exactly as it was.
    if (ActiveAnimator)
        if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
            animator->SetEnabled(true);
            animator->SetInteger("state", StateAnimatorActive);
        }
}

}  // namespace salon
