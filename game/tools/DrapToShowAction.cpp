/*
 * Waits for one particular collider to overlap the dragged prop, then ends the drag, shows the
 * action object and switches the prop's own object off.
 */
#include "game/tools/DrapToShowAction.hpp"

#include "game/tools/DrapItem.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider2D.hpp"

namespace salon {

void DrapToShowAction::Start() {
    myDrap = gameObject()->GetComponent<DrapItem>();
    if (!Target) engine::Log::Warning("DrapToShowAction on '" + gameObject()->name + "' has no Target: it never acts");
}

void DrapToShowAction::OnTriggerEnter2D(engine::Collider2D& other) {
    // Matched by identity, so overlaps with other colliders, even another one on the target's
    // object, do nothing.
    if (!Target || &other != Target.Get()) return;
    // The overlap can come in the fixed step before this behaviour's first frame.
    if (!myDrap) myDrap = gameObject()->GetComponent<DrapItem>();
    DrapItem* drap = myDrap.Get();
    if (!drap) {
        engine::Log::Warning("DrapToShowAction on '" + gameObject()->name + "' reached its target but has no DrapItem");
        return;
    }
    drap->StopMove(false);
    if (auto* action = MyAction.Get()) action->SetActive(true);
    drap->SetPosDefault_NotMoveEff();
    // Comes last because it switches off the object that carries both this behaviour and the tool.
    gameObject()->SetActive(false);
}

}  // namespace salon
