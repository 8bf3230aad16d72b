#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// Celebrates a finished step with one effect picked at random from its templates.
class EffDoneAction final : public engine::Cloneable<EffDoneAction> {
public:
    std::vector<engine::Ref<engine::GameObject>> effs;

    // A copy of one template at that place, upright, shown; the template removes itself. The
    // copy is returned for callers that watch it, null when nothing could be made.
    engine::GameObject* CreatEff(engine::Transform* TransformEff);
};

}  // namespace salon
