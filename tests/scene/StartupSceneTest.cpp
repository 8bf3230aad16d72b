/*
 * Follows the game from its loading scene into the first level and checks which sounds, scenes and
 * touch effects appear on the way. Start loads that scene and runs one frame; PlayFromTheTitle may
 * follow once enough time has been stepped for the title to be active. The sound checks rest on
 * the music object, which is carried across the loads, and on the list of played clips that the
 * test world keeps. The last test skips the start-up and listens to the log while a level loads
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/SceneList.hpp"
#include "game/sound/Sound.hpp"
#include "game/sound/SoundNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/resources/Resources.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::scene {
namespace {

class StartupScene : public ::testing::Test {
protected:
    TestWorld tw{0.05};
    engine::World& w = tw.world();

    // Gives a bare pointer so that tests can compare clips by identity; this relies on repeated
    // loads of one path handing out the same clip.
    const engine::AudioClip* Clip(const char* path) {
        return w.Get<engine::Resources>()->Load<engine::AudioClip>(path).get();
    }
    // Repeated plays of one clip are counted separately, so a track that is needlessly restarted
    // shows up as a higher number.
    int Played(const char* path) {
        const auto& played = tw.playedClips();
        return static_cast<int>(std::count(played.begin(), played.end(), std::string(path)));
    }
    // An object marked for destruction can still be in the list, so it is left out along with the
    // inactive ones.
    int Bursts() {
        int n = 0;
        for (const auto& o : w.objects())
            if (o->activeInHierarchy() && !o->destroying() && o->name.starts_with("TouchBurst")) ++n;
        return n;
    }
    void Start() {
        ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kHomeLoadingScene)));
        tw.Step();
    }
    // From the title through the loading screen and the level list into the first level.
    void PlayFromTheTitle() {
        ASSERT_EQ(w.scenes().activeName(), content::kHomeScene);
        engine::GameObject* play = w.Find("BtPlay");
        ASSERT_NE(play, nullptr);
        const engine::Vector3 at = play->transform()->position();
        tw.Press({at.x, at.y});
        tw.Release();
        tw.Step(2);
        EXPECT_EQ(w.scenes().activeName(), content::kLoadingScene);
        tw.StepSeconds(1.0);
        tw.Step(3);
        // The level list's own tests press its doors; here the first level is simply opened from it.
        EXPECT_EQ(w.scenes().activeName(), content::kSelectLevelScene);
        w.scenes().Load(std::string(content::FirstLevel()));
        tw.Step(3);
    }
};

TEST_F(StartupScene, JingleThenTheMusicAfterASecondThenThroughTheTitleToTheLevel) {
    EXPECT_EQ(content::StartScene(), content::kTermsScene);
    Start();
    Sound* music = Sound::Find(w);
    ASSERT_NE(music, nullptr);
    engine::AudioSource* bg = music->audioBG.Get();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(music->audio_NPT->playingClip(), Clip(sounds::kJingle));
    EXPECT_EQ(music->soundBG.size(), 2u);
    EXPECT_EQ(music->soundBG[1].get(), Clip(sounds::kMusicHome));
    EXPECT_FALSE(bg->isPlaying());

    // Start has already run one frame of 0.05 s, so this makes 0.9 s, just short of the second;
    // the next 0.3 s go past it to 1.2 s.
    tw.StepSeconds(0.85);
    EXPECT_EQ(w.scenes().activeName(), "HomeLoading");
    EXPECT_FALSE(bg->isPlaying()) << "the music waits for the jingle's second";

    tw.StepSeconds(0.3);
    tw.Step(2);
    EXPECT_TRUE(tw.log().Contains("scene 'Home' loaded"));
    EXPECT_EQ(w.scenes().activeName(), content::kHomeScene);
    EXPECT_EQ(bg->playingClip(), Clip(sounds::kMusicHome)) << "the title has a track of its own";
    EXPECT_EQ(music->CurrentIndex(), 1);
    PlayFromTheTitle();
    EXPECT_EQ(w.scenes().activeName(), content::FirstLevel());
    EXPECT_NE(w.Find("SetSoundBG"), nullptr);
    ASSERT_EQ(Sound::Find(w), music) << "the music object outlives both loads";
    EXPECT_EQ(bg->playingClip(), Clip(sounds::kMusicSalon));

    // A restart would throw the time back to near zero; played through, 0.5 s of stepping adds
    // more than 0.4 s.
    const float before = bg->time();
    tw.StepSeconds(0.5);
    EXPECT_GT(bg->time(), before + 0.4f) << "the level's own track request does not restart the music";
    EXPECT_EQ(Played(sounds::kMusicSalon), 2) << "once at start-up, once back from the title's track";
    EXPECT_EQ(music->CurrentIndex(), 0);
}

TEST_F(StartupScene, MutedTheStartUpIsSilentButStillReachesTheLevel) {
    // Set before the first scene loads, so that the mute already holds when the jingle would
    // start.
    w.Get<engine::PlayerPrefs>()->SetInt("IsSound", 1);
    Start();
    tw.StepSeconds(1.2);
    tw.Step(2);
    PlayFromTheTitle();
    EXPECT_EQ(w.scenes().activeName(), content::FirstLevel());
    EXPECT_EQ(Played(sounds::kJingle), 0);
    EXPECT_EQ(Played(sounds::kMusicSalon), 0);
    EXPECT_EQ(Played(sounds::kMusicHome), 0);
}

TEST_F(StartupScene, ATouchLeavesABurstThatGoesByItselfAndNoneWhilePaused) {
    Start();
    tw.Press({1.0f, -2.0f});
    tw.Release();
    ASSERT_EQ(Bursts(), 1);
    engine::GameObject* burst = nullptr;
    for (const auto& o : w.objects())
        if (o->activeInHierarchy() && o->name.starts_with("TouchBurst")) burst = o.get();
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->transform()->position().x, 1.0f, 0.02f);
    EXPECT_NEAR(burst->transform()->position().y, -2.0f, 0.02f);
    EXPECT_EQ(burst->transform()->parent(), nullptr) << "a burst is not carried along with the music object";
    tw.StepSeconds(0.8);
    EXPECT_EQ(Bursts(), 0) << "the burst removes itself";

    w.SetTimeScale(0);
    tw.Press({0, 0});
    tw.Release();
    // No burst was left before the pause, so a count of 0 means that this touch made none.
    EXPECT_EQ(Bursts(), 0);
    w.SetTimeScale(1);
}

// Started directly, the level has no music object: it stays silent and says nothing is wrong.
TEST_F(StartupScene, TheLevelStartedOnItsOwnIsQuiet) {
    std::vector<std::string> loud;
    auto previous = engine::Log::SetSink([&](engine::Log::Level level, std::string_view line) {
        if (level == engine::Log::Level::Warning || level == engine::Log::Level::Error) loud.emplace_back(line);
    });
    const bool loaded = tw.runtime().LoadScene(std::string(content::kSalonScene));
    tw.StepSeconds(0.5);
    // The sink writes into the local loud, so the old one goes back before an ASSERT can return
    // from the test and leave a dangling reference behind.
    engine::Log::SetSink(std::move(previous));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Sound::Find(w), nullptr);
    // The message is evaluated only when the expectation fails, so front() is not reached with an
    // empty vector.
    EXPECT_TRUE(loud.empty()) << loud.front();
    EXPECT_EQ(Played(sounds::kMusicSalon), 0);
}

}  // namespace
}  // namespace salon::testing::scene
