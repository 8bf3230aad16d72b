#include "game/sound/Sound.hpp"

#include <string>

#include "game/sound/SoundGate.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/ScreenToWorld.hpp"

namespace salon {
namespace {
// Plays what the source already holds, if the sound switch allows.
void PlayGated(engine::AudioSource* source) {
    if (source && SoundGate::Allows(source->world(), source->clip.get())) source->Play();
}
}  // namespace

const engine::MethodTable& Sound::Methods() const {
    static const engine::MethodTable table = [] {
        auto t = engine::MethodTable::Of<Sound>({
            {"PlayAudioBG", &Sound::PlayAudioBG},
            {"PlaySoundTouch", &Sound::PlaySoundTouch},
            {"TurnoffSoundBG", &Sound::TurnoffSoundBG},
        });
        t.Add<Sound>("SetMusicBG", &Sound::SetMusicBG);
        return t;
    }();
    return table;
}

Sound* Sound::Find(engine::World& world) {
    engine::GameObject* bg = world.Find(kObjectName);
    return bg ? bg->GetComponent<Sound>() : nullptr;
}

void Sound::Awake() {
    engine::World& w = world();
    // Loading its scene again would bring a second music object and two tunes at once.
    for (Sound* other : w.FindObjectsOfType<Sound>())
        if (other != this && other->kept_) {
            engine::Log::Info("music object '" + gameObject()->name + "' is a second one; the first plays on");
            duplicate_ = true;
            other->StartCoroutine(other->GoOn_());
            w.Destroy(gameObject());
            return;
        }
    kept_ = true;
    w.DontDestroyOnLoad(gameObject());
}

void Sound::Start() {
    if (duplicate_) return;
    PlayGated(audio_NPT.Get());
    StartCoroutine(Startup_());
}

engine::Coroutine Sound::Startup_() {
    co_await engine::WaitForSeconds(kStartupSeconds);
    PlayAudioBG();
    GoOnNow_();
}

engine::Coroutine Sound::GoOn_() {
    co_await engine::WaitForSeconds(kStartupSeconds);
    GoOnNow_();
}

void Sound::GoOnNow_() {
    engine::World& w = world();
    if (w.scenes().Has(kFirstScene)) w.scenes().Load(kFirstScene);
    else engine::Log::Warning(std::string("music object '") + gameObject()->name + "' cannot go on: no scene '" +
                            kFirstScene + "' is registered");
}

void Sound::Update() {
    engine::World& w = world();
    if (duplicate_ || w.time().paused()) return;
    engine::GameObject* burst = particlesTouch.Get();
    const auto* input = w.Get<engine::Input>();
    if (!burst || !input || !input->GetMouseButtonDown(0)) return;
    engine::Vector2 p = input->mousePosition();
    if (const auto* toWorld = w.Get<engine::ScreenToWorld>()) p = toWorld->ToWorld(p);
    // Not parented: the burst stays where the finger was while scenes change around it.
    engine::GameObject* copy = w.Instantiate(*burst, engine::Vector3{p.x, p.y, 0}, 0);
    // The template is kept switched off so that it never shows by itself.
    copy->SetActive(true);
}

void Sound::PlayAudioBG() { PlayGated(audioBG.Get()); }

void Sound::PlaySoundTouch() {
    engine::AudioSource* touch = audioTouch.Get();
    // A click still sounding is left alone, so fast taps do not stutter.
    if (touch && touch->isPlaying()) return;
    PlayGated(touch);
}

void Sound::SetMusicBG(int index) {
    if (index == currentIndex) return;
    currentIndex = index;
    engine::AudioSource* music = audioBG.Get();
    if (index < 0 || index >= static_cast<int>(soundBG.size())) {
        engine::Log::Warning("music object '" + gameObject()->name + "' has no track " + std::to_string(index) +
                             " (it has " + std::to_string(soundBG.size()) + "): the music stays as it is");
        return;
    }
    if (!music) return;
    // Changed even while muted, so that unmuting starts the scene's own track.
    music->clip = soundBG[static_cast<size_t>(index)];
    PlayGated(music);
}

void Sound::TurnoffSoundBG() {
    if (auto* music = audioBG.Get()) music->Stop();
}

}  // namespace salon
