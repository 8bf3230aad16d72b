#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace engine {
class Collider2D;
}

namespace salon {

class EffDoneAction;
class SoundEffect;

// The comb: each tangled lock it passes over fades until it is gone; when none is left the
// combing is done and the next controls replace the current ones.
class Luoc final : public engine::Cloneable<Luoc> {
public:
    static constexpr const char* kTangleName = "TocroiClean";
    static constexpr float kFadeStep = 0.05f;
    static constexpr float kGoneAlpha = 0.3f;
    static constexpr double kHandOverDelay = 0.5;

    engine::Ref<engine::GameObject> NextGui;
    engine::Ref<engine::GameObject> CurrentGui;
    std::shared_ptr<const engine::AudioClip> audioClean;
    engine::Ref<SoundEffect> SoundPlay;
    engine::Ref<EffDoneAction> EffManager;
    engine::Ref<engine::Transform> EffTransform;

    bool Check_() const { return Check; }

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void Update() override;

    const engine::MethodTable& Methods() const override;

private:
    void HandOver_();

    bool Check = false;
};

}  // namespace salon
