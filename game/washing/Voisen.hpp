#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"

namespace engine {
class Collider2D;
}

namespace salon {

class DrapItem;

// The first shower head: held over the hair it darkens the hair step by step to the wet colour
// (r, g and b; the hair keeps its own alpha).
class Voisen final : public engine::Cloneable<Voisen> {
public:
    // Per physics step, per channel.
    static constexpr float kWetStep = 0.001f;
    static constexpr double kNextDelay = 2.0;

    engine::Color HairColorNew;
    engine::Ref<engine::Collider2D> Target;
    engine::Ref<DrapItem> mydrap;
    engine::Ref<engine::GameObject> NextItem;
    std::shared_ptr<const engine::AudioClip> audioshow;
    engine::Ref<engine::GameObject> Help;

    void Start() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void PlayAudioEffShow();

    const engine::MethodTable& Methods() const override;

private:
    void Next();

    bool done_ = false;
    bool warnedNoSprite_ = false;
};

}  // namespace salon
