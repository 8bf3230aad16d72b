/*
 * Swaps what a button has on show: the other groups are hidden and sent home before its own is
 * moved out. Movement is left to each group's TweenManager, and both actions can be called by
 * name.
 */
#include "game/hints/CheckShowGR.hpp"

#include "game/tween/TweenManager.hpp"
#include "platform/core/Log.hpp"

namespace salon {
namespace {

// Null after the warning means only the move is skipped; a group in gr_disactive has already been
// hidden by then.
TweenManager* MoverOf(const CheckShowGR& button, engine::GameObject* group) {
    auto* mover = group->GetComponent<TweenManager>();
    if (!mover)
        engine::Log::Warning("CheckShowGR on '" + button.gameObject()->name + "': group '" + group->name +
                             "' has no TweenManager; it does not move");
    return mover;
}

}  // namespace

const engine::MethodTable& CheckShowGR::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<CheckShowGR>({
        {"ShowMyGr", &CheckShowGR::ShowMyGr},
        {"CloseAllGr", &CheckShowGR::CloseAllGr},
    });
    return table;
}

void CheckShowGR::ShowMyGr() {
    for (const auto& other : gr_disactive) {
        engine::GameObject* group = other.Get();
        if (!group) continue;
        group->SetActive(false);
        if (auto* mover = MoverOf(*this, group)) mover->MoveBackPositionDefault(false);
    }
    // Its group is expected to be showing already; this only sends it out.
    if (engine::GameObject* mine = gr_active.Get())
        if (auto* mover = MoverOf(*this, mine)) mover->MoveToNewPosition(false);
}

void CheckShowGR::CloseAllGr() {
    // The groups in gr_disactive are not touched, and no mover runs, so this one is hidden without
    // being sent home.
    if (auto* mine = gr_active.Get()) mine->SetActive(false);
}

}  // namespace salon
