/*
 * Passes each enable and disable of this component on to box.
 */
#include "game/tools/BoxHelper.hpp"

namespace salon {

void BoxHelper::OnEnable() {
    if (auto* b = box.Get()) b->SetActive(true);
}

void BoxHelper::OnDisable() {
    if (auto* b = box.Get()) b->SetActive(false);
}

}  // namespace salon
