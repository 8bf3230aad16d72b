/*
 * Drives the music object through start-up, track changes, muting, scene loads and touches. A test
 * builds or registers a scene, steps a frame so the object wakes, then calls it or presses the
 * screen and reads the audio sources and the list of played clips. The object outlives scene
 * loads, so the reload tests compare pointers and play counts to show that the first one carries
 * on alone. Waits are sums of 0.05-second frames placed on either side of the one-second move to
 * the title.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/sound/SetSoundBG.hpp"
#include "tests/sound/SoundFixture.hpp"

namespace salon::testing::sound {
namespace {

// MusicFixture does not derive from a gtest class, so it is joined to ::testing::Test here.
class MusicTest : public MusicFixture, public ::testing::Test {};

TEST_F(MusicTest, StartUpPlaysTheJingleThenTheMusicAndGoesToTheTitleAfterOneSecond) {
    MakeMusic();
    tw.Step();
    EXPECT_TRUE(jingle->isPlaying());
    EXPECT_FALSE(bg->isPlaying());
    // With the first frame this makes 0.95 seconds, just short of the move. The 0.15 that follows
    // brings it to 1.10, just past it.
    tw.StepSeconds(0.9);
    EXPECT_NE(tw.world().scenes().activeName(), Sound::kFirstScene);
    tw.StepSeconds(0.15);
    tw.Step();
    EXPECT_EQ(tw.world().scenes().activeName(), Sound::kFirstScene);
    EXPECT_NE(tw.world().Find("Title"), nullptr);
    ASSERT_EQ(Sound::Find(tw.world()), music) << "the music object outlives the scene load";
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_EQ(bg->playingClip(), track0.get()) << "track 0 first keeps the configured clip";
}

// The game registers its title scene, so this needs a world of its own without one.
TEST(MusicWithoutTitle, StartUpWithoutATitleSceneSaysSoAndKeepsTheMusic) {
    Recorder recorder(Recorder::CapturingLog{});
    engine::World w;
    engine::AudioSystem::Install(w);
    engine::AudioSource* bg = nullptr;
    w.scenes().Build([&](engine::World& world) {
        engine::GameObject* o = world.CreateGameObject(Sound::kObjectName);
        bg = o->AddComponent<engine::AudioSource>();
        bg->clip = engine::AudioClip::Silent("salon_tune", 30);
        // No click, jingle, track list or burst is set, so start-up also has to cope with those
        // being absent.
        o->AddComponent<Sound>()->audioBG = bg;
    });
    const std::string before = w.scenes().activeName();
    // 25 frames of 0.05 make 1.25 seconds, past the moment when the title would have been loaded.
    for (int i = 0; i < 25; ++i) w.Step(0.05);
    EXPECT_EQ(w.scenes().activeName(), before);
    EXPECT_TRUE(recorder.Contains(Recorder::Kind::Log, "music object 'BG' cannot go on: no scene 'Home'"));
    EXPECT_TRUE(bg->isPlaying());
}

TEST_F(MusicTest, MutedStartUpIsSilentButStillChangesTracksAndGoesOn) {
    // Any value but 0 mutes. It is stored before the music object is built, so start-up already
    // finds it.
    SetIsSound(1);
    MakeMusic();
    tw.Step();
    music->SetMusicBG(1);
    EXPECT_EQ(bg->clip, track1) << "the track is changed while muted, ready for unmuting";
    music->PlaySoundTouch();
    music->PlayAudioBG();
    tw.StepSeconds(1.1);
    tw.Step();
    EXPECT_EQ(tw.world().scenes().activeName(), Sound::kFirstScene);
    EXPECT_FALSE(bg->isPlaying());
    EXPECT_FALSE(click->isPlaying());
    // The played list covers the whole run, while isPlaying tells about this moment alone, so a
    // sound that started and stopped would be caught here.
    EXPECT_TRUE(tw.playedClips().empty());
}

TEST_F(MusicTest, TheSameTrackAgainDoesNotRestartTheMusic) {
    MakeMusic();
    tw.Step();
    music->SetMusicBG(1);
    EXPECT_EQ(music->CurrentIndex(), 1);
    EXPECT_EQ(bg->playingClip(), track1.get());
    // Both scenes ask for track 1, which is already playing, so neither load should touch the
    // music.
    for (const char* scene : {"Salon", "Mirror"})
        tw.world().scenes().Register(scene, [](engine::World& w) {
            auto* s = w.CreateGameObject("Music")->AddComponent<SetSoundBG>();
            s->SetSound = true;
            s->index = 1;
        });
    ASSERT_TRUE(tw.runtime().LoadScene("Salon"));
    tw.StepSeconds(0.5);
    ASSERT_TRUE(tw.runtime().LoadScene("Mirror"));
    tw.Step();
    // After half a second in the first scene the position must be beyond 0.4. A restart by the
    // second scene would leave it about one frame in.
    EXPECT_GT(bg->time(), 0.4f) << "the music runs on from where it was";
    EXPECT_EQ(Played("home_tune"), 1);

    music->SetMusicBG(0);
    EXPECT_EQ(bg->playingClip(), track0.get());
    // Two tracks are set, so 0 and 1 are the valid numbers; 7 has to be refused without stopping
    // track 0.
    music->SetMusicBG(7);
    EXPECT_EQ(bg->playingClip(), track0.get()) << "a track that does not exist leaves the music alone";
    EXPECT_TRUE(tw.log().Contains("no track 7"));
}

TEST_F(MusicTest, SceneWithoutTheMusicObjectOrNotAskingStaysQuiet) {
    // This request comes before there is a music object, and the later one has SetSound off. Had
    // either taken effect, CurrentIndex would read 1 at the end.
    tw.Build([](engine::World& w) {
        auto* s = w.CreateGameObject("Music")->AddComponent<SetSoundBG>();
        s->SetSound = true;
        s->index = 1;
    });
    tw.Step();
    MakeMusic();
    tw.Step();
    tw.Build([](engine::World& w) {
        auto* s = w.CreateGameObject("Music")->AddComponent<SetSoundBG>();
        s->SetSound = false;
        s->index = 1;
    });
    tw.Step();
    EXPECT_EQ(music->CurrentIndex(), 0);
}

TEST_F(MusicTest, ReloadingTheSceneOfTheMusicObjectKeepsOneTune) {
    tw.world().scenes().Register("Start", [this](engine::World& w) {
        engine::GameObject* o = w.CreateGameObject(Sound::kObjectName);
        auto* source = o->AddComponent<engine::AudioSource>();
        source->clip = track0;
        o->AddComponent<Sound>()->audioBG = source;
    });
    ASSERT_TRUE(tw.runtime().LoadScene("Start"));
    tw.StepSeconds(1.1);
    Sound* first = Sound::Find(tw.world());
    // The scene builds a second music object under the same name. It has to give way to the first,
    // which is still playing, or two tunes would overlap.
    ASSERT_TRUE(tw.runtime().LoadScene("Start"));
    tw.StepSeconds(1.1);
    EXPECT_EQ(tw.world().FindObjectsOfType<Sound>().size(), 1u);
    EXPECT_EQ(Sound::Find(tw.world()), first);
    EXPECT_EQ(Played("salon_tune"), 1);
}

TEST_F(MusicTest, TheStartUpSceneLoadedAgainStillGoesOnToTheTitle) {
    tw.world().scenes().Register("Start", [this](engine::World& w) {
        engine::GameObject* o = w.CreateGameObject(Sound::kObjectName);
        auto* source = o->AddComponent<engine::AudioSource>();
        source->clip = track0;
        o->AddComponent<Sound>()->audioBG = source;
    });
    tw.world().scenes().Register(Sound::kFirstScene, [](engine::World&) {});
    ASSERT_TRUE(tw.runtime().LoadScene("Start"));
    tw.StepSeconds(1.1);
    ASSERT_EQ(tw.world().scenes().activeName(), Sound::kFirstScene);
    ASSERT_TRUE(tw.runtime().LoadScene("Start"));
    tw.Step();
    // The second visit must wait its second as well: one frame in, the start-up scene is still the
    // active one.
    EXPECT_EQ(tw.world().scenes().activeName(), "Start");
    tw.StepSeconds(1.1);
    EXPECT_EQ(tw.world().scenes().activeName(), Sound::kFirstScene) << "a second visit must not strand the child";
    EXPECT_EQ(tw.world().FindObjectsOfType<Sound>().size(), 1u);
    EXPECT_EQ(Played("salon_tune"), 1) << "the music plays on, not again";
}

TEST_F(MusicTest, ClickWhileStillClickingIsNotRestarted) {
    MakeMusic();
    tw.Step();
    music->PlaySoundTouch();
    // Two frames put the click about 0.1 into its 0.3 seconds, so a restart would show as a
    // position back at zero.
    tw.Step(2);
    const float into = click->time();
    music->PlaySoundTouch();
    EXPECT_FLOAT_EQ(click->time(), into);
    EXPECT_EQ(Played("tap"), 1);
    // Brings the total to about 0.4 seconds, past the end of the click.
    tw.StepSeconds(0.3);
    music->PlaySoundTouch();
    EXPECT_EQ(Played("tap"), 2) << "once the click is over the next one sounds";
}

TEST_F(MusicTest, TouchLeavesABurstWhereTheFingerWentDownButNotWhilePaused) {
    MakeMusic();
    tw.Step();
    tw.Press({1.5f, -2.0f});
    ASSERT_EQ(Bursts(), 1);
    for (const auto& o : tw.world().objects())
        if (o->activeInHierarchy() && o->name.starts_with("Burst")) {
            const engine::Vector3 p = o->transform()->position();
            EXPECT_NEAR(p.x, 1.5f, 1e-3f);
            EXPECT_NEAR(p.y, -2.0f, 1e-3f);
            EXPECT_FLOAT_EQ(p.z, 0);
            // The template hangs under the music object, but the copy must have no parent, so its
            // place does not depend on that object.
            EXPECT_EQ(o->transform()->parent(), nullptr);
        }
    tw.DragTo({0, 0});
    tw.Release();
    EXPECT_EQ(Bursts(), 1) << "only the finger going down leaves one";

    // A time scale of zero is the pause. A burst from this press would raise the count to 2.
    tw.world().SetTimeScale(0);
    tw.Press({0, 0});
    tw.Release();
    EXPECT_EQ(Bursts(), 1);
}

TEST_F(MusicTest, NoBurstTemplateMeansNoBurst) {
    // Leaves particlesTouch unset, so a press has nothing to copy and must simply pass.
    MakeMusic(false);
    tw.Step();
    tw.Press({0, 0});
    EXPECT_EQ(Bursts(), 0);
}

}  // namespace
}  // namespace salon::testing::sound
