#pragma once
#include <cstdint>

#include "game/pickers/CreatColorClone.hpp"
#include "platform/core/Component.hpp"

namespace salon {

// A colour button in the colour panel: its press hands its colour to the hair-colour icon.
class ColorSelect final : public engine::Cloneable<ColorSelect> {
public:
    engine::Ref<CreatColorClone> Control;
    std::int32_t value = 0;

    void SetColor();
    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
