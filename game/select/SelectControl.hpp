#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// The level screen's spoken welcome over a dark backdrop, and its numbered start buttons. The
// welcome keeps its timing when the sound is off, so the screen behaves the same either way.
class SelectControl final : public engine::Cloneable<SelectControl> {
public:
    static constexpr double kCloseDelay = 1.0;
    // The welcome has been played in this run: coming back to the list later, the child goes
    // straight on. Lives for the whole process, like the other return state.
    static inline bool IntroPlayed_ = false;

    engine::Ref<engine::GameObject> BlackBG;
    engine::Ref<engine::GameObject> IntroText;  // carries a TweenManager
    std::vector<std::shared_ptr<const engine::AudioClip>> audioIntro;
    // The scene's choice: slide IntroText in and start the welcome as soon as the screen runs.
    bool playIntroOnStart_ = false;

    void Select1();
    void Select2();
    void Select3();
    void Select4();
    void Select5();
    void Select6();
    void Select7();
    void Select8();
    void Select9();
    void Select10();

    void PlayAudioIntro();
    void PlayAudio(const std::shared_ptr<const engine::AudioClip>& clip);
    void CloseIntro();
    void CloseBlackBG();

    void Start() override;
    const engine::MethodTable& Methods() const override;

    bool IsSelect_() const { return IsSelect; }
    int indexSound_() const { return indexSound; }

private:
    void Select_(int number);

    bool IsSelect = false;
    int indexSound = 0;
};

}  // namespace salon
