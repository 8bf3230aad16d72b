/*
 * Drives one customer's moods and checks them through three outputs: the state number on her face
 * animator, the one on her eye animator, and the clip her single audio source holds. SetUp builds
 * the scene and runs one frame, then a test calls a mood and steps game time to meet its delayed
 * effects. Moods share the face and the voice, so a later call overrides an earlier one. A timer
 * that is already running still fires, which makes the order and length of the steps matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/character/CharControl.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::character {
namespace {

using engine::Animator;

// The customer with her own animator and voice, and an eye object with its animator switched off,
// as a tool leaves it while dragging.
class CharControlTest : public ::testing::Test {
protected:
    // The waits in these tests are whole multiples of this 0.05, and limits are checked just
    // before and just after they fall due.
    TestWorld tw{0.05};
    CharControl* c = nullptr;
    Animator* face = nullptr;
    Animator* eyes = nullptr;
    engine::AudioSource* voice = nullptr;

    void SetUp() override {
        tw.Build([this](engine::World& w) {
            engine::GameObject* eye = w.CreateGameObject("Eye");
            eyes = eye->AddComponent<Animator>();
            eyes->SetEnabled(false);
            engine::GameObject* customer = w.CreateGameObject("Customer");
            face = customer->AddComponent<Animator>();
            voice = customer->AddComponent<engine::AudioSource>();
            c = customer->AddComponent<CharControl>();
            c->Eye = eye;
            // The lengths matter: a smile's sound ends after 0.5 s, well before its 2 s face does,
            // and the names are what Played counts.
            c->audio_smile = {engine::AudioClip::Silent("giggle", 0.5f)};
            c->audio_waiting = {engine::AudioClip::Silent("hmm", 0.5f)};
            c->audio_eat = engine::AudioClip::Silent("munch", 0.4f);
            c->audio_dink = engine::AudioClip::Silent("slurp", 0.4f);
        });
        tw.Step();
    }

    int FaceState() const { return face->GetInteger(Animator::kState); }
    int EyeState() const { return eyes->GetInteger(Animator::kState); }
    int Played(const std::string& clip) {
        const auto& played = tw.playedClips();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    // A stored 1 means sound off: the muted test sets it and then expects no clip at all.
    void Mute() { tw.world().Get<engine::PlayerPrefs>()->SetInt(std::string(kIsSound), 1); }
};

TEST_F(CharControlTest, BlinkOpensIntoASmileAfterOneSecondAndStandsTwoSecondsLater) {
    c->Nhaymat();
    EXPECT_EQ(FaceState(), CharControl::kBlink);
    EXPECT_TRUE(eyes->enabled());
    EXPECT_EQ(EyeState(), CharControl::kEyeShut);
    EXPECT_EQ(Played("giggle"), 0);

    tw.StepSeconds(0.95);
    EXPECT_EQ(FaceState(), CharControl::kBlink) << "the blink lasts a whole second";
    tw.StepSeconds(0.1);
    EXPECT_EQ(FaceState(), CharControl::kSmile);
    EXPECT_EQ(EyeState(), CharControl::kEyeOpen);
    EXPECT_EQ(Played("giggle"), 1);

    // The smile began between 0.95 s and 1.05 s, so its stand is due between 2.95 s and 3.05 s.
    // These two steps check at both ends.
    tw.StepSeconds(1.9);
    EXPECT_EQ(FaceState(), CharControl::kSmile);
    tw.StepSeconds(0.1);
    EXPECT_EQ(FaceState(), CharControl::kStand);
}

TEST_F(CharControlTest, EverySmileReturnsToStandingOnItsOwnTime) {
    c->Smile();
    tw.StepSeconds(1.0);
    c->Smile();
    tw.StepSeconds(1.05);
    EXPECT_EQ(FaceState(), CharControl::kStand) << "the first smile's stand is not cancelled by the second";
    // Written straight to the animator, so no new timer starts. The smile called at 1.0 s must be
    // what brings the face back, by 3.05 s.
    face->SetInteger(Animator::kState, CharControl::kSmile);
    tw.StepSeconds(1.0);
    EXPECT_EQ(FaceState(), CharControl::kStand) << "the second smile has its own stand";
}

TEST_F(CharControlTest, MutedSmileStillMovesTheFaceButMakesNoSound) {
    Mute();
    c->Smile();
    EXPECT_EQ(FaceState(), CharControl::kSmile);
    EXPECT_TRUE(eyes->enabled());
    EXPECT_EQ(EyeState(), CharControl::kEyeOpen);
    tw.StepSeconds(2.05);
    EXPECT_EQ(FaceState(), CharControl::kStand);
    c->Eat();
    c->PlayAudioWaiting();
    EXPECT_FALSE(voice->isPlaying());
    // Covers the whole test, the smile included, whereas isPlaying above tells only about this
    // moment.
    EXPECT_TRUE(tw.playedClips().empty());
}

TEST_F(CharControlTest, EatingLeavesTheFaceNeutralAndDrinkingSmiling) {
    c->Eat();
    EXPECT_EQ(FaceState(), CharControl::kStand);
    EXPECT_EQ(voice->playingClip(), c->audio_eat.get());
    EXPECT_TRUE(voice->loop);

    c->Drink();
    EXPECT_EQ(FaceState(), CharControl::kSmile);
    EXPECT_EQ(voice->playingClip(), c->audio_dink.get());
    // Longer than both the 0.4 s clip and the 2 s after which a Smile would have stood again.
    tw.StepSeconds(3.0);
    EXPECT_EQ(FaceState(), CharControl::kSmile) << "nothing brings a drinking face back by itself";
    EXPECT_TRUE(voice->isPlaying()) << "the drinking sound loops";
}

TEST_F(CharControlTest, SmileReplacesTheEatingSoundWhichDoesNotComeBack) {
    c->Eat();
    // Half of the 0.4 s eating clip, so it is cut off before its first loop ends.
    tw.StepSeconds(0.2);
    c->Smile();
    EXPECT_EQ(voice->playingClip(), c->audio_smile[0].get());
    EXPECT_FALSE(voice->loop);
    tw.StepSeconds(1.0);
    EXPECT_FALSE(voice->isPlaying()) << "the smile plays once and the eating does not resume";
    EXPECT_EQ(Played("munch"), 1);
}

TEST_F(CharControlTest, IdleRemarkWaitsForSilence) {
    struct Case {
        const char* busy;
        std::function<void()> start;
    };
    const Case cases[] = {{"giggle", [this] { c->PlayAudioSmile(); }},
                          {"munch", [this] { c->PlayAudioEat(); }},
                          {"slurp", [this] { c->PlayAudioDink(); }}};
    for (const Case& k : cases) {
        k.start();
        tw.Step();
        c->PlayAudioWaiting();
        EXPECT_EQ(voice->playingClip()->name, k.busy);
        // Eating and drinking sounds loop and would not end by themselves. Stopping here gives the
        // next case, and the final remark after the loop, a silent voice to start from.
        voice->Stop();
    }
    EXPECT_EQ(Played("hmm"), 0);
    c->PlayAudioWaiting();
    EXPECT_EQ(voice->playingClip()->name, "hmm");
    EXPECT_FALSE(voice->loop);
}

TEST_F(CharControlTest, MissingClipsAndEyesAreSilentAndTheFaceStillMoves) {
    c->audio_smile.clear();
    c->audio_eat.reset();
    c->Eye = nullptr;
    c->Smile();
    c->Eat();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(FaceState(), CharControl::kStand);
    // The earlier Smile's stand falls due at 2 s, so the check 1.05 s from here sees the smile
    // that follows this blink.
    c->Nhaymat();
    EXPECT_EQ(FaceState(), CharControl::kBlink);
    EXPECT_TRUE(tw.log().Contains("Customer")) << "the missing eye is reported with the customer's name";
    tw.StepSeconds(1.05);
    EXPECT_EQ(FaceState(), CharControl::kSmile);
}

// Each message expects a state different from the one before it, with no time stepped between, so
// a name that reached no method would leave the old state and fail.
TEST_F(CharControlTest, AnimationEventsReachTheMoodsByName) {
    face->gameObject()->SendMessage("Drink");
    EXPECT_EQ(FaceState(), CharControl::kSmile);
    face->gameObject()->SendMessage("Sad");
    EXPECT_EQ(FaceState(), CharControl::kStand);
    face->gameObject()->SendMessage("Nhaymat");
    EXPECT_EQ(FaceState(), CharControl::kBlink);
}

}  // namespace
}  // namespace salon::testing::character
