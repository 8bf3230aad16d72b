#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace engine {
class Collider2D;
}

namespace salon {

// A bottle dropped on the head: it pours by its own animation, whose events show the drops one by
// one and end the pouring; then it goes home and, 2 s later, switches on what comes next.
class PouringBottle : public engine::Behaviour {
public:
    static constexpr int kPourState = 1;
    static constexpr double kNextDelay = 2.0;

    std::shared_ptr<const engine::AudioClip> audioshow;
    std::shared_ptr<const engine::AudioClip> audiotaobot;
    engine::Ref<engine::Collider2D> TargetHead;

    int indexshow_() const { return indexshow; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void PlayAudioEffShow();
    void PlayAudioEffTaobot();

protected:
    // The next drop of `drops`, with its sound.
    void ShowNextDrop_(const std::vector<engine::Ref<engine::GameObject>>& drops);
    // Back at rest at once, the slide away 1 s later; the caller schedules its Next.
    void EndPour_();

    std::int32_t indexshow = 0;

private:
    void PlayOwn_(const std::shared_ptr<const engine::AudioClip>& clip);

    bool poured_ = false;
};

}  // namespace salon
