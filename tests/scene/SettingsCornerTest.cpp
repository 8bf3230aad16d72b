/*
 * Drives the settings button, the sound switch and the hold-to-leave arrow with simulated touches,
 * then checks the scene, the stored preference and the audio. Open brings up the level and fills
 * the object pointers, so every SettingsCorner test calls it first; its long way through start-up
 * also brings the music object, which the mute test needs. Touches alternate with stepped time,
 * because the slide, the drop and the ring's filling take game time to finish. The drop test
 * builds the group by itself, without loading a scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/SceneList.hpp"
#include "content/prefabs/HoldRing.hpp"
#include "content/prefabs/SettingsGroup.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "game/sound/ShowButtonSetting.hpp"
#include "game/sound/Sound.hpp"
#include "game/sound/SoundNames.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/tools/DrapItem.hpp"
#include "game/tween/TweenCustom.hpp"
#include "game/ui/HoldPress.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/resources/Resources.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::scene {
namespace {

// The level's settings corner: the settings button and the sound switch it lets out.
class SettingsCorner : public ::testing::Test {
protected:
    // The argument is the frame length in seconds, so 0.5 s of stepping is ten frames and a margin
    // of 0.1 s is two. It must stand before w, which is initialised from it.
    TestWorld tw{0.05};
    engine::World& w = tw.world();
    engine::GameObject* group = nullptr;
    engine::GameObject* settings = nullptr;
    engine::GameObject* sound = nullptr;

    // Straight into the level, or the whole way from start-up with the music object.
    void Open(bool fromStartUp) {
        if (fromStartUp) {
            ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kHomeLoadingScene)));
            // The loading scene gives way to the title after about a second, so 1.2 s and two more
            // frames are past the change.
            tw.StepSeconds(1.2);
            tw.Step(2);
            // The title's play button, the loading screen, the level list.
            ASSERT_EQ(w.scenes().activeName(), content::kHomeScene);
            w.Find("ButtonControl")->SendMessage("Play");
            tw.StepSeconds(1.0);
            tw.Step(3);
            // The list's own tests press its doors; here the level is opened from it.
            ASSERT_EQ(w.scenes().activeName(), content::kSelectLevelScene);
            // The load gets three frames to take effect before the name is checked, and the
            // lookups come after that so that they find the level's objects and not the list's.
            w.scenes().Load(std::string(content::kSalonScene));
            tw.Step(3);
        } else {
            ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kSalonScene)));
            tw.Step();
        }
        ASSERT_EQ(w.scenes().activeName(), content::kSalonScene);
        group = w.Find("GrButtonSetting");
        settings = w.Find("ButtonSetting");
        sound = w.Find("ButtonSound");
        ASSERT_TRUE(group && settings && sound);
    }
    engine::Vector2 At(engine::GameObject* o) {
        const engine::Vector3 p = o->transform()->position();
        return {p.x, p.y};
    }
    // Aims at where the object is now, so a tap on a button that slides must wait until it has
    // arrived.
    void Tap(engine::GameObject* o) {
        tw.Press(At(o));
        tw.Release();
    }
    int State() { return group->GetComponent<engine::Animator>()->GetInteger(engine::Animator::kState); }
    bool Shown() { return group->GetComponent<ShowButtonSetting>()->Shown(); }
    // The stored value runs against its name: 1 means muted and 0 means sound on. A preference
    // never written reads as 0, the same as sound on.
    int IsSound() { return w.Get<engine::PlayerPrefs>()->GetInt(std::string(kIsSound), 0); }
    // An object with no renderer or no sprite gives an empty name, so a missing picture shows up
    // as a failed comparison and not as a null access.
    std::string Picture(engine::GameObject* o) {
        const auto* r = o->GetComponent<engine::SpriteRenderer>();
        return r && r->sprite ? r->sprite->name : "";
    }
};

TEST_F(SettingsCorner, TheSettingsButtonLetsTheSoundButtonOutAndTakesItBack) {
    Open(false);
    const engine::Vector2 home = At(settings);
    EXPECT_LT(home.x, -2.0f) << "a top corner, clear of the face";
    EXPECT_GT(home.y, 4.5f);
    EXPECT_GE(content::kSettingsButtonSize, 0.96f) << "a whole-finger target";
    EXPECT_EQ(State(), ShowButtonSetting::kRest);
    EXPECT_LT(sound->transform()->localScale().x, 0.5f) << "closed, the sound button waits small behind";

    Tap(settings);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(State(), ShowButtonSetting::kOpen);
    tw.StepSeconds(content::kSettingsSlideSeconds + 0.1);
    EXPECT_GT(At(sound).x - home.x, 1.2f) << "out beside the settings button";
    EXPECT_NEAR(sound->transform()->localScale().x, 1.0f, 1e-4f);

    Tap(settings);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(State(), ShowButtonSetting::kClose);
    tw.StepSeconds(content::kSettingsSlideSeconds + 0.1);
    EXPECT_NEAR(At(sound).x, home.x, 1e-3f);
    EXPECT_LT(sound->transform()->localScale().x, 0.5f);
    EXPECT_NEAR(settings->transform()->localScale().x, 1.0f, 1e-5f) << "the press squash is undone";
}

// The last tap shows that the button still works, so the two refusals before it are not those of a
// dead button. The time scale is put back before that tap.
TEST_F(SettingsCorner, ATapThatSlidesOffOrComesWhilePausedDoesNothing) {
    Open(false);
    tw.Press(At(settings));
    tw.DragTo({0, 0});
    tw.Release();
    EXPECT_FALSE(Shown()) << "the finger left the button before lifting";

    w.SetTimeScale(0);
    Tap(settings);
    w.SetTimeScale(1);
    EXPECT_FALSE(Shown());
    Tap(settings);
    EXPECT_TRUE(Shown());
}

TEST_F(SettingsCorner, TheSoundSwitchMutesAndStopsTheMusicThenBringsItBackFromTheStart) {
    Open(true);
    Sound* music = Sound::Find(w);
    ASSERT_NE(music, nullptr);
    engine::AudioSource* bg = music->audioBG.Get();
    auto* audio = w.Get<engine::AudioSystem>();
    ASSERT_TRUE(bg->isPlaying());
    EXPECT_EQ(Picture(sound), "ui/button_sound_on");

    Tap(settings);
    // Closed, the sound button lies small behind the settings button, so the tap on it waits for
    // the slide to end.
    tw.StepSeconds(content::kSettingsSlideSeconds + 0.1);
    Tap(sound);
    EXPECT_EQ(IsSound(), 1);
    EXPECT_TRUE(audio->paused());
    EXPECT_FALSE(bg->isPlaying());
    EXPECT_EQ(Picture(sound), "ui/button_sound_off");
    tw.StepSeconds(0.5);

    Tap(sound);
    EXPECT_EQ(IsSound(), 0);
    EXPECT_FALSE(audio->paused());
    EXPECT_TRUE(bg->isPlaying());
    // A source that merely carried on would keep the time it had reached before the mute; a value
    // under 0.2 s shows a fresh start.
    EXPECT_LT(bg->time(), 0.2f) << "the music starts again from its beginning";
    EXPECT_EQ(Picture(sound), "ui/button_sound_on");
}

TEST_F(SettingsCorner, EveryDraggableToolHidesTheGroupWhileHeld) {
    Open(false);
    int tools = 0;
    for (const auto& o : w.objects())
        for (DrapItem* drap : o->GetComponents<DrapItem>()) {
            ++tools;
            EXPECT_EQ(drap->GrButtonSetting.Get(), group) << o->name;
        }
    // Without this count the loop would also pass on a level that had no tools.
    EXPECT_GE(tools, 6) << "the washing tools, the dryer and the comb";

    tw.StepSeconds(4.5);  // the story bubble, then the shower's arrival
    engine::GameObject* shower = w.Find("Voisen");
    ASSERT_NE(shower, nullptr);
    tw.Press(At(shower));
    EXPECT_FALSE(group->activeSelf());
    tw.Release();
    EXPECT_TRUE(group->activeSelf());
}

TEST_F(SettingsCorner, TheScissorsSnipIsTheGeneratedClip) {
    Open(false);
    const auto snip = w.Get<engine::Resources>()->Load<engine::AudioClip>(sounds::kSnip);
    ASSERT_NE(snip, nullptr);
    int effects = 0;
    for (const auto& o : w.objects())
        if (auto* effect = o->GetComponent<KeoCutEffControl>()) {
            ++effects;
            EXPECT_EQ(effect->audioCut, snip) << o->name;
        }
    EXPECT_GT(effects, 0);
}

// The group is built for y 4 with a drop of 1.5, so it must first stand at 5.5 and then settle at
// 4, with x at -2 as configured.
TEST(SettingsCornerDrop, ComesDownIntoItsCornerThenLetsGoOfTheMover) {
    TestWorld tw{0.05};
    content::SettingsGroup s;
    tw.Build([&](engine::World& w) {
        content::SceneBuilder b(w);
        content::SettingsGroupConfig config;
        config.at = {-2, 4, 0};
        config.dropFrom = 1.5f;
        s = content::MakeSettingsGroup(b, config);
    });
    tw.Step();
    EXPECT_NEAR(s.group->transform()->position().y, 5.5f, 1e-4f) << "waits above, out of sight";
    tw.StepSeconds(content::kSettingsDropDelay + content::kSettingsDropSeconds + 0.1);
    EXPECT_NEAR(s.group->transform()->position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(s.group->transform()->position().x, -2.0f, 1e-4f);
    EXPECT_EQ(s.group->GetComponent<TweenCustom>(), nullptr) << "the mover goes once it has landed";
}

// The arrow back to the level list throws the look away: taps, even two, do not leave; a hold of
// a second does, while a ring fills around it. Let go early or slide off, and the ring drains.
class BackArrow : public ::testing::TestWithParam<std::string_view> {
protected:
    TestWorld tw{0.05};
    engine::World& w = tw.world();
};

TEST_P(BackArrow, LeavesOnlyForAHoldWhileItsRingFills) {
    const std::string scene(GetParam());
    ASSERT_TRUE(tw.runtime().LoadScene(scene));
    tw.StepSeconds(2);  // the corner has dropped in
    engine::GameObject* back = w.Find("BtBack");
    ASSERT_NE(back, nullptr);
    auto* hold = back->GetComponent<HoldPress>();
    ASSERT_NE(hold, nullptr);
    const engine::Vector3 p = back->transform()->position();
    const engine::Vector2 at{p.x, p.y};
    auto lit = [&] {
        int n = 0;
        for (const auto& piece : hold->ring) n += piece->enabled() ? 1 : 0;
        return n;
    };
    ASSERT_EQ(hold->ring.size(), size_t{content::kHoldRingPieces});
    EXPECT_EQ(lit(), 0);

    for (int i = 0; i < 2; ++i) {
        tw.Press(at);
        tw.Release();
    }
    tw.StepSeconds(1.5);
    ASSERT_EQ(w.scenes().activeName(), scene) << "a double tap stays";

    tw.Press(at);
    tw.StepSeconds(0.5);
    // At one full ring a second, the ten frames stepped here give 0.5 and one more gives 0.55; the
    // tolerance of 0.06 allows for a frame either way.
    EXPECT_NEAR(hold->filled(), 0.55f, 0.06f);
    EXPECT_GE(lit(), 5) << "the ring is filling";
    EXPECT_LE(lit(), 8);
    EXPECT_TRUE(hold->track->enabled());
    tw.Release();
    tw.StepSeconds(0.5);
    EXPECT_EQ(hold->filled(), 0) << "let go early, it drains";
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(hold->track->enabled());

    tw.Press(at);
    tw.StepSeconds(0.4);
    // 0.4 s on the arrow and 1.0 s off it make more than a second of unbroken touch, so the
    // sliding off is what keeps the scene.
    tw.DragTo(at + engine::Vector2{0, -2.5f}, 2);  // slid away down the screen, still held
    tw.StepSeconds(1.0);
    tw.Release();
    tw.StepSeconds(1.5);
    ASSERT_EQ(w.scenes().activeName(), scene) << "a finger that slid off does not leave";

    tw.Press(at);
    // 0.9 s and then 0.2 s more fall on either side of the second: the scene must still be here at
    // the first check, and the finger lifts at about 1.1 s.
    tw.StepSeconds(0.9);
    ASSERT_EQ(w.scenes().activeName(), scene);
    EXPECT_GE(lit(), content::kHoldRingPieces - 1) << "nearly full";
    tw.StepSeconds(0.2);
    tw.Release();
    tw.StepSeconds(2);
    EXPECT_EQ(w.scenes().activeName(), content::kSelectLevelScene) << "a hold of a second leaves";
}

// Runs the test once for each scene, so both need an arrow named BtBack that leads to the level
// list.
INSTANTIATE_TEST_SUITE_P(LevelAndFreePlay, BackArrow, ::testing::Values(content::kSalonScene, content::kFreeModeScene));

}  // namespace
}  // namespace salon::testing::scene
