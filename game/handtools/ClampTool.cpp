/*
 * Moves a two-part styling tool along a hair piece and restyles it. BeginSweep first layers the
 * halves around the piece and then starts the motion; BackupLayer returns them to their resting
 * layer. The two Apply methods choose which HairComponent style the tool gives.
 */
#include "game/handtools/ClampTool.hpp"

#include "game/hair/HairComponent.hpp"
#include "platform/core/Log.hpp"

namespace salon {

void ClampTool::Awake() {
    engine::Transform* t = transform();
    if (t->childCount() > 0) renderChild1 = t->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (t->childCount() > 1) renderChild2 = t->GetChild(1)->gameObject()->GetComponent<engine::SpriteRenderer>();
}

bool ClampTool::HasHalves() {
    // Checked on each use, because either half may be absent; the warning is logged once per tool.
    if (renderChild1 && renderChild2) return true;
    if (!std::exchange(warnedHalves_, true))
        engine::Log::Warning("styling tool '" + gameObject()->name +
                             "' needs two pictured halves as its first children; it sweeps unclamped");
    return false;
}

void ClampTool::ChangeLayer(int pos) {
    if (!HasHalves()) return;
    const auto at = static_cast<size_t>(pos);
    // The pos >= 0 test comes first, since a negative pos cast to size_t would be a huge index.
    HairComponent* piece = pos >= 0 && at < Hair.size() ? Hair[at].Get() : nullptr;
    auto* picture = piece ? piece->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!picture) return;
    // The piece lies between the halves.
    renderChild1->sortingLayerName = picture->sortingLayerName;
    // With the piece at order 5, the first half gets 6 and the second 4.
    renderChild1->sortingOrder = picture->sortingOrder + 1;
    renderChild2->sortingLayerName = picture->sortingLayerName;
    renderChild2->sortingOrder = picture->sortingOrder - 1;
}

void ClampTool::BackupLayer() {
    if (!HasHalves()) return;
    renderChild1->sortingLayerName = kRestLayer;
    renderChild1->sortingOrder = 1;
    renderChild2->sortingLayerName = kRestLayer;
    renderChild2->sortingOrder = 0;
}

void ClampTool::MoveEff(int indexPos) {
    MoveAlong(transform(), PosRunEffBegin, PosRunEffEnd, indexPos, static_cast<float>(kSweepSeconds));
}

void ClampTool::BeginSweep(int i) {
    // Without halves this does nothing, and the tool still moves.
    ChangeLayer(i);
    MoveEff(i);
}

void DungcuLamthangtoc::Apply(HairComponent& piece) { piece.Lamthangtoc(); }

void DungcuLamxoan::Apply(HairComponent& piece) {
    // The first flag set wins; with none set the piece keeps its style.
    if (IsDungcu1) piece.Lamxoan1();
    else if (IsDungcu2) piece.Lamxoan2();
    else if (IsDungcu3) piece.Lamxoan3();
    else if (IsDungcu4) piece.Lamxoan4();
}

}  // namespace salon
