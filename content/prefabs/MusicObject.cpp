#include "content/prefabs/MusicObject.hpp"

#include "content/scenes/SceneNames.hpp"
#include "game/dressup/SortingLayer.hpp"
#include "game/sound/Sound.hpp"
#include "game/sound/SoundNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace salon::content {
namespace {

// The music sits under the effects, so a tool's sound is never lost in it.
constexpr float kMusicVolume = 0.6f;

void AddSparks(SceneBuilder& b, engine::Transform* parent, const char* name, const char* sprite, int count) {
    engine::GameObject* sparks = b.Object(name, parent);
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    particles->sprite = b.Load(sprite);
    particles->burstCount = count;
    particles->emissionRate = 0;
    particles->duration = 0.1f;
    particles->startLifetime = 0.55f;
    particles->startSpeedMin = 1.0f;
    particles->startSpeedMax = 2.2f;
    particles->startSizeMin = 0.7f;
    particles->startSizeMax = 1.1f;
    particles->gravity = {0, -2.5f};
    // Over the buttons too: the burst marks where the finger landed, whatever is there.
    particles->sortingLayerName = kLayerUI;
    particles->sortingOrder = 100;
}

}  // namespace

engine::GameObject* MakeTouchBurst(SceneBuilder& b, engine::Transform* parent) {
    engine::GameObject* burst = b.Object("TouchBurst", parent);
    AddSparks(b, burst->transform(), "Stars", "fx/touch_star", 5);
    AddSparks(b, burst->transform(), "Hearts", "fx/touch_heart", 3);
    auto* life = burst->AddComponent<SortingLayer>();
    life->IsDestroy = true;
    life->timeLife = kTouchBurstSeconds;
    burst->SetActive(false);
    return burst;
}

Sound* MakeMusicObject(SceneBuilder& b) {
    engine::GameObject* bg = b.Object(Sound::kObjectName);
    auto clip = [&](const char* path) {
        return b.resources ? b.resources->Load<engine::AudioClip>(path) : nullptr;
    };
    auto* music = bg->AddComponent<engine::AudioSource>();
    auto* click = bg->AddComponent<engine::AudioSource>();
    auto* jingle = bg->AddComponent<engine::AudioSource>();
    auto* sound = bg->AddComponent<Sound>();
    sound->soundBG = {clip(sounds::kMusicSalon), clip(sounds::kMusicHome)};
    // Track 0 is what the first scene asking for a track gets, so it is already on the player.
    music->clip = sound->soundBG[0];
    music->loop = true;
    music->volume = kMusicVolume;
    click->clip = clip(sounds::kClick);
    jingle->clip = clip(sounds::kJingle);
    sound->audioBG = music;
    sound->audioTouch = click;
    sound->audio_NPT = jingle;
    sound->particlesTouch = MakeTouchBurst(b, bg->transform());
    return sound;
}

}  // namespace salon::content
