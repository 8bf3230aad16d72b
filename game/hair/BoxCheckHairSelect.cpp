#include "game/hair/BoxCheckHairSelect.hpp"

#include <utility>

#include "game/hair/HairComponent.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider2D.hpp"

namespace salon {

void BoxCheckHairSelect::OnTriggerEnter2D(engine::Collider2D&) { ++overlaps_; }

void BoxCheckHairSelect::OnTriggerStay2D(engine::Collider2D& other) { SelectByTag(other); }

void BoxCheckHairSelect::OnTriggerExit2D(engine::Collider2D&) {
    if (overlaps_ > 0) --overlaps_;
    SetIsSelectHair(false, false, false, false, false, false);
}

// A hidden probe overlaps nothing, but an inactive object hears no exit: without this, a piece it
// lit stays lit with no tool over it (the spray's partner at full length, which its grow leaves
// alone), and the next tool out would take it for the piece under it.
void BoxCheckHairSelect::OnDisable() {
    if (std::exchange(overlaps_, 0) > 0) SetIsSelectHair(false, false, false, false, false, false);
}

void BoxCheckHairSelect::SelectByTag(const engine::Collider2D& other) {
    const std::string& tag = other.gameObject()->tag;
    // L1 and R1 share one tag, so they light together. An unknown tag matches no branch and leaves
    // the selection as it was.
    if (tag == "BoxL1_R1") SetIsSelectHair(true, false, false, true, false, false);
    else if (tag == "BoxL2") SetIsSelectHair(false, true, false, false, false, false);
    else if (tag == "BoxL3") SetIsSelectHair(false, false, true, false, false, false);
    else if (tag == "BoxR2") SetIsSelectHair(false, false, false, false, true, false);
    else if (tag == "BoxR3") SetIsSelectHair(false, false, false, false, false, true);
}

void BoxCheckHairSelect::SetIsSelectHair(bool L1, bool L2, bool L3, bool R1, bool R2, bool R3) {
    const std::pair<const engine::Ref<HairComponent>*, bool> pieces[] = {
        {&HairL1, L1}, {&HairL2, L2}, {&HairL3, L3}, {&HairR1, R1}, {&HairR2, R2}, {&HairR3, R3}};
    for (auto& [ref, select] : pieces) {
        HairComponent* piece = ref->Get();
        if (!piece) continue;
        if (select) piece->SetColor_IsSelect();
        else piece->SetColor_IsNormal();
    }
}

}  // namespace salon
