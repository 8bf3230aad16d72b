#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

class HairComponent;

// The scissors out of the tray: follow the finger, and on release cut what the probe highlights.
class DragKeo final : public engine::Cloneable<DragKeo> {
public:
    std::vector<engine::Ref<HairComponent>> HairComponents;
    engine::Ref<engine::GameObject> KeoIcon;
    engine::Ref<engine::GameObject> Canvas;

    void Update() override;

private:
    void BackToTray();
};

}  // namespace salon
