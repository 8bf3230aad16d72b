/*
 * Plays whole uses of the hand tools against six hair pieces: the tool is launched under the
 * finger, released, swept for a second and put away. The release decides whether a sweep starts,
 * and the piece changes only when the sweep ends, so the tests stop either inside that second or
 * just after it. Tools, pieces, played clips and log come from the fixture and last for a whole
 * test, so loops over several tools reset the pieces or count on changes adding up.
 */
#include <functional>
#include <type_traits>

#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/handtools/HandToolFixture.hpp"

namespace salon::testing::handtools {
namespace {

// Neither the scissors nor any sweeping tool has an Update of its own: the finger, the pause
// and the one-release-per-lift rule are HandSweep's alone.
static_assert(std::is_same_v<decltype(&DragKeo::Update), void (HandSweep::*)()>);
// A pointer to an inherited member has the type of the class that declares it. If this tool, or a
// class between it and HandSweep, declared its own Update, the types would differ and the build
// would stop here.
static_assert(std::is_same_v<decltype(&Thuocnhuom::Update), void (HandSweep::*)()>);
static_assert(std::is_same_v<decltype(&DungcuLamthangtoc::Update), void (HandSweep::*)()>);
static_assert(std::is_same_v<decltype(&DungcuLamxoan::Update), void (HandSweep::*)()>);
static_assert(std::is_same_v<decltype(&DragBinhmoctoc::Update), void (HandSweep::*)()>);

class SweepToolsTest : public HandToolFixture {
protected:
    struct Tool {
        const char* name;
        HandSweep* sweep;
        const char* clip;
    };
    // Also sets the curler's second flag, so its sweeps give curl 5 and not the curl 2 it was
    // built with. Tests that care about the curl have to set the flags after this call.
    std::vector<Tool> SweepingTools() {
        curler->IsDungcu2 = true;
        return {{"dye", dye, "dye"}, {"straightener", straightener, "iron"}, {"curler", curler, "curl"},
                {"spray", spray, "spray"}};
    }
    // Runs one release over `at` and the second that follows.
    void UseAt(HandSweep& tool, engine::Vector2 at) {
        Launch(tool, at);
        tw.Release();
        // The extra 0.05 seconds is more than two of the fixture's 0.02 second steps, so the end
        // of the sweep falls inside the wait despite rounding.
        tw.StepSeconds(SweepTool::kSweepSeconds + 0.05);
    }
};

TEST_F(SweepToolsTest, EveryToolAndTheScissorsFollowTheFingerAndGoBackOverNoHair) {
    std::vector<Tool> tools = SweepingTools();
    tools.push_back({"scissors", scissors, ""});
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.name);
        HandSweep* tool = t.sweep;
        ASSERT_EQ(tool->gameObject()->GetComponent<HandSweep>(), tool);
        // Launched away from the place it is dragged to, so the position checks show the tool
        // moving with the finger and not merely appearing under it.
        Launch(*tool, {-3, -2});
        tw.DragTo(kNoHair, 4);
        EXPECT_NEAR(tool->transform()->position().x, kNoHair.x, 0.01f);
        EXPECT_NEAR(tool->transform()->position().y, kNoHair.y, 0.01f);
        EXPECT_TRUE(tool->following());
        tw.Release();
        EXPECT_EQ(tool->releasesHandled(), 1);
        EXPECT_TRUE(PutAway(*tool));
        // A sweep hides the probe, as the dye test shows; a tool put back without one must still
        // have it for the next use.
        EXPECT_TRUE(Probe(*tool)->activeSelf());
    }
    EXPECT_TRUE(tw.playedClips().empty());
    EXPECT_EQ(Changed(), std::vector<bool>(6, false));
}

TEST_F(SweepToolsTest, TheTopPairChangesTogetherAnyOtherPieceAlone) {
    // The piece ends up with 14 - 5 = 9, which differs from the fixture's 2. Dye 12 would give 14
    // - 12 = 2 and look like no change.
    dye->SetColor(5);
    for (const Tool& t : SweepingTools()) {
        SCOPED_TRACE(t.name);
        ResetPieces();
        UseAt(*t.sweep, Over(R3));
        // The flags follow the order of Slot, L1 L2 L3 R1 R2 R3, so R3 is the last one.
        EXPECT_EQ(Changed(), (std::vector<bool>{false, false, false, false, false, true}));
        UseAt(*t.sweep, Over(L1));
        // The pieces are not reset between the two uses: R3 is still changed from the first, and
        // L1 brings its partner R1, at index 3, with it.
        EXPECT_EQ(Changed(), (std::vector<bool>{true, false, false, true, false, true}));
        EXPECT_TRUE(PutAway(*t.sweep));
    }
}

