/*
 * Turns each customer mood into an animator state, an eye state and a voice clip. The public moods
 * set the body through SetCharacterState_ and the eyes through SetEyeState_, while the sounds go
 * through Say_ to the one audio source. Smile and Nhaymat also schedule a follow-up mood with
 * Invoke, so one call plays out as a short sequence. Animators and voice are looked up at each
 * use, and a missing animator leaves that part unchanged.
 */
#include "game/character/CharControl.hpp"

#include "game/sound/SoundGate.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {
namespace {
// The draw happens even for an empty list, so the random sequence does not depend on the clips.
std::shared_ptr<const engine::AudioClip> Pick(engine::World& world,
                                              const std::vector<std::shared_ptr<const engine::AudioClip>>& clips) {
    // The upper bound is exclusive, so three clips draw 0 to 2. An empty list yields 0, which
    // fails the check below and gives null.
    const int i = world.RandomRange(0, static_cast<int>(clips.size()));
    return i < static_cast<int>(clips.size()) ? clips[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

const engine::MethodTable& CharControl::Methods() const {
    // Built once, on the first call, and shared by all customers; the names are what callers by
    // name must use, so renaming one breaks them.
    static const engine::MethodTable table = engine::MethodTable::Of<CharControl>({
        {"Smile", &CharControl::Smile},
        {"Nhaymat", &CharControl::Nhaymat},
        {"Stand", &CharControl::Stand},
        {"Sad", &CharControl::Sad},
        {"Speak", &CharControl::Speak},
        {"Eat", &CharControl::Eat},
        {"Drink", &CharControl::Drink},
        {"PlayAudioSmile", &CharControl::PlayAudioSmile},
        {"PlayAudioWaiting", &CharControl::PlayAudioWaiting},
        {"PlayAudioEat", &CharControl::PlayAudioEat},
        {"PlayAudioDink", &CharControl::PlayAudioDink},
    });
    return table;
}

engine::Animator* CharControl::CharacterAnimator_() const { return gameObject()->GetComponent<engine::Animator>(); }

engine::Animator* CharControl::EyeAnimator_() const {
    engine::GameObject* eye = Eye.Get();
    if (!eye) {
        engine::Log::Warning("customer '" + gameObject()->name + "' has no eye object: the eyes stay as they are");
        return nullptr;
    }
    auto* animator = eye->GetComponent<engine::Animator>();
    if (!animator) engine::Log::Warning("eye object '" + eye->name + "' has no animator: the eyes stay as they are");
    return animator;
}

engine::AudioSource* CharControl::Voice_() const { return gameObject()->GetComponent<engine::AudioSource>(); }

void CharControl::SetCharacterState_(int value) {
    if (auto* animator = CharacterAnimator_()) animator->SetInteger(engine::Animator::kState, value);
}

void CharControl::SetEyeState_(int value) {
    // EyeAnimator_ has already logged which piece is missing when this is null.
    if (auto* animator = EyeAnimator_()) {
        // Tools may have switched the eyes off while dragging; a mood always wakes them.
        animator->SetEnabled(true);
        animator->SetInteger(engine::Animator::kState, value);
    }
}

void CharControl::Say_(const std::shared_ptr<const engine::AudioClip>& clip, bool loop) {
    SoundGate::Play(Voice_(), clip, 1.0f, loop);
}

void CharControl::Smile() {
    PlayAudioSmile();
    SetCharacterState_(kSmile);
    SetEyeState_(kEyeOpen);
    // Only the body goes back to standing; Stand leaves the eyes open and lets the smile's sound
    // play on.
    Invoke(&CharControl::Stand, kSmileSeconds);
}

void CharControl::Nhaymat() {
    SetCharacterState_(kBlink);
    SetEyeState_(kEyeShut);
    // Smile reopens the eyes and schedules Stand itself, so the whole run is one second shut, two
    // seconds smiling, then standing.
    Invoke(&CharControl::Smile, kBlinkSeconds);
}

// Stand, Sad and Speak share one body state and touch neither eyes nor sound; they stay separate
// so each name can be called.
void CharControl::Stand() { SetCharacterState_(kStand); }
void CharControl::Sad() { SetCharacterState_(kStand); }
void CharControl::Speak() { SetCharacterState_(kStand); }

void CharControl::Eat() {
    PlayAudioEat();
    SetCharacterState_(kStand);
}

void CharControl::Drink() {
    PlayAudioDink();
    SetCharacterState_(kSmile);
}

void CharControl::PlayAudioSmile() { Say_(Pick(world(), audio_smile), false); }

void CharControl::PlayAudioWaiting() {
    // Drawn before the voice is checked, so the random sequence advances equally whether or not
    // the remark is heard.
    auto clip = Pick(world(), audio_waiting);
    // An idle remark never talks over the customer.
    if (auto* voice = Voice_(); voice && voice->isPlaying()) return;
    Say_(clip, false);
}

// Eating and drinking sounds loop, and the standing mood does not end them; a later clip on the
// same source takes their place.
void CharControl::PlayAudioEat() { Say_(audio_eat, true); }
void CharControl::PlayAudioDink() { Say_(audio_dink, true); }

}  // namespace salon
