#pragma once
#include "platform/core/GameObject.hpp"

namespace salon {

// The rubbing areas' hint comes back on every new touch until the rubbing is done, so a child
// who stopped halfway is shown again where to rub.
void ReshowRubHint(engine::World& world, const engine::Ref<engine::GameObject>& help, bool done);

// Hides the hint while the child rubs.
void HideRubHint(const engine::Ref<engine::GameObject>& help);

}  // namespace salon
