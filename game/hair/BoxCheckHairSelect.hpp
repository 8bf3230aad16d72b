#pragma once
#include "platform/core/Component.hpp"

namespace salon {

class HairComponent;

// The selection probe on a tool: highlights the piece (or the top pair) whose box it is over.
class BoxCheckHairSelect final : public engine::Cloneable<BoxCheckHairSelect> {
public:
    engine::Ref<HairComponent> HairL1, HairL2, HairL3, HairR1, HairR2, HairR3;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnDisable() override;

private:
    int overlaps_ = 0;  // areas entered and not yet left
    void SelectByTag(const engine::Collider2D& other);
    void SetIsSelectHair(bool L1, bool L2, bool L3, bool R1, bool R2, bool R3);
};

}  // namespace salon
