#pragma once
#include <vector>

#include "game/handtools/HandSweep.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

class HairComponent;

// The scissors out of the tray: follow the finger, and on release cut what the probe highlights.
class DragKeo final : public engine::Cloneable<DragKeo, HandSweep> {
public:
    std::vector<engine::Ref<HairComponent>> HairComponents;
    engine::Ref<engine::GameObject> KeoIcon;
    engine::Ref<engine::GameObject> Canvas;

protected:
    std::span<const engine::Ref<HairComponent>> Pieces() const override { return HairComponents; }
    void Release() override;
};

}  // namespace salon
