#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace salon {

// An effect that must not land on an area (her face): when it shows with its picture over the
// area, it steps sideways to the nearer edge, just clear of it.
class StayOutOf final : public engine::Cloneable<StayOutOf> {
public:
    engine::Vector2 areaMin, areaMax;  // world space

    void OnEnable() override;
};

}  // namespace salon
