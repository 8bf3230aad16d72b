/*
 * On start, a single random draw either switches the third star off or leaves it as the scene set
 * it.
 */
#include "game/level/PopupFinishScreen.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

void PopupFinishScreen::Start() {
    // The upper bound is exclusive: 2 + 1 gives draws 0, 1 or 2.
    if (world().RandomRange(0, kNoThirdStar + 1) != kNoThirdStar) return;
    if (engine::GameObject* star = Star3.Get()) star->SetActive(false);
    else engine::Log::Warning("finish popup '" + gameObject()->name + "': no third star to hide");
}

}  // namespace salon
