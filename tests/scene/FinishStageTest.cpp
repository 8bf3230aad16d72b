/*
 * Plays the end of a look from the done button to the photo, and checks that the result screen can
 * be used, closed and reached again. Most steps go through taps at an object's world position,
 * followed by enough simulated time for the next stage to appear. The level tests share a fixture
 * that starts at the tray, with or without a renderer; the free play test builds its own world
 * because it needs another scene. World lookups by name miss hidden objects, so the tests use a
 * null result as the sign that something is hidden, and reach hidden objects through references or
 * a visible parent.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/SalonScene.hpp"
#include "game/photo/Capture.hpp"
#include "game/run/ControlLamtoc.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/level/CheckCompare.hpp"
#include "game/level/FinishScreen.hpp"
#include "game/photo/Capture_FreeMode.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::scene {
namespace {

// The first level from the tray on: the done button ends the look. Drawn, the photos are real.
template <bool kDrawn>
class AtTheTray : public ::testing::Test {
protected:
    // Declared before tw, whose initializer takes its address; it is therefore also destroyed
    // after tw.
    engine::SoftwareRenderer renderer;
    TestWorld tw{1.0 / 60.0, kDrawn ? &renderer : nullptr};
    engine::World& w = tw.world();
    ControlLamtoc* control = nullptr;

    void SetUp() override {
        ASSERT_TRUE(tw.runtime().LoadScene("NV_Datrang1"));
        tw.Step();
        ASSERT_TRUE(content::SkipToTheTray(w));
        tw.Step();
        control = w.FindObjectOfType<ControlLamtoc>();
        ASSERT_NE(control, nullptr);
    }
    // Hidden objects are found through a parent that is not.
    engine::GameObject* Under(engine::GameObject* parent, const char* name) {
        // Accepts a null parent and gives null for a path that leads nowhere, so callers can look
        // up several objects and assert them together afterwards.
        engine::Transform* t = parent ? parent->transform()->Find(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    void Tap(engine::GameObject* o) {
        // The press goes in as pointer input at the object's position, not as a call to its
        // handler, so the object must be non-null and reachable there.
        const engine::Vector3 at = o->transform()->position();
        tw.Press({at.x, at.y});
        tw.Release();
    }
};
using FinishStageTest = AtTheTray<false>;
using FinishAgainTest = AtTheTray<true>;

TEST_F(FinishStageTest, TheDoneButtonRunsTheFinishAndThePhotoComesAtSevenSeconds) {
    engine::GameObject* done = w.Find("BtDone");
    ASSERT_NE(done, nullptr);
    // These are fetched before the tap, while the menu is still up, and held through the whole
    // finish.
    engine::GameObject* perfume = control->Nuochoa.Get();
    engine::GameObject* effect = control->EffDone.Get();
    engine::Animator* mood = control->CharAni.Get();
    engine::Animator* eyes = control->EyeAni.Get();
    ASSERT_TRUE(perfume && effect && mood && eyes && control->cap);
    engine::GameObject* photo = control->cap->GrCapture.Get();
    ASSERT_NE(photo, nullptr);

    Tap(done);  // the press and the release: one frame each
    EXPECT_TRUE(perfume->activeSelf()) << "the perfume at once";
    EXPECT_EQ(w.Find("Canvas"), nullptr) << "the menu goes";
    EXPECT_EQ(w.Find("Target"), nullptr) << "and the target card";
    const double start = w.time().time - 1.0 / 50;
    // Takes a time counted from start and steps only what is left of it, so successive calls do
    // not add up their rounding: at(2.1) after at(1.9) steps about 0.2 s. The checks stand 0.1 s
    // to either side of each expected moment, which leaves room for the length of a frame.
    auto at = [&](double t) { tw.StepSeconds(start + t - w.time().time); };
    at(1.9);
    EXPECT_NE(mood->GetInteger(engine::Animator::kState), ControlLamtoc::kReacting);
    at(2.1);
    EXPECT_EQ(mood->GetInteger(engine::Animator::kState), ControlLamtoc::kReacting) << "she reacts from 2 s";
    EXPECT_EQ(eyes->GetInteger(engine::Animator::kState), ControlLamtoc::kReacting);
    EXPECT_FALSE(effect->activeSelf());
    at(4.1);
    EXPECT_NE(eyes->GetInteger(engine::Animator::kState), ControlLamtoc::kReacting) << "until 4 s";
    EXPECT_TRUE(effect->activeSelf()) << "the sparkles at 4 s";
    at(6.9);
    EXPECT_FALSE(photo->activeSelf());
    at(7.1);
    EXPECT_TRUE(photo->activeSelf()) << "the photo and its stars at 7 s";

    // A second press cannot score the level twice: the button went with the menu.
    control->DoneLamtoc();
    tw.StepSeconds(8);
    EXPECT_TRUE(photo->activeSelf());
}

// Beside her photo, the look that was asked: each small picture brings its own out.
TEST_F(FinishStageTest, TheResultShowsTheWantedLookAndThePhotoInTurn) {
    // Skips the button, which has its own test; 7.5 s is just past the moment the photo appears.
    control->DoneLamtoc();
    tw.StepSeconds(7.5);
    engine::GameObject* screen = control->cap->GrCapture.Get();
    ASSERT_TRUE(screen && screen->activeSelf());
    engine::GameObject* frame = Under(screen, "Panel/Khunghih");
    engine::GameObject* wanted = Under(screen, "Panel/TargetLook");
    engine::GameObject* showLook = Under(screen, "Panel/BtTargetLook");
    engine::GameObject* showPhoto = Under(screen, "Panel/BtPhoto");
    ASSERT_TRUE(frame && wanted && showLook && showPhoto);
    // Noted while the frame is showing, as the place the wanted look has to slide to.
    const engine::Vector3 place = frame->transform()->position();
    EXPECT_GT(wanted->transform()->position().x, 3.6f) << "waiting off the screen";

    Tap(showLook);
    // Half a second lets the swap finish before positions and visibility are read.
    tw.StepSeconds(0.5);
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_TRUE(wanted->activeSelf());
    EXPECT_NEAR(wanted->transform()->position().x, place.x, 1e-3f) << "in the photo's place";

    Tap(showPhoto);
    tw.StepSeconds(0.5);
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_FALSE(wanted->activeSelf());
    // A third tap shows that the swap back left the first small picture working.
    Tap(showLook);
    tw.StepSeconds(0.5);
    EXPECT_TRUE(wanted->activeSelf()) << "and again";
}

// A closed result is not the end of the level: the salon is as it was, and done finishes again.
TEST_F(FinishAgainTest, AfterTheResultIsClosedTheSalonIsBackAndDoneFinishesAgain) {
    // Runs with the renderer, because the photos of the two finishes are compared with each other.
    Capture* cap = control->cap.Get();
    engine::GameObject* screen = cap->GrCapture.Get();
    engine::GameObject* perfume = control->Nuochoa.Get();
    engine::GameObject* effect = control->EffDone.Get();
    engine::GameObject* settings = cap->GrBT2.Get();
    ASSERT_TRUE(screen && perfume && effect && settings);
    engine::GameObject* frame = Under(screen, "Panel/Khunghih");
    auto* result = screen->GetComponent<CheckCompare>();
    ASSERT_TRUE(frame && result);
    // Counts over all messages sent so far, so a new burst shows as a higher count than before and
    // not as a count above zero.
    auto laughs = [&] {
        const auto& sent = tw.sentMessages();
        return std::count_if(sent.begin(), sent.end(), [](const std::string& m) { return m.ends_with(".Smile"); });
    };

    Tap(w.Find("BtDone"));
    tw.StepSeconds(7.5);
    ASSERT_TRUE(screen->activeSelf());
    const auto firstShot = cap->shot();
    const float firstScore = result->total();
    const auto firstLaughs = laughs();
    // Saving hides the frame, which leaves the screen in a changed state on purpose: the second
    // result must bring the frame out again by itself.
    Tap(Under(screen, "Panel/Khunghih/BtSave"));  // the frame goes, the album notice shows
    tw.Step();
    ASSERT_FALSE(frame->activeSelf());

    Tap(Under(screen, "Panel/BtClose"));
    tw.StepSeconds(0.6);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(perfume->activeSelf()) << "the perfume goes";
    EXPECT_FALSE(effect->activeSelf()) << "and the sparkles";
    EXPECT_NE(w.Find("Canvas"), nullptr) << "the tray is back";
    EXPECT_NE(w.Find("Target"), nullptr) << "and the target card";
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_EQ(control->CharAni->GetInteger(engine::Animator::kState), ControlLamtoc::kNormal);

    engine::GameObject* done = w.Find("BtDone");
    ASSERT_NE(done, nullptr) << "the done button is back";
    Tap(done);
    EXPECT_TRUE(perfume->activeSelf()) << "the finish runs again";
    tw.StepSeconds(7.5);
    ASSERT_TRUE(screen->activeSelf()) << "to a result";
    EXPECT_NE(cap->shot(), firstShot) << "with a new photo";
    EXPECT_TRUE(frame->activeSelf()) << "in its frame";
    // The hair is not touched between the two finishes, so the score must come out equal. A total
    // that carried over would double: 5 would become 10.
    EXPECT_FLOAT_EQ(result->total(), firstScore) << "scored afresh, not added to the last score";
    EXPECT_GT(laughs(), firstLaughs) << "the sparkles burst again";

    Tap(Under(screen, "Panel/BtClose"));
    tw.StepSeconds(0.6);
    EXPECT_FALSE(screen->activeSelf()) << "and that result closes too";
    EXPECT_NE(w.Find("BtDone"), nullptr);
}

// Free play's photo can be taken and closed again and again: each opening of the photo screen
// closes as the first did.
TEST(FreePlayPhoto, ClosesEveryTimeItIsTaken) {
    TestWorld tw;
    engine::World& w = tw.world();
    ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kFreeModeScene)));
    tw.StepSeconds(2);
    auto* finish = w.FindObjectOfType<FinishScreen>();
    auto* cap = w.FindObjectOfType<Capture_FreeMode>();
    ASSERT_TRUE(finish && cap);
    // Fetched once, before the loop, since these popups are hidden until their turn; both rounds
    // use the same objects.
    engine::GameObject* screen = cap->GrCapture.Get();
    engine::GameObject* checklist = finish->PopupChecklist.Get();
    engine::GameObject* cheer = finish->PopupFinish.Get();
    ASSERT_TRUE(screen && checklist && cheer);
    auto tap = [&](engine::GameObject* o) {
        // A failed assertion here leaves only the lambda: the failure is recorded, but the round
        // goes on to its next step.
        ASSERT_NE(o, nullptr);
        const engine::Vector3 at = o->transform()->position();
        tw.Press({at.x, at.y});
        tw.Release();
    };
    // The second round is the one that matters: it starts from whatever the first closing left
    // behind.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("photo " + std::to_string(round));
        tap(w.Find("BtDone"));
        tw.StepSeconds(0.5);
        ASSERT_TRUE(checklist->activeSelf());
        // The checklist has a BtDone of its own, so it is looked up under the checklist and not by
        // name in the world, where the first button was found.
        tap(checklist->transform()->Find("BtDone")->gameObject());
        tw.StepSeconds(1.5);
        ASSERT_TRUE(cheer->activeSelf());
        // The cheer popup is itself the thing to tap, and leads on to the photo screen.
        tap(cheer);
        tw.StepSeconds(0.6);
        ASSERT_TRUE(screen->activeSelf());
        tap(screen->transform()->Find("Panel/BtClose")->gameObject());
        tw.StepSeconds(0.6);
        EXPECT_FALSE(screen->activeSelf()) << "the close button closes it";
    }
}

}  // namespace
}  // namespace salon::testing::scene
