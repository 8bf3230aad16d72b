#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace engine {
class World;
}

namespace salon {

// The music object: one for the whole run, made in the start-up scene and kept across scene
// loads. Plays the scene's track, clicks when a tool is picked up, leaves a burst where the
// screen is touched, and leads from start-up to the title.
class Sound final : public engine::Cloneable<Sound> {
public:
    static constexpr const char* kObjectName = "BG";
    static constexpr const char* kFirstScene = "Home";
    static constexpr double kStartupSeconds = 1.0;

    engine::Ref<engine::AudioSource> audioBG;
    std::vector<std::shared_ptr<const engine::AudioClip>> soundBG;
    engine::Ref<engine::AudioSource> audioTouch;
    engine::Ref<engine::AudioSource> audio_NPT;
    // May be empty; a copy that should vanish removes itself.
    engine::Ref<engine::GameObject> particlesTouch;

    void PlayAudioBG();
    void PlaySoundTouch();
    // The same track again is ignored, so scenes sharing a track keep it playing. The clip is
    // changed even while muted.
    void SetMusicBG(int index);
    void TurnoffSoundBG();

    int CurrentIndex() const { return currentIndex; }

    // The Sound of the active object named "BG", or null.
    static Sound* Find(engine::World& world);

    void Awake() override;
    void Start() override;
    void Update() override;

    const engine::MethodTable& Methods() const override;

private:
    engine::Coroutine Startup_();
    // The start-up scene loaded again: the music plays on and the way on to the title is taken again.
    engine::Coroutine GoOn_();
    void GoOnNow_();

    int currentIndex = 0;
    bool kept_ = false;       // this is the one music object of the run
    bool duplicate_ = false;  // made by a second load of its scene: it goes away silently
};

}  // namespace salon
