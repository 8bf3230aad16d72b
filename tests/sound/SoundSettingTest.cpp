/*
 * Covers the sound button, which flips the stored mute switch, its own picture and the audio
 * system together, and the settings group, which opens and closes through an animator state. The
 * button is tried with and without a music object in the world.
 */
#include <gtest/gtest.h>

#include "game/sound/ShowButtonSetting.hpp"
#include "game/sound/SoundSetting.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/sound/SoundFixture.hpp"

namespace salon::testing::sound {
namespace {

class SoundSettingTest : public MusicFixture, public ::testing::Test {
protected:
    SoundSetting* toggle = nullptr;
    engine::SpriteRenderer* shown = nullptr;
    // The two sprites are empty and differ only by address, which is enough because the tests
    // compare pointers.
    std::shared_ptr<engine::Sprite> on = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> off = std::make_shared<engine::Sprite>();

    void MakeToggle() {
        tw.Build([&](engine::World& w) {
            engine::GameObject* o = w.CreateGameObject("ButtonSound");
            shown = o->AddComponent<engine::SpriteRenderer>();
            toggle = o->AddComponent<SoundSetting>();
            toggle->sprite_music = on;
            toggle->sprite_nomusic = off;
        });
        tw.Step();
    }
};

TEST_F(SoundSettingTest, ShowsTheStoredSwitch) {
    // 5 shows that any value but 0 gets the muted picture. Each round builds a new button, since
    // the picture is chosen when it starts.
    for (int stored : {0, 1, 5}) {
        SetIsSound(stored);
        MakeToggle();
        EXPECT_EQ(shown->sprite, stored == 0 ? on : off) << stored;
    }
}

TEST_F(SoundSettingTest, TogglingTwiceReturnsToTheStateBeforeWithTheMusicFromTheStart) {
    MakeMusic();
    // 1.5 s takes the start-up past its scene change. Made any earlier, the button would belong to
    // the scene that is left behind.
    tw.StepSeconds(1.5);
    MakeToggle();  // in the title scene the start-up led to
    ASSERT_TRUE(bg->isPlaying());

    toggle->Setting();
    EXPECT_EQ(IsSound(), 1);
    EXPECT_EQ(shown->sprite, off);
    // Muting does more than store a number: the audio system is paused and the music stops at
    // once.
    EXPECT_TRUE(audio().paused());
    EXPECT_FALSE(bg->isPlaying());
    music->PlaySoundTouch();
    EXPECT_FALSE(click->isPlaying()) << "muted, the gate keeps every sound out";

    tw.StepSeconds(0.5);
    toggle->Setting();
    EXPECT_EQ(IsSound(), 0);
    EXPECT_EQ(shown->sprite, on);
    EXPECT_FALSE(audio().paused());
    EXPECT_TRUE(bg->isPlaying());
    // A time of 0 and a second start of the tune show that switching back on begins the music
    // again and does not resume it.
    EXPECT_FLOAT_EQ(bg->time(), 0);
    EXPECT_EQ(Played("salon_tune"), 2);
}

TEST_F(SoundSettingTest, WorksWithoutAMusicObject) {
    MakeToggle();
    toggle->Setting();
    EXPECT_EQ(IsSound(), 1);
    tw.Step();
    // The method is called by its name here, so this also checks that "Setting" can be reached as
    // a message.
    toggle->gameObject()->SendMessage("Setting");
    EXPECT_EQ(IsSound(), 0);
    EXPECT_FALSE(audio().paused());
}

TEST(ShowButtonSettingTest, OpensAndClosesInTurn) {
    TestWorld tw;
    ShowButtonSetting* group = nullptr;
    engine::Animator* ani = nullptr;
    tw.Build([&](engine::World& w) {
        engine::GameObject* o = w.CreateGameObject("Settings");
        ani = o->AddComponent<engine::Animator>();
        group = o->AddComponent<ShowButtonSetting>();
        group->ani = ani;
    });
    tw.Step();
    EXPECT_EQ(ani->GetInteger("state"), 0);
    // State 0 is the rest pose; presses then go to 1 for open and 2 for closed in turn, never back
    // to 0.
    for (int expected : {1, 2, 1}) {
        group->Setting();
        EXPECT_EQ(ani->GetInteger("state"), expected);
    }
    // The group is open after the third press. Default only resets the pose, so the next press
    // closes it with 2 and does not open it again with 1.
    group->Default();
    EXPECT_EQ(ani->GetInteger("state"), 0);
    EXPECT_TRUE(group->Shown()) << "the rest pose does not change what the next press does";
    group->Setting();
    EXPECT_EQ(ani->GetInteger("state"), 2);
}

}  // namespace
}  // namespace salon::testing::sound
