/*
 * Builds a complete music object in a test world and gives tests the means to mute it, count what
 * was played and count touch bursts. MakeMusic must run before the source pointers are used, and a
 * frame must follow it before the object has started. Mute settings go through the world's stored
 * preferences, so they can be set before the object exists.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>

#include "game/sound/Sound.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::sound {

// The music object as the start-up scene makes it, with a title scene to go to and a switched-off
// touch burst under it.
class MusicFixture {
public:
    TestWorld tw{0.05};
    // This pointer and the three below are null until MakeMusic fills them. The world owns the
    // objects, so nothing here deletes them.
    Sound* music = nullptr;
    engine::AudioSource* bg = nullptr;
    engine::AudioSource* click = nullptr;
    engine::AudioSource* jingle = nullptr;
    // Silent clips still have a name and a length. The name is what Played counts, and thirty
    // seconds outlasts the few seconds a test steps through.
    std::shared_ptr<engine::AudioClip> track0 = engine::AudioClip::Silent("salon_tune", 30);
    std::shared_ptr<engine::AudioClip> track1 = engine::AudioClip::Silent("home_tune", 30);

    void SetIsSound(int value) { tw.world().Get<engine::PlayerPrefs>()->SetInt(std::string(kIsSound), value); }
    int IsSound() { return tw.world().Get<engine::PlayerPrefs>()->GetInt(std::string(kIsSound), 0); }
    engine::AudioSystem& audio() { return *tw.world().Get<engine::AudioSystem>(); }
    // Counts starts, not clips sounding now, so a tune that was restarted gives 2.
    int Played(const std::string& clip) {
        const auto& played = tw.playedClips();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }

    // Builds the music object; it wakes and starts on the next frame.
    void MakeMusic(bool withBurst = true, bool withTitle = true) {
        if (withTitle)
            tw.world().scenes().Register(Sound::kFirstScene, [](engine::World& w) { w.CreateGameObject("Title"); });
        tw.Build([&](engine::World& w) {
            engine::GameObject* o = w.CreateGameObject(Sound::kObjectName);
            bg = o->AddComponent<engine::AudioSource>();
            bg->clip = track0;
            bg->loop = true;
            click = o->AddComponent<engine::AudioSource>();
            click->clip = engine::AudioClip::Silent("tap", 0.3f);
            jingle = o->AddComponent<engine::AudioSource>();
            jingle->clip = engine::AudioClip::Silent("studio_jingle", 0.8f);
            // Wired up within the same build, before the first frame, because the object reads
            // these fields once it starts.
            music = o->AddComponent<Sound>();
            music->audioBG = bg;
            music->audioTouch = click;
            music->audio_NPT = jingle;
            // Track 0 is the clip bg already holds, so starting on it changes nothing, while track
            // 1 makes a switch visible.
            music->soundBG = {track0, track1};
            if (withBurst) {
                engine::GameObject* burst = w.CreateGameObject("Burst", o->transform());
                // Switched off so that the template neither shows nor counts as a burst; the
                // copies are what Bursts finds.
                burst->SetActive(false);
                music->particlesTouch = burst;
            }
        });
    }

    // Touch bursts in the scene, the switched-off template not counted.
    int Bursts() {
        int n = 0;
        // The name is matched by its beginning, so a copy with something added after "Burst" still
        // counts.
        for (const auto& o : tw.world().objects())
            if (o->activeInHierarchy() && !o->destroying() && o->name.starts_with("Burst")) ++n;
        return n;
    }
};

}  // namespace salon::testing::sound
