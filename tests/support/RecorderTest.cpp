/*
 * Tests the shared test support itself: the recorder's ordering, log capture and clip syncing, the
 * lifecycle probe, the test world's own recording, and the reset of process-wide fields. The last
 * two tests work as a pair: one leaves a field changed and the next expects it clean, so they must
 * stay in this order and run in one process.
 */
#include "tests/support/Recorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/level/Target.hpp"
#include "game/state/SaveUltil.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/SortingLayers.hpp"
#include "tests/support/CallbackProbe.hpp"
#include "tests/support/GameStatics.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::support {
namespace {
using ::testing::ElementsAre;
using Kind = Recorder::Kind;

TEST(Recorder, KeepsOneOrderAcrossKindsAndEachKindApart) {
    Recorder rec;
    rec.CaptureLog();
    engine::World world;
    rec.WatchMessages(world);
    engine::GameObject* cup = nullptr;
    world.scenes().Build([&](engine::World& w) { cup = w.CreateGameObject("Cup"); });

    rec.Call("Cup.Down");
    engine::Log::Warning("cup is cold");
    cup->SendMessage("Fill");
    rec.SyncClips({"pour"});

    // The log line and the message are noted as they happen, but a clip is noted when SyncClips is
    // called, so "pour" takes its place from that call.
    EXPECT_THAT(rec.All(), ElementsAre("call: Cup.Down", "log: cup is cold", "msg: Cup.Fill", "clip: pour"));
    EXPECT_THAT(rec.Of(Kind::Message), ElementsAre("Cup.Fill"));
    EXPECT_TRUE(rec.Contains(Kind::Log, "cold"));
    EXPECT_FALSE(rec.Contains(Kind::Call, "cold")) << "kinds do not mix";
    EXPECT_EQ(rec.Count(Kind::Call, "Cup.Down"), 1);
    rec.Clear();
    EXPECT_TRUE(rec.All().empty());
}

TEST(Recorder, HandsTheLogBackToWhoeverHadItBefore) {
    engine::LogCapture outer;
    {
        // The inner scope makes the recorder's destructor run before "after" is logged, which
        // hands the sink back to the outer capture.
        Recorder rec;
        rec.CaptureLog();
        rec.CaptureLog();  // a second call must not stack a sink that outlives the recorder
        engine::Log::Info("inside");
        EXPECT_THAT(rec.Of(Kind::Log), ElementsAre("inside"));
    }
    engine::Log::Info("after");
    // "inside" is absent here because the recorder replaces the earlier sink and does not pass
    // lines on to it.
    EXPECT_THAT(outer.Lines(), ElementsAre("after"));
}

TEST(Recorder, TakesOnlyTheNewClipsAndFollowsAListStartedAfresh) {
    Recorder rec;
    rec.SyncClips({"a"});
    rec.SyncClips({"a", "b", "c"});
    // Three clips are already seen and the list still has three, so nothing is added.
    rec.SyncClips({"a", "b", "c"});
    // One clip is fewer than the three seen, so the count restarts at 0 and "d" is taken as new.
    rec.SyncClips({"d"});
    EXPECT_THAT(rec.Of(Kind::Clip), ElementsAre("a", "b", "c", "d"));
}

TEST(Recorder, TheTestWorldRecordsLogMessagesAndClipsFromItsFrames) {
    TestWorld tw;
    engine::GameObject* bell = nullptr;
    tw.Build([&](engine::World& w) {
        bell = w.CreateGameObject("Bell");
        bell->AddComponent<engine::AudioSource>()->clip = engine::AudioClip::Silent("ding", 0.2f);
    });
    tw.Step();
    bell->GetComponent<engine::AudioSource>()->Play();
    bell->SendMessage("Ring");
    engine::Log::Warning("rung");
    // Clips are collected at the end of a frame, so "ding" reaches the recorder only through this
    // step.
    tw.Step();
    EXPECT_THAT(tw.recorder().Of(Kind::Clip), ElementsAre("ding"));
    EXPECT_THAT(tw.sentMessages(), ElementsAre("Bell.Ring"));
    EXPECT_TRUE(tw.log().Contains("rung"));
}

TEST(CallbackProbe, NotesTheLifecycleInOrderAndUpdatesOnlyWhenAsked) {
    Recorder rec;
    engine::World world;
    engine::GameObject* lamp = nullptr;
    CallbackProbe* probe = nullptr;
    world.scenes().Build([&](engine::World& w) {
        lamp = w.CreateGameObject("Lamp");
        probe = CallbackProbe::On(lamp, rec);
        // The hook runs after the event is noted, so the first Update is recorded and the second
        // step's is not.
        probe->on = [](CallbackProbe& p, std::string_view event) {
            if (event == "Update") p.noteUpdate = false;  // one Update is enough
        };
    });
    probe->noteUpdate = true;
    world.Step(0.1);
    world.Step(0.1);
    lamp->SetActive(false);
    world.Destroy(lamp);
    world.Step(0.1);
    // The lamp is both deactivated and destroyed, yet OnDisable is expected once.
    EXPECT_THAT(rec.Of(Kind::Call), ElementsAre("Lamp.Awake", "Lamp.OnEnable", "Lamp.Start", "Lamp.Update",
                                                "Lamp.OnDisable", "Lamp.OnDestroy"));
}

TEST(GameStatics, EveryProcessWideFieldGoesBackToItsStart) {
    Target::IsShow = true;
    SaveUltil::LastSelectedScene = "NV_Daden4";
    SaveUltil::ShowWhenBackMenusValue = true;
    SaveUltil::ShowWhenBackMenusValue_MoveTo = true;
    // Read before the layers are redefined, so it can stand for the start list.
    const auto layers = engine::SortingLayers::Names();
    engine::SortingLayers::Define({"Sky", "Ground"});

    ResetGameStatics();
    EXPECT_FALSE(Target::IsShow);
    EXPECT_EQ(SaveUltil::LastSelectedScene, "NV_Datrang1");
    EXPECT_FALSE(SaveUltil::ShowWhenBackMenusValue);
    EXPECT_FALSE(SaveUltil::ShowWhenBackMenusValue_MoveTo);
    EXPECT_EQ(engine::SortingLayers::Names(), layers);
}

TEST(GameStatics, TheTestMainResetsThemAroundEveryTest) {
    ASSERT_TRUE(StaticsReset::installed()) << "this binary's main does not reset the game's fields";
    EXPECT_FALSE(Target::IsShow);
    Target::IsShow = true;  // the listener's end-of-test reset clears it; the next test checks
}

TEST(GameStatics, NothingLeaksFromTheTestBefore) {
    EXPECT_FALSE(Target::IsShow);
    EXPECT_EQ(SaveUltil::LastSelectedScene, "NV_Datrang1");
}

}  // namespace
}  // namespace salon::testing::support
