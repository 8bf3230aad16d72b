/*
 * Drives the finish of a level, from the Finish call through an optional checklist to the finish
 * popup, and checks the random third star of that popup. Make builds the scene with or without a
 * checklist, and the tests then send the calls a scene would send and advance time by steps. What
 * happened is read from the active flags of the objects, the names of the clips played and the
 * log. The last test needs no finish screen and builds a large crowd of popups instead, so that
 * chance averages out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/level/FinishScreen.hpp"
#include "game/level/PopupFinishScreen.hpp"
#include "game/sound/SoundEffect.hpp"
#include "platform/audio/AudioSource.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::level {
namespace {

// The finish as a scene wires it: a next button, the two popups waiting hidden, the effect player.
class FinishScreenTest : public ::testing::Test {
protected:
    TestWorld tw{0.05};
    FinishScreen* finish = nullptr;
    engine::GameObject* next = nullptr;
    engine::GameObject* checklist = nullptr;
    engine::GameObject* popup = nullptr;

    // Builds the scene and runs one step. Without a checklist the component's field is left unset,
    // which is what selects the direct route to the finish popup.
    void Make(bool withChecklist) {
        tw.Build([&](engine::World& w) {
            engine::GameObject* bg = w.CreateGameObject(SoundEffect::kObjectName);
            bg->AddComponent<engine::AudioSource>();
            auto* fx = bg->AddComponent<SoundEffect>();
            // Silent clips still carry a name, and that name is what Played counts.
            fx->audio_Finish = engine::AudioClip::Silent("finish", 0.5f);
            fx->audio_showChecklist = engine::AudioClip::Silent("checklist", 0.5f);
            next = w.CreateGameObject("btNext");
            popup = w.CreateGameObject("PopupFinish");
            popup->SetActive(false);
            finish = w.CreateGameObject("FinishScreen")->AddComponent<FinishScreen>();
            finish->btNext = next;
            finish->PopupFinish = popup;
            if (withChecklist) {
                checklist = w.CreateGameObject("PopupChecklist");
                checklist->SetActive(false);
                finish->PopupChecklist = checklist;
            }
        });
        tw.Step();
    }
    // Returns an exact count rather than a yes or no, so a sound played twice fails a test as well
    // as one never played.
    int Played(const std::string& clip) {
        const auto& played = tw.playedClips();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
};

TEST_F(FinishScreenTest, WithAChecklistItComesFirstAndTheFinishFollowsASecondAfterItsControl) {
    Make(true);
    // Sent by method name, so this also checks that the component answers to "Finish" as a message
    // and not just as a direct call.
    finish->gameObject()->SendMessage("Finish");
    tw.Step();
    EXPECT_TRUE(checklist->activeSelf());
    EXPECT_FALSE(popup->activeSelf());
    // The next button stays until the finish popup itself appears; the checklist does not take it
    // away.
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(Played("checklist"), 1);
    EXPECT_EQ(Played("finish"), 0);

    finish->gameObject()->SendMessage("Call_ShowPopupFinish");
    EXPECT_TRUE(tw.log().Contains("Call_ShowPopupFinish"));
    // The delay is one second: at 0.9 nothing may have changed, and the further 0.15 brings the
    // time to 1.05, just past it.
    tw.StepSeconds(0.9);
    EXPECT_TRUE(checklist->activeSelf()) << "the finish waits its second";
    EXPECT_FALSE(popup->activeSelf());
    tw.StepSeconds(0.15);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(checklist->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    EXPECT_EQ(Played("finish"), 1);
}

// With no checklist there is no delay either: a single step after Finish is enough for the popup,
// the sound and the hidden button.
TEST_F(FinishScreenTest, WithoutAChecklistTheFinishShowsAtOnce) {
    Make(false);
    finish->Finish();
    tw.Step();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    EXPECT_EQ(Played("finish"), 1);
    EXPECT_EQ(Played("checklist"), 0);
}

TEST_F(FinishScreenTest, NothingConfiguredStillFinishesAndSaysWhatIsMissing) {
    // This object has no button, popups or effect player at all, so every optional reference is
    // exercised as null.
    tw.Build([&](engine::World& w) { finish = w.CreateGameObject("Bare")->AddComponent<FinishScreen>(); });
    tw.Step();
    finish->Finish();
    finish->Call_ShowPopupFinish();
    // Runs past the one second delay, so that the delayed part also meets the missing popup and
    // logs it.
    tw.StepSeconds(1.1);
    EXPECT_TRUE(tw.log().Contains("finish screen 'Bare': no finish popup to show"));
}

// Many popups, each drawing once: about a third lose their third star, and a popup shown again
// keeps what it drew.
TEST(PopupFinishScreen, HidesTheThirdStarOnceInThreeAndDrawsOnlyOnFirstShow) {
    TestWorld tw{0.05};
    constexpr int kPopups = 1200;
    std::vector<engine::GameObject*> popups, stars;
    tw.Build([&](engine::World& w) {
        for (int i = 0; i < kPopups; ++i) {
            engine::GameObject* popup = w.CreateGameObject("Popup" + std::to_string(i));
            engine::GameObject* star = w.CreateGameObject("Star3", popup->transform());
            // The component is attached while the popup is active, and the popup is hidden before
            // the first step. The check after that step shows that attaching it does not draw.
            popup->AddComponent<PopupFinishScreen>()->Star3 = star;
            popup->SetActive(false);
            popups.push_back(popup);
            stars.push_back(star);
        }
    });
    tw.Step();
    // activeSelf is the star's own flag and ignores the hidden parent, so it stays true until the
    // popup itself switches the star off.
    for (engine::GameObject* star : stars) EXPECT_TRUE(star->activeSelf()) << "nothing drawn before the popup shows";
    for (engine::GameObject* popup : popups) popup->SetActive(true);
    tw.Step();
    const auto hidden = [&] {
        return std::count_if(stars.begin(), stars.end(), [](engine::GameObject* s) { return !s->activeSelf(); });
    };
    // With 1200 draws at one in three the standard deviation is the root of 1200 × 1/3 × 2/3,
    // about 16.3, so the margin of 80 makes a chance failure very rare.
    const auto firstHidden = hidden();
    // A third is 400; five standard deviations either side.
    EXPECT_GT(firstHidden, 320);
    EXPECT_LT(firstHidden, 480);

    std::vector<bool> drawn;
    for (engine::GameObject* star : stars) drawn.push_back(star->activeSelf());
    // Hides and shows everything three more times. If showing drew again, some of the 1200 stars
    // would almost surely differ from the first result.
    for (int round = 0; round < 3; ++round) {
        for (engine::GameObject* popup : popups) popup->SetActive(false);
        tw.Step();
        for (engine::GameObject* popup : popups) popup->SetActive(true);
        tw.Step();
    }
    for (size_t i = 0; i < stars.size(); ++i) ASSERT_EQ(stars[i]->activeSelf(), drawn[i]) << "popup " << i << " drew again";
}

}  // namespace
}  // namespace salon::testing::level
