/*
 * Plays a chain of welcome clips, clears the intro away, and turns the numbered button presses
 * into one message to its own object. PlayAudioIntro schedules itself again after each clip until
 * indexSound passes the last one, then hands over to CloseIntro, which hands over to CloseBlackBG.
 * The choice runs apart from this chain: Select_ looks only at IsSelect, not at how far the intro
 * has come.
 */
#include "game/select/SelectControl.hpp"

#include <string>

#include "game/sound/SoundGate.hpp"
#include "game/tween/TweenManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& SelectControl::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<SelectControl>({
        {"Select1", &SelectControl::Select1},
        {"Select2", &SelectControl::Select2},
        {"Select3", &SelectControl::Select3},
        {"Select4", &SelectControl::Select4},
        {"Select5", &SelectControl::Select5},
        {"Select6", &SelectControl::Select6},
        {"Select7", &SelectControl::Select7},
        {"Select8", &SelectControl::Select8},
        {"Select9", &SelectControl::Select9},
        {"Select10", &SelectControl::Select10},
        {"PlayAudioIntro", &SelectControl::PlayAudioIntro},
        {"CloseIntro", &SelectControl::CloseIntro},
        {"CloseBlackBG", &SelectControl::CloseBlackBG},
    });
    return table;
}

// The panel slides in as the voice starts; CloseIntro sends it back where it was made.
void SelectControl::Start() {
    if (!playIntroOnStart_) return;
    IntroPlayed_ = true;
    if (auto* text = IntroText.Get())
        if (auto* mover = text->GetComponent<TweenManager>()) mover->MoveToNewPosition(false);
    PlayAudioIntro();
}

void SelectControl::Select1() { Select_(1); }
void SelectControl::Select2() { Select_(2); }
void SelectControl::Select3() { Select_(3); }
void SelectControl::Select4() { Select_(4); }
void SelectControl::Select5() { Select_(5); }
void SelectControl::Select6() { Select_(6); }
void SelectControl::Select7() { Select_(7); }
void SelectControl::Select8() { Select_(8); }
void SelectControl::Select9() { Select_(9); }
void SelectControl::Select10() { Select_(10); }

// Only the first choice of a visit counts: a child hammering two buttons starts one thing.
void SelectControl::Select_(int number) {
    if (IsSelect) return;
    IsSelect = true;
    // No receiver is required: the numbered start handlers may not be on this screen.
    const std::string handler = "PlayGame" + std::to_string(number);
    // Select_(3), for example, sends "PlayGame3".
    gameObject()->SendMessage(handler);
}

void SelectControl::PlayAudioIntro() {
    // With clips of 3 s and 4 s, the calls come at about 0, 3 and 7 s; the third finds indexSound
    // at 2 and schedules the close. An empty list does so on the first call.
    if (indexSound >= static_cast<int>(audioIntro.size())) {
        Invoke(&SelectControl::CloseIntro, kCloseDelay);
        return;
    }
    const auto& clip = audioIntro[static_cast<size_t>(indexSound)];
    PlayAudio(clip);
    ++indexSound;
    // The next step is timed by the clip's length, not by the audio source, so the chain goes on
    // even when nothing could be played. An empty entry waits 0 s and is passed over.
    Invoke(&SelectControl::PlayAudioIntro, clip ? clip->length() : 0.0);
}

void SelectControl::PlayAudio(const std::shared_ptr<const engine::AudioClip>& clip) {
    auto* source = gameObject()->GetComponent<engine::AudioSource>();
    if (!source) {
        // The missing source is reported only when the gate would have let the clip sound;
        // otherwise silence is the expected result.
        if (SoundGate::Allows(world(), clip.get()))
            engine::Log::Warning("SelectControl on '" + gameObject()->name + "' has no AudioSource for its welcome");
        return;
    }
    SoundGate::Play(source, clip, 1.0f, false);
}

void SelectControl::CloseIntro() {
    // Cuts off a clip that is still sounding when the intro closes.
    if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) source->Stop();
    if (auto* text = IntroText.Get()) {
        if (auto* mover = text->GetComponent<TweenManager>()) mover->MoveBackPositionDefault(true);
        else engine::Log::Warning("SelectControl: IntroText '" + text->name + "' has no TweenManager to slide it away");
    }
    // Scheduled whether or not there was a text to slide away, so a missing panel does not leave
    // the background in place.
    Invoke(&SelectControl::CloseBlackBG, kCloseDelay);
}

void SelectControl::CloseBlackBG() {
    if (auto* bg = BlackBG.Get()) world().Destroy(bg);
}

}  // namespace salon
