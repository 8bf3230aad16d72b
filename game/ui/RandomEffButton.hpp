#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/tween/TweenHandle.hpp"

namespace salon {

// Keeps an idle button lively: after a pause of up to 2 s it swells or hops (the hops with a jump
// sound), then pauses again, for as long as it exists. The hops start from and land on the place
// the button had when it first became active, wherever other code has put it since. Hidden or
// switched off mid-effect, it is put back at rest at once, and starts over when it comes back.
class RandomEffButton final : public engine::Cloneable<RandomEffButton> {
public:
    static constexpr float kLongestPause = 2.0f;
    static constexpr float kHopHeight = 0.3f;

    std::shared_ptr<const engine::AudioClip> audioJump;

    void RandomTimeEffectNext();
    void RandomEffect();
    void Effect1();
    void RestoreEffect1();
    void Effect2();
    void RestoreEffect2();
    void RestoreEffect2_2();
    void RestoreEffect2_3();
    void Effect3();
    void RestoreEffect3_1();
    void RestoreEffect3_2();
    void RestoreEffect3_3();
    void PlayAudio();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    const engine::MethodTable& Methods() const override;

    engine::Vector3 PosDefault_() const { return PosDefault; }

private:
    // Starts one step of a chain; `next` runs when it lands.
    void Step_(engine::TweenHandle tween, void (RandomEffButton::*next)());

    engine::Vector3 PosDefault;
    engine::TweenHandle step_;
    bool started_ = false;
};

}  // namespace salon