TEST_F(SweepToolsTest, OnlyThePairsPartnerHighlightedKeepsTheToolInTheHand) {
    for (const Tool& t : SweepingTools()) {
        SCOPED_TRACE(t.name);
        Launch(*t.sweep, kNoHair);
        // Lit by hand while the finger is over no hair, so that R1 is the only highlighted piece
        // at the release. The tool then neither sweeps nor goes back.
        pieces[R1]->SetColor_IsSelect();
        tw.Release();
        EXPECT_TRUE(t.sweep->gameObject()->activeSelf());
        EXPECT_FALSE(t.sweep->sweeping());
        tw.DragTo({1, -4}, 3);
        EXPECT_NEAR(t.sweep->transform()->position().x, 1, 0.01f) << "still under the finger";
        // The release left the tool out, so it is put away here, before the next tool is launched.
        t.sweep->gameObject()->SetActive(false);
        pieces[R1]->SetColor_IsNormal();
    }
    EXPECT_TRUE(tw.playedClips().empty());
    EXPECT_EQ(Changed(), std::vector<bool>(6, false));
}

TEST_F(SweepToolsTest, PausedReleaseAndReleaseDuringTheSweepStartNothing) {
    for (const Tool& t : SweepingTools()) {
        SCOPED_TRACE(t.name);
        Launch(*t.sweep, Over(L2));
        // With time stopped the release must be ignored altogether: the tool stays out and no
        // sweep begins.
        tw.world().SetTimeScale(0);
        tw.Release();
        EXPECT_TRUE(t.sweep->gameObject()->activeSelf());
        EXPECT_FALSE(t.sweep->sweeping());
        tw.world().SetTimeScale(1);

        // The finger was lifted during the pause, so a new press is needed before there is another
        // release to handle.
        tw.Press(Over(L2));
        tw.Step();
        tw.Release();
        ASSERT_TRUE(t.sweep->sweeping());
        tw.StepSeconds(0.3);
        tw.Press(Over(L3));
        tw.Step();
        tw.Release();
        // Three releases were made, but the one in the pause and the one over L3 during the sweep
        // are not counted.
        EXPECT_EQ(t.sweep->releasesHandled(), 1);
        // 0.3 + 0.8 seconds, and the step in between, take the sweep past its full second.
        tw.StepSeconds(0.8);
        EXPECT_TRUE(PutAway(*t.sweep));
    }
    // Each tool worked once on L2 and never on L3: the spray grew it one step, not two.
    EXPECT_EQ(pieces[L2]->DefaultSize, 3);
    // Taken once after all four tools, with no reset between them, so a single stray change to L3
    // would show at index 2.
    EXPECT_EQ(Changed(), (std::vector<bool>{false, true, false, false, false, false}));
}

TEST_F(SweepToolsTest, ToolTakenAwayMidSweepWorksAgainNextTime) {
    for (const Tool& t : SweepingTools()) {
        SCOPED_TRACE(t.name);
        ResetPieces();
        Launch(*t.sweep, Over(L2));
        tw.Release();
        tw.StepSeconds(0.4);
        // Switched off 0.4 seconds into the sweep. The tool has to stop its sound, bring back its
        // probe and forget the piece by itself, because the end of the sweep is not reached.
        t.sweep->gameObject()->SetActive(false);
        EXPECT_FALSE(t.sweep->sweeping());
        EXPECT_TRUE(Probe(*t.sweep)->activeSelf());
        EXPECT_FALSE(t.sweep->gameObject()->GetComponent<engine::AudioSource>()->isPlaying());
        EXPECT_EQ(Changed(), std::vector<bool>(6, false)) << "an interrupted sweep changes nothing";
        // The same tool on the same piece: a sweep state left over from the interruption would
        // keep this release from working.
        UseAt(*t.sweep, Over(L2));
        EXPECT_EQ(Changed(), (std::vector<bool>{false, true, false, false, false, false}));
    }
    EXPECT_EQ(straightener->frontHalf()->sortingLayerName, "Item");
}

