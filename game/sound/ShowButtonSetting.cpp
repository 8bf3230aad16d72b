/*
 * Moves the settings group by writing a state number to its animator. Setting flips IsShow and
 * then calls Show or Disable, and the method table lets the same methods be called by name.
 */
#include "game/sound/ShowButtonSetting.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

namespace salon {

const engine::MethodTable& ShowButtonSetting::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ShowButtonSetting>({
        {"Setting", &ShowButtonSetting::Setting},
        {"Show", &ShowButtonSetting::Show},
        {"Disable", &ShowButtonSetting::Disable},
        {"Default", &ShowButtonSetting::Default},
    });
    return table;
}

void ShowButtonSetting::SetState_(int value) {
    if (auto* a = ani.Get()) a->SetInteger(engine::Animator::kState, value);
    else engine::Log::Warning("settings group '" + gameObject()->name + "' has no animator: it does not move");
}

void ShowButtonSetting::Setting() {
    // Starts out false, so the first press opens the group.
    IsShow = !IsShow;
    if (IsShow) Show();
    else Disable();
}

// These three set only the animator's state; IsShow changes in Setting alone.
void ShowButtonSetting::Show() { SetState_(kOpen); }
void ShowButtonSetting::Disable() { SetState_(kClose); }
void ShowButtonSetting::Default() { SetState_(kRest); }

}  // namespace salon
