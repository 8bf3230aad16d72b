#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace engine {
class Collider2D;
}

namespace salon {

class DrapItem;

// The second shower head: the foam it touches shrinks away; when none is left it goes home.
class Voisen2 final : public engine::Cloneable<Voisen2> {
public:
    static constexpr const char* kFoamName = "BubbleClean";
    // Per physics step on x and y.
    static constexpr float kShrinkStep = 0.05f;
    static constexpr float kGoneScale = 0.3f;
    static constexpr double kNextDelay = 3.0;

    engine::Ref<DrapItem> mydrap;
    std::shared_ptr<const engine::AudioClip> audioshow;
    engine::Ref<engine::GameObject> NextItem;
    engine::Ref<engine::GameObject> Help;

    bool Check_() const { return Check; }

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void PlayAudioEffShow();

    const engine::MethodTable& Methods() const override;

private:
    void Next();

    bool Check = false;
};

}  // namespace salon
