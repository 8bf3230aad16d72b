#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"

namespace salon {

// A tapped button or prop squashes or swells, may click, then sends `MessageCallback` to
// `OJCallback`: the message is what the button does. Inside a scrolling list (`PressInUI`) only a
// tap that started inside the list's visible limits and did not slide counts, so dragging the list
// presses nothing. Touches are ignored while the game is paused.
class TweenPress final : public engine::Cloneable<TweenPress> {
public:
    enum class ScaleType { ScaleIn_Out = 0, ScaleOut = 1, None = 2 };

    // Farthest a finger may slide between press and release for a tap in a list, world units.
    static constexpr float kTapSlop = 0.4f;

    bool PressInUI = false;
    bool EnableCallback = true;
    bool DisableCollider = false;
    bool DisableAnimator = false;
    ScaleType scaleType = ScaleType::ScaleIn_Out;
    engine::Ref<engine::GameObject> OJCallback;
    std::string MessageCallback;
    float timeEff = 0.1f;
    bool PlaySoundClick = false;
    std::shared_ptr<const engine::AudioClip> audioclick;
    engine::Ref<engine::GameObject> myHelp;
    engine::Ref<engine::GameObject> Min_x, Max_x, Min_Y, Max_Y;
    bool CheckTouchByX = false;
    bool CheckTouchByY = false;
    float TimeDelayEnablePress = 0;

    void Press();
    void PlayAudio();

    void OnMouseDown() override;
    void OnMouseUp() override;
    const engine::MethodTable& Methods() const override;

    bool IsPress_() const { return IsPress; }

private:
    void SecondPhase_();
    void End_();
    void Unlock_();
    bool TapStartedOutsideList_() const;

    bool IsPress = false;
    engine::Vector3 BeginTouch;
    engine::Vector3 EndTouch;
};

}  // namespace salon
