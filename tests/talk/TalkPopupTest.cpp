/*
 * Drives the helper's story popup and the chat popup through growing, talking and shrinking in
 * simulated time, and checks them just before and just after each change. PopupWorld builds one
 * popup with silent clips and a receiver, steps the clock to given moments, and counts the
 * messages its recorder heard. The helper's popup runs as soon as it is built, while the chat is
 * built inactive and starts when a test activates it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/prefabs/TalkPopup.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/talk/MollyTalk.hpp"
#include "game/talk/PopupDanchuyen.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::talk {
namespace {

using CharType = PopupDanchuyen::CharType;

// A few frames either side of a moment, at 60 frames a second.
constexpr double kMargin = 0.05;

// Only a clip's name and length matter here: the name shows up in the played list, and the length
// sets when the popup closes.
std::shared_ptr<const engine::AudioClip> Clip(const char* name, float seconds) {
    return engine::AudioClip::Silent(name, seconds);
}

// One popup in a world of its own, with a receiver for its completion message.
struct PopupWorld {
    // Must be declared before w, whose initializer calls into it.
    TestWorld tw;
    engine::World& w = tw.world();
    // These turn false once the object is destroyed, which is how the tests see the popup go. The
    // raw pointers that Molly and Chat return give no such sign, so they are not used after that
    // point.
    engine::Ref<engine::GameObject> popup, root;

    explicit PopupWorld(bool muted) {
        // A stored 1 means muted here, despite the key's name. It is set before a popup is built,
        // so the popup meets it from its first frame.
        if (muted) w.Get<engine::PlayerPrefs>()->SetInt(std::string(kIsSound), 1);
    }
    int Sent(const std::string& message) {
        // The recorder stores messages as "Target.Method", and both builders name their receiver
        // object "Receiver".
        return tw.recorder().Count(Recorder::Kind::Message, "Receiver." + message);
    }
    std::vector<std::string> Played() { return tw.playedClips(); }
    // Takes a moment on the world's clock, not a duration, so rounding up to whole frames does not
    // add up over several calls. A moment already past steps nothing. The gap is read from time
    // but stepped on unscaledTime, so the two must run at the same rate.
    void StepTo(double seconds) { tw.StepSeconds(seconds - w.time().time); }
    // Goes through the root object, so call it only while the popup still exists.
    engine::Vector3 RootScale() const { return root.Get()->transform()->localScale(); }

    MollyTalk* Molly(std::shared_ptr<const engine::AudioClip> line) {
        MollyTalk* talk = nullptr;
        tw.Build([&](engine::World& world) {
            content::SceneBuilder b(world);
            content::MollyTalkConfig config;
            config.receiver = b.Object("Receiver");
            config.message = "StoryDone";
            talk = content::MakeMollyTalk(b, config);
            // The clips are set inside the build callback, before a frame is stepped.
            talk->audiopopup = std::move(line);
            talk->audiopopup_phongto = Clip("grow", 0.2f);
            talk->audiopopup_thunho = Clip("shrink", 0.2f);
        });
        popup = talk->gameObject();
        root = talk->root;
        return talk;
    }

    PopupDanchuyen* Chat(CharType speaker, std::shared_ptr<const engine::AudioClip> line) {
        PopupDanchuyen* chat = nullptr;
        tw.Build([&](engine::World& world) {
            content::SceneBuilder b(world);
            content::ChatPopupConfig config;
            config.speaker = speaker;
            config.receiver = b.Object("Receiver");
            config.message = "ChatDone";
            // Keeps the chat waiting, so that a test chooses the moment it starts.
            config.active = false;
            chat = content::MakeChatPopup(b, config);
            chat->Audio_Popup = std::move(line);
            chat->Audio_ZoomOut = Clip("grow", 0.2f);
            chat->Audio_ZoomIn = Clip("shrink", 0.2f);
        });
        popup = chat->gameObject();
        root = chat->root;
        return chat;
    }
};

void ExpectScale(engine::Vector3 got, engine::Vector3 want, const char* when) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << when;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << when;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << when;
}

// Open 1 s, then the line's length and half a second (3 s without a line, and the same muted),
// then 0.7 s shut; the helper talks exactly while it is open, and the message comes once, after
// the shrink, with the popup gone.
TEST(MollyTalkTest, OpensTalksClosesThenTellsOnceAndGoes) {
    struct Case {
        const char* what;
        float line;  // 0: none
        bool muted;
    } cases[] = {{"a 1.2 s line", 1.2f, false}, {"no line", 0, false}, {"a 1.2 s line, muted", 1.2f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PopupWorld p(c.muted);
        MollyTalk* talk = p.Molly(c.line > 0 ? Clip("line", c.line) : nullptr);
        // Read only up to the close, since the animator belongs to the popup, which later removes
        // itself.
        engine::Animator* molly = talk->CharMolly.Get();
        ExpectScale(p.RootScale(), {0, 0, 0}, "hidden when made");
        const double open = MollyTalk::kOpenSeconds;
        // With the times given above, the 1.2 s line closes at 1 + 1.2 + 0.5 = 2.7 s and the popup
        // is gone at 3.4 s; without a line those are 4 s and 4.7 s. Muting does not enter the sum,
        // so the muted case must keep the same times as the first.
        const double close = open + (c.line > 0 ? c.line + MollyTalk::kAfterLineSeconds : MollyTalk::kNoLineSeconds);
        const double gone = close + MollyTalk::kCloseSeconds;

        // The moments count from zero because each case has a new world and no frame has been
        // stepped before this.
        p.StepTo(open - kMargin);
        EXPECT_EQ(molly->GetInteger("state"), MollyTalk::kSilent) << "silent while growing";
        p.StepTo(open + kMargin);
        ExpectScale(p.RootScale(), {1.2f, 1.2f, 1}, "open");
        EXPECT_EQ(molly->GetInteger("state"), MollyTalk::kTalking);
        p.StepTo(close - kMargin);
        EXPECT_EQ(molly->GetInteger("state"), MollyTalk::kTalking) << "still open";
        p.StepTo(close + kMargin);
        EXPECT_EQ(molly->GetInteger("state"), MollyTalk::kSilent) << "silent from the close";
        EXPECT_LT(p.RootScale().x, 1.2f) << "shrinking";
        EXPECT_EQ(p.Sent("StoryDone"), 0) << "not before the shrink is over";
        p.StepTo(gone + kMargin);
        EXPECT_EQ(p.Sent("StoryDone"), 1);
        EXPECT_FALSE(p.popup) << "the popup removes its own object";
        // Time for a repeated close or message to show itself before the count is checked again.
        p.tw.StepSeconds(2);
        EXPECT_EQ(p.Sent("StoryDone"), 1) << "once only";

        std::vector<std::string> expected;
        if (!c.muted) expected = c.line > 0 ? std::vector<std::string>{"grow", "line", "shrink"}
                                            : std::vector<std::string>{"grow", "shrink"};
        EXPECT_EQ(p.Played(), expected);
    }
}

// The shrink sound takes over the popup's one source: the line is stopped, then it starts.
TEST(MollyTalkTest, TheShrinkSoundReplacesTheLineOnTheSource) {
    PopupWorld p(false);
    MollyTalk* talk = p.Molly(Clip("line", 1.0f));
    auto* source = talk->gameObject()->GetComponent<engine::AudioSource>();
    // At 1.2 s the 1 s line is still playing and its scheduled close, due at 2.5 s, has not come.
    p.StepTo(MollyTalk::kOpenSeconds + 0.2);
    ASSERT_TRUE(source->isPlaying());
    ASSERT_EQ(source->playingClip()->name, "line");
    // No frame is stepped between this call and the checks, so the sound, the schedule and the
    // helper's state must all change within the call itself.
    talk->CallMethod("ClosePopup");
    EXPECT_EQ(source->playingClip()->name, "shrink");
    // A close left scheduled would run a second time during or after the shrink.
    EXPECT_FALSE(talk->IsInvoking("ClosePopup")) << "the scheduled close is cancelled";
    EXPECT_EQ(talk->CharMolly.Get()->GetInteger("state"), MollyTalk::kSilent);
}

// Open 1 s to full size, the line's length and a second more, then 1 s shut; only the chosen
// speaker is shown, and its animator runs exactly while the bubble is open.
TEST(PopupDanchuyenTest, ShowsOnlyItsSpeakerWhoTalksWhileOpenThenTellsOnceAndGoes) {
    const struct {
        CharType type;
        const char* picture;
    } cases[] = {{CharType::Mom, "MomPopup"},
                 {CharType::Dad, "DadPopup"},
                 {CharType::Baby, "BabyPopup"},
                 {CharType::Nhanvien, "NhanvienPopup"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        PopupWorld p(false);
        PopupDanchuyen* chat = p.Chat(c.type, Clip("line", 0.8f));
        engine::Transform* root = p.root.Get()->transform();
        p.popup.Get()->SetActive(true);
        // Checked before a frame is stepped, so the popup cannot flash up at full size.
        ExpectScale(p.RootScale(), {0, 0, 0}, "hidden as soon as it is made active");
        // The speaker is looked up only after this first frame.
        p.tw.Step();
        for (const char* name : {"MomPopup", "DadPopup", "BabyPopup", "NhanvienPopup"})
            EXPECT_EQ(root->Find(name)->gameObject()->activeSelf(), std::string(name) == c.picture) << name;
        engine::GameObject* speaker = chat->CharPopupTmp_();
        ASSERT_NE(speaker, nullptr);
        EXPECT_EQ(speaker->name, c.picture);
        auto* animator = speaker->GetComponent<engine::Animator>();

        // Taken one frame after activation, so the real start may lie about 0.017 s earlier;
        // kMargin, about three frames, covers that.
        const double start = p.w.time().time;
        const double open = start + PopupDanchuyen::kOpenSeconds;
        // The 0.8 s line gives a close at 1 + 0.8 + 1 = 2.8 s after start, and the popup goes a
        // second later.
        const double close = open + 0.8 + PopupDanchuyen::kAfterLineSeconds;
        p.StepTo(open - kMargin);
        EXPECT_FALSE(animator->enabled()) << "quiet while growing";
        p.StepTo(open + kMargin);
        ExpectScale(p.RootScale(), {1, 1, 1}, "open");
        EXPECT_TRUE(animator->enabled());
        p.StepTo(close - kMargin);
        EXPECT_TRUE(animator->enabled());
        p.StepTo(close + kMargin);
        EXPECT_FALSE(animator->enabled()) << "quiet from the close";
        // Just before the end of the shrink both must still hold: no message yet, and the popup
        // still there.
        p.StepTo(close + PopupDanchuyen::kCloseSeconds - kMargin);
        EXPECT_EQ(p.Sent("ChatDone"), 0);
        EXPECT_TRUE(p.popup);
        p.StepTo(close + PopupDanchuyen::kCloseSeconds + kMargin);
        EXPECT_EQ(p.Sent("ChatDone"), 1);
        EXPECT_FALSE(p.popup);
        EXPECT_EQ(p.Played(), (std::vector<std::string>{"grow", "line", "shrink"}));
    }
}

// Without its line the bubble stays open a fixed time instead, then closes and tells as usual.
TEST(PopupDanchuyenTest, WithoutItsLineItClosesAfterAFixedTimeAndSaysSo) {
    PopupWorld p(false);
    p.Chat(CharType::Dad, nullptr);
    p.popup.Get()->SetActive(true);
    p.tw.Step();
    const double close = p.w.time().time + PopupDanchuyen::kOpenSeconds + PopupDanchuyen::kNoLineSeconds;
    p.StepTo(close - kMargin);
    ExpectScale(p.RootScale(), {1, 1, 1}, "open");
    p.StepTo(close + PopupDanchuyen::kCloseSeconds - kMargin);
    EXPECT_TRUE(p.popup);
    EXPECT_EQ(p.Sent("ChatDone"), 0) << "not before the shrink is over";
    p.StepTo(close + PopupDanchuyen::kCloseSeconds + kMargin);
    EXPECT_EQ(p.Sent("ChatDone"), 1);
    EXPECT_FALSE(p.popup);
    EXPECT_EQ(p.Played(), (std::vector<std::string>{"grow", "shrink"}));
    // The missing line must be reported in the log, and by one entry only: a second one starting
    // with the class name would fail the size check.
    const auto said = p.tw.recorder().Only(Recorder::Kind::Log, "PopupDanchuyen");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("no Audio_Popup"), std::string::npos) << said[0];
}

// Muted, the bubble keeps the line's timing and plays nothing.
TEST(PopupDanchuyenTest, MutedItKeepsItsTimingInSilence) {
    PopupWorld p(true);
    p.Chat(CharType::Baby, Clip("line", 0.5f));
    p.popup.Get()->SetActive(true);
    // Comes to 1 + 0.5 + 1 + 1 = 3.5 s, counted from activation since no frame is stepped in
    // between. The two steps below look at about 3.45 s and 3.55 s.
    const double gone = PopupDanchuyen::kOpenSeconds + 0.5 + PopupDanchuyen::kAfterLineSeconds + PopupDanchuyen::kCloseSeconds;
    p.tw.StepSeconds(gone - kMargin);
    EXPECT_TRUE(p.popup);
    p.tw.StepSeconds(2 * kMargin);
    EXPECT_FALSE(p.popup);
    EXPECT_EQ(p.Sent("ChatDone"), 1);
    EXPECT_TRUE(p.Played().empty());
}

}  // namespace
}  // namespace salon::testing::talk