TEST_F(SweepToolsTest, DyeSweepsAlongThePieceThenColoursIt) {
    dye->SetColor(5);
    EXPECT_EQ(dye->renderMaunhuom->sprite, dyeSprites[5]);
    Launch(*dye, Over(L2));
    ASSERT_TRUE(pieces[L2]->IsSelect);
    tw.Release();
    EXPECT_FALSE(pieces[L2]->IsSelect) << "the highlight goes at the start";
    EXPECT_EQ(pieces[L2]->gameObject()->GetComponent<engine::SpriteRenderer>()->color, pieces[L2]->Color[2]);
    EXPECT_FALSE(Probe(*dye)->activeSelf());
    EXPECT_FALSE(dye->following());
    auto* source = dye->gameObject()->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(tw.playedClips(), std::vector<std::string>{"dye"});

    tw.StepSeconds(0.5);
    // Entry 1 of the path runs from y = -6 to y = -8, so half a second gives -7. The tool covers
    // 0.04 in a step, so the tolerance of 0.05 allows for being one step off.
    EXPECT_NEAR(dye->transform()->position().y, -7, 0.05f) << "halfway from the start to the end of entry 1";
    EXPECT_FLOAT_EQ(dye->transform()->position().x, 1);
    EXPECT_EQ(pieces[L2]->ColorValue, 2) << "no colour before the full second";
    tw.StepSeconds(0.55);
    // Pieces number their colours in the opposite direction to the bottle: dye 5 of 0 to 14
    // becomes colour 9.
    EXPECT_EQ(pieces[L2]->ColorValue, 14 - 5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(PutAway(*dye));
    EXPECT_TRUE(Probe(*dye)->activeSelf());
    // Following is switched back on at the end of the sweep, though the tool is now inactive, so
    // the next launch finds it ready.
    EXPECT_TRUE(dye->following());
    EXPECT_EQ(dye->colorValue(), 5) << "the bottle keeps its colour";
}

TEST_F(SweepToolsTest, DyeColourWithoutAPictureIsRefused) {
    dye->SetColor(5);
    // There are 15 pictures, numbered 0 to 14, so -1 and 15 are the nearest values outside the
    // range on either side.
    for (int bad : {-1, 15, 1000}) {
        SCOPED_TRACE(bad);
        dye->SetColor(bad);
        EXPECT_EQ(dye->colorValue(), 5);
        EXPECT_EQ(dye->renderMaunhuom->sprite, dyeSprites[5]);
    }
    EXPECT_TRUE(tw.log().Contains("colour 15 has no picture"));
    UseAt(*dye, Over(R2));
    EXPECT_EQ(pieces[R2]->ColorValue, 9) << "dyes with the colour it kept";
}

TEST_F(SweepToolsTest, MutedOrClipLessToolsWorkSilently) {
    tw.world().Get<engine::PlayerPrefs>()->SetInt("IsSound", 1);
    UseAt(*spray, Over(L2));
    // Sound is switched on again, so the straightener's silence below comes from its missing clip
    // and not from the setting.
    tw.world().Get<engine::PlayerPrefs>()->SetInt("IsSound", 0);
    straightener->audioeff = nullptr;
    UseAt(*straightener, Over(L3));
    EXPECT_TRUE(tw.playedClips().empty());
    EXPECT_EQ(pieces[L2]->DefaultSize, 3);
    EXPECT_EQ(pieces[L3]->DefaultType, 3);
}

TEST_F(SweepToolsTest, StraightenerHoldsThePieceBetweenItsHalvesForTheSweep) {
    auto* picture = pieces[L3]->gameObject()->GetComponent<engine::SpriteRenderer>();
    // A layer and order unlike the halves' resting values, so the numbers below can only come from
    // the piece: the front half goes to 7 + 1 = 8 and the back half to 7 - 1 = 6.
    picture->sortingLayerName = "Hair";
    picture->sortingOrder = 7;
    Launch(*straightener, Over(L3));
    tw.Release();
    auto* front = straightener->frontHalf();
    auto* back = straightener->backHalf();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(front->sortingLayerName, "Hair");
    EXPECT_EQ(front->sortingOrder, 8);
    EXPECT_EQ(back->sortingLayerName, "Hair");
    EXPECT_EQ(back->sortingOrder, 6);
    EXPECT_EQ(pieces[L3]->DefaultType, 1);
    tw.StepSeconds(1.05);
    // Both halves return to their resting layer and orders, front 1 and back 0, so the tool is not
    // left sorted among the hair.
    EXPECT_EQ(front->sortingLayerName, "Item");
    EXPECT_EQ(front->sortingOrder, 1);
    EXPECT_EQ(back->sortingLayerName, "Item");
    EXPECT_EQ(back->sortingOrder, 0);
    EXPECT_EQ(pieces[L3]->DefaultType, 3);
    EXPECT_TRUE(PutAway(*straightener));

    // Already straight: the sweep runs all the same.
    UseAt(*straightener, Over(L3));
    EXPECT_EQ(straightener->releasesHandled(), 2);
    EXPECT_EQ(pieces[L3]->DefaultType, 3);
    EXPECT_EQ(tw.playedClips(), (std::vector<std::string>{"iron", "iron"}));
}

TEST_F(SweepToolsTest, CurlerFlagPicksTheCurlLowestFirst) {
    // The lowest flag that is set wins: with flags 2, 3 and 4 together the curl is 5, the one for
    // flag 2. With none set the curler falls back to the curl 2 it was built with.
    struct Case {
        bool f1, f2, f3, f4;
        int style;
    } cases[] = {{true, false, false, false, 1}, {false, true, false, false, 5}, {false, false, true, false, 6},
                 {false, false, false, true, 4}, {false, true, true, true, 5},   {true, true, true, true, 1},
                 {false, false, false, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Starting from 2 makes curl 1 a visible change. In the last row the result is 2 as well,
        // so there only the extra clip shows that the sweep ran.
        pieces[L2]->DefaultType = 2;
        curler->IsDungcu1 = c.f1;
        curler->IsDungcu2 = c.f2;
        curler->IsDungcu3 = c.f3;
        curler->IsDungcu4 = c.f4;
        const size_t heard = tw.playedClips().size();
        UseAt(*curler, Over(L2));
        EXPECT_EQ(pieces[L2]->DefaultType, c.style);
        EXPECT_EQ(tw.playedClips().size(), heard + 1) << "the sweep runs whatever the flags";
        EXPECT_TRUE(PutAway(*curler));
    }
}

TEST_F(SweepToolsTest, CurlOrGrowthThatIsAlreadyThereChangesNothing) {
    struct Case {
        const char* name;
        // Called after the piece is prepared, so the curler's flag is set only when its own row
        // runs.
        std::function<HandSweep*()> tool;
        std::function<void(HairComponent&)> prepare;
    } cases[] = {
        {"curl 5 on curl 5", [&] { curler->IsDungcu2 = true; return curler; }, [](HairComponent& p) { p.DefaultType = 5; }},
        {"grow at length 4", [&] { return spray; }, [](HairComponent& p) { p.DefaultSize = 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HairComponent& piece = *pieces[R2];
        c.prepare(piece);
        piece.SetColor_IsNormal();
        // Read after the preparation and not written as constants, because the second row still
        // has curl 5 from the first.
        const int type = piece.DefaultType, size = piece.DefaultSize, colour = piece.ColorValue;
        HandSweep* tool = c.tool();
        UseAt(*tool, Over(R2));
        EXPECT_EQ(tool->releasesHandled(), 1) << "the sequence still ran";
        EXPECT_EQ(piece.DefaultType, type);
        EXPECT_EQ(piece.DefaultSize, size);
        EXPECT_EQ(piece.ColorValue, colour);
        EXPECT_TRUE(PutAway(*tool));
    }
}

TEST_F(SweepToolsTest, SpraySpraysInPlaceThenTheBoxGrows) {
    auto* animator = spray->gameObject()->GetComponent<engine::Animator>();
    Launch(*spray, Over(R3));
    tw.Release();
    // Compared exactly half a second later. The other tools would be somewhere along their path by
    // then.
    const engine::Vector3 at = spray->transform()->position();
    EXPECT_EQ(animator->GetInteger("state"), 1);
    EXPECT_EQ(tw.playedClips(), std::vector<std::string>{"spray"});
    tw.StepSeconds(0.5);
    EXPECT_EQ(spray->transform()->position(), at) << "the spray does not sweep";
    EXPECT_EQ(pieces[R3]->DefaultSize, 2);
    tw.StepSeconds(0.55);
    EXPECT_EQ(animator->GetInteger("state"), 0);
    EXPECT_EQ(pieces[R3]->DefaultSize, 3);
    // The arguments are style 1, piece number 6 and length 3; pieces are numbered from 1, so R3 at
    // index 5 is number 6.
    EXPECT_EQ(game::SpriteName(pieces[R3]), HairSpritePath(1, 6, 3)) << "the picture follows the length";
    EXPECT_FALSE(spray->gameObject()->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(PutAway(*spray));
}

TEST_F(SweepToolsTest, ToolWithoutHalvesOrPathsStillStylesAndSaysWhy) {
    // Adds a second curler to the world and points the fixture's curler at it, so the usual
    // helpers work on the bare one. It has no sweep paths, and its first two children, the halves,
    // are removed.
    tw.Build([&](engine::World& w) {
        content::SceneBuilder b(w);
        curler = Curler(b, "Bare", 4, false);
        engine::Transform* t = curler->transform();
        // Both children are looked up before the first is destroyed, so removing one can't shift
        // the index of the other.
        for (engine::GameObject* half : {t->GetChild(0)->gameObject(), t->GetChild(1)->gameObject()}) w.Destroy(half);
    });
    tw.Step();
    curler->IsDungcu4 = true;
    UseAt(*curler, Over(L2));
    EXPECT_EQ(pieces[L2]->DefaultType, 4);
    EXPECT_TRUE(tw.log().Contains("'Bare' needs two pictured halves"));
    // Entry 1 is L2's place in the tool's list. The missing path and the missing halves are each
    // logged, but neither stops the curl.
    EXPECT_TRUE(tw.log().Contains("'Bare' has no sweep path for hair entry 1"));
}

}  // namespace
}  // namespace salon::testing::handtools
