/*
 * Moves the object linearly to Target's local position over TimeSroll, either from Start when
 * ScrollAwake is set or when PanelSlider calls Scroll.
 */
#include "game/pickers/TweenScrollEff.hpp"

#include "platform/core/Log.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

void TweenScrollEff::Start() {
    if (ScrollAwake) Scroll();
}

void TweenScrollEff::Scroll() {
    engine::Transform* to = Target.Get();
    if (!to) {
        engine::Log::Warning("scroll hint '" + gameObject()->name + "' has no Target to slide to");
        return;
    }
    engine::Tween::MoveLocal(transform(), to->localPosition(), TimeSroll).SetEase(engine::Ease::Linear);
}

}  // namespace salon
