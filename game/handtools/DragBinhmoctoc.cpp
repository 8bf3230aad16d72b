/*
 * Drives the spray's animator: spraying when the base class begins its second of work, idle when
 * that ends, just before Apply hands the piece to Moctoc.
 */
#include "game/handtools/DragBinhmoctoc.hpp"

#include "game/hair/HairComponent.hpp"
#include "platform/anim/Animator.hpp"

namespace salon {

void DragBinhmoctoc::SetState(int state) {
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetInteger(engine::Animator::kState, state);
}

void DragBinhmoctoc::BeginSweep(int) { SetState(kSpraying); }
void DragBinhmoctoc::EndSweep() { SetState(kIdle); }
void DragBinhmoctoc::Apply(HairComponent& piece) { piece.Moctoc(); }

}  // namespace salon
