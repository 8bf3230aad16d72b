#include "game/handtools/SweepTool.hpp"

#include "game/hair/HairComponent.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

void SweepTool::UpdateHair() {
    if (!Check()) {
        EnableMove = true;
        PutAway(Icon.Get(), Canvas.Get(), BoxCheck.Get());
        return;
    }
    // Only the top pair's partner is highlighted: it is never worked on alone.
    const int i = FirstSelected();
    if (i < 0) return;
    StartCoroutine(UpdateHair_(i));
}

engine::Coroutine SweepTool::UpdateHair_(int i) {
    isShow = true;
    if (auto* probe = BoxCheck.Get()) probe->SetActive(false);
    if (HairComponent* piece = Hair[static_cast<size_t>(i)].Get()) piece->SetColor_IsNormal();
    EnableMove = false;
    PlaySweepSound();
    BeginSweep(i);

    co_await engine::WaitForSeconds(kSweepSeconds);

    EndSweep();
    StopLoop();
    EnableMove = true;
    ApplyTo(static_cast<size_t>(i));
    if (i == 0) ApplyTo(Hair.size() - 1);
    isShow = false;
    PutAway(Icon.Get(), Canvas.Get(), BoxCheck.Get());
}

void SweepTool::TakenAway_() {
    // Taken away mid-sweep (the scene moved on): the sequence is gone, so the tool must not
    // stay busy or keep sliding, or it would never act again.
    if (!isShow) return;
    engine::Tween::Kill(transform());
    EndSweep();
    StopLoop();
    isShow = false;
    EnableMove = true;
    if (auto* probe = BoxCheck.Get()) probe->SetActive(true);
}

void SweepTool::ApplyTo(size_t index) {
    if (HairComponent* piece = index < Hair.size() ? Hair[index].Get() : nullptr) Apply(*piece);
    else engine::Log::Warning("hand tool '" + gameObject()->name + "': hair entry " + std::to_string(index) + " is missing");
}

void MoveAlong(engine::Transform* tool, const std::vector<engine::Vector3>& begin,
               const std::vector<engine::Vector3>& end, int index, float seconds) {
    const auto at = static_cast<size_t>(index);
    if (at >= begin.size() || at >= end.size()) {
        engine::Log::Warning("hand tool '" + tool->gameObject()->name + "' has no sweep path for hair entry " +
                             std::to_string(index) + "; it works in place");
        return;
    }
    tool->SetPosition(begin[at]);
    engine::Tween::Move(tool, end[at], seconds).SetEase(engine::Ease::Linear);
}

}  // namespace salon
