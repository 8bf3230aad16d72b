/*
 * Follows the ways from scene to scene: by taps, by handler messages, and by the relay behind the
 * loading screen. A button names its target in the static Loading::LevelLoad and opens the loading
 * screen; ThroughLoading then steps until the relay has gone on to that target. The static and the
 * target look's flag outlive a world, so the fixture clears them before and after each test. What
 * happened is read from the active scene, the preferences and the log, where a link that would
 * leave the game shows up as a "would open" line.
 */
#include <cmath>
#include <memory>
#include <string>

#include "app/InputScript.hpp"
#include "content/SceneList.hpp"
#include "game/flow/btback.hpp"
#include "game/flow/btclose.hpp"
#include "game/flow/ButtonControl.hpp"
#include "game/flow/Loading.hpp"
#include "game/flow/LoadPlayScreen.hpp"
#include "game/flow/TermOfUse.hpp"
#include "game/gate/GrownUpCheck.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/backend/sdl/SdlTextRasterizer.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Text.hpp"
#include "tests/flow/FlowFixture.hpp"
#include "tests/support/GrownUpAnswer.hpp"

namespace salon::testing::flow {
namespace {

class SceneFlow : public FlowFixture {
protected:
    engine::PlayerPrefs& prefs() { return *w.Get<engine::PlayerPrefs>(); }
    // The loading screen's ring turns, on until the scene behind it is ready, then the relay goes
    // on 0.02 s later.
    void ThroughLoading() {
        // Without this check a move that never began would slip through, because the loop below
        // ends at once on any other scene.
        ASSERT_EQ(w.scenes().activeName(), content::kLoadingScene);
        tw.StepSeconds(1.0);
        // The bound ends the wait when the relay never goes on: 2000 frames of 0.05 s are 100 s of
        // stepped time. The caller checks where it arrived.
        for (int i = 0; i < 2000 && w.scenes().activeName() == content::kLoadingScene; ++i) tw.Step();
        tw.Step(2);
    }
    // Asks the log, so it finds a scene loaded at any time in the test, even one that is no longer
    // open.
    bool Visited(std::string_view scene) { return tw.log().Contains("scene '" + std::string(scene) + "' loaded"); }
    // For use after a tap on something that leads out of the game: the check must be there and
    // asking before the answer is typed, and the step lets the answer take effect.
    void AnswerTheGate(GrownUpCheck* gate) {
        ASSERT_NE(gate, nullptr);
        ASSERT_TRUE(gate->IsAsking()) << "nothing leaves the game without the grown-up check";
        TypeGrownUpAnswer(*gate);
        tw.Step();
    }
};

TEST_F(SceneFlow, TheProgramOpensOnTheTermsWhoseTickLeadsThroughStartUpToTheTitle) {
    Open(content::StartScene());
    EXPECT_EQ(w.scenes().activeName(), content::kTermsScene);
    Tap("BtOK");
    tw.Step(2);
    EXPECT_EQ(w.scenes().activeName(), content::kHomeLoadingScene);
    // Start-up goes on to the title by itself; nothing is tapped here.
    tw.StepSeconds(1.2);
    tw.Step(2);
    EXPECT_EQ(w.scenes().activeName(), content::kHomeScene);

    Tap("BtPlay");
    tw.Step(2);
    ThroughLoading();
    EXPECT_TRUE(Visited(content::kSelectLevelScene)) << "the title's play button leads to the level list";
    EXPECT_EQ(Loading::LevelLoad, std::string(content::kSelectLevelScene));
}

// The terms come once: the tick keeps their acceptance, and from then on the program opens on
// start-up. (A real second start, reading the kept file, is the flow.TermsOnce test.)
TEST_F(SceneFlow, AcceptedTermsAreNotAskedAgain) {
    EXPECT_EQ(content::OpeningScene(&prefs()), content::kTermsScene) << "a first start asks";
    EXPECT_EQ(content::OpeningScene(nullptr), content::kTermsScene) << "with no preferences, too";
    Open(content::OpeningScene(&prefs()));
    // Seeing the terms is not accepting them: the flag is still off until the tick is tapped.
    EXPECT_FALSE(TermOfUse::Accepted(prefs()));
    Tap("BtOK");
    tw.Step(2);
    EXPECT_EQ(w.scenes().activeName(), content::kHomeLoadingScene);
    EXPECT_TRUE(TermOfUse::Accepted(prefs()));
    EXPECT_EQ(content::OpeningScene(&prefs()), content::kHomeLoadingScene);
}

// A summary in words a grown-up reads, every line whole on the paper, inside the screen.
TEST_F(SceneFlow, TheTermsScreenSaysInWordsWhatTheGameKeepsAndWhereTheTermsAre) {
    // Provided before the scene opens, so that its texts are drawn in a real font and have a
    // picture to measure.
    w.Provide<engine::ITextRasterizer>(std::make_shared<engine::SdlTextRasterizer>());
    Open(content::kTermsScene);
    const engine::GameObject* paper = w.Find("TermsPaper");
    ASSERT_NE(paper, nullptr);
    const auto* sheet = paper->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(sheet && sheet->sprite);
    const engine::Vector3 at = paper->transform()->position();
    // Half the paper's size, to be set against distances from its middle. The sums below take each
    // line as centred on its own position.
    const engine::Vector2 half = sheet->sprite->size() * 0.5f;

    std::string said;
    const auto lines = w.FindObjectsOfType<engine::Text>();
    ASSERT_FALSE(lines.empty());
    for (const engine::Text* line : lines) {
        SCOPED_TRACE(line->text);
        const engine::Texture2D* picture = line->Picture();
        ASSERT_NE(picture, nullptr) << "drawn in the font";
        // Pixels to world units, then halved: a picture 400 pixels wide at 100 pixels per unit
        // reaches 2 units to each side.
        const float w2 = static_cast<float>(picture->width()) / line->pixelsPerUnit / 2;
        const float h2 = static_cast<float>(picture->height()) / line->pixelsPerUnit / 2;
        const engine::Vector3 p = line->transform()->position();
        // The distance between the middles plus the half width is the reach on the farther side,
        // so one check covers left and right. Top and bottom take one check each.
        EXPECT_LE(std::fabs(p.x - at.x) + w2, half.x - 0.1f) << "on the paper, clear of its edge";
        EXPECT_LE(p.y + h2, at.y + half.y);
        EXPECT_GE(p.y - h2, at.y - half.y);
        // Measured from the world's middle, x = 0, and not from the paper, which might itself
        // stand off centre.
        EXPECT_LE(std::fabs(p.x) + w2, 3.6f) << "inside the screen";
        EXPECT_GE(line->fontSize, 24) << "big enough to read on a phone";
        // The space keeps the last word of one line apart from the first of the next.
        said += line->text + " ";
    }
    for (const char* words : {"progress", "photos", "device", "grown-up check", "full terms"})
        EXPECT_NE(said.find(words), std::string::npos) << words;
}

TEST_F(SceneFlow, TheTermsLinkAndTheStorePageLeaveOnlyPastTheGrownUpCheck) {
    Open(content::kTermsScene);
    Tap("BtTermsLink");
    // Has to be asked before the answer: the log keeps its lines, so afterwards it could not show
    // that the tap alone opened nothing.
    EXPECT_FALSE(tw.log().Contains("would open"));
    AnswerTheGate(w.FindObjectOfType<GrownUpCheck>());
    EXPECT_TRUE(tw.log().Contains("would open https://"));
    EXPECT_EQ(w.scenes().activeName(), content::kTermsScene);

    // The title's more-games button opens the list of games; the built-in one is the store page.
    Open(content::kHomeLoadingScene);
    tw.StepSeconds(1.2);
    tw.Step(2);
    ASSERT_EQ(w.scenes().activeName(), content::kHomeScene);
    Tap("BtMoreGame");
    tw.Step();
    Tap("MoreItem0");
    AnswerTheGate(w.FindObjectOfType<GrownUpCheck>());
    // The https line from the terms is still in the log, so this looks for the store's own scheme.
    EXPECT_TRUE(tw.log().Contains("would open market://"));
    EXPECT_EQ(w.scenes().activeName(), content::kHomeScene);
}

// The numbered start handlers keep their keys and go through the loading screen to the target
// named last: nothing of theirs picks a level.
TEST_F(SceneFlow, NumberedStartsWriteTheirKeysAndGoOnToTheTargetNamedLast) {
    // A start handler's number and the unlock keys it must have written.
    struct Case {
        int number;
        std::vector<int> unlocked;
    };
    // Number 10 is the odd one: it writes key 10 and key 11, while 1 and 9 write just their own.
    for (const Case& c : {Case{1, {1}}, Case{9, {9}}, Case{10, {10, 11}}}) {
        SCOPED_TRACE(c.number);
        Open(content::kHomeScene);
        // Named before the handler runs and left alone by it, so each round ends in ModeFree
        // whatever its number.
        Loading::LevelLoad = "ModeFree";
        Send("ButtonControl", "PlayGame" + std::to_string(c.number));
        for (int n : c.unlocked) EXPECT_EQ(prefs().GetInt(NumberedUnlockKey(n), 0), 1) << n;
        EXPECT_EQ(prefs().GetInt(std::string(kScene), 0), c.number);
        ThroughLoading();
        EXPECT_EQ(w.scenes().activeName(), "ModeFree");
    }
    // After all three rounds key 2 is still missing: start 1 does not unlock the level after it.
    EXPECT_FALSE(prefs().HasKey(NumberedUnlockKey(2)));
}

TEST_F(SceneFlow, TheLoadingScreenWithNoTargetGoesToTheTitleAndSaysSo) {
    // The fixture has cleared LevelLoad, so the relay finds no target and falls back on the title.
    Open(content::kLoadingScene);
    ThroughLoading();
    EXPECT_EQ(w.scenes().activeName(), content::kHomeScene);
    EXPECT_TRUE(tw.log().Contains("no scene was named"));
}

TEST_F(SceneFlow, TheRelayWaitsItsDelayAndIsLostWithItsObject) {
    w.scenes().Build([](engine::World& world) { world.CreateGameObject("Relay")->AddComponent<Loading>(); });
    Loading::LevelLoad = std::string(content::kHomeScene);
    Loading* relay = w.FindObjectOfType<Loading>();
    relay->PrepareNext();
    // PrepareNext only starts the wait; the scene is still the old one when it returns. The next
    // step of 0.05 s is longer than the 0.02 s delay, so one is enough.
    EXPECT_NE(w.scenes().activeName(), content::kHomeScene);
    tw.Step();
    EXPECT_EQ(w.scenes().activeName(), content::kHomeScene) << "0.02 s later";

    w.scenes().Build([](engine::World& world) { world.CreateGameObject("Relay")->AddComponent<Loading>(); });
    const std::string before = w.scenes().activeName();
    w.FindObjectOfType<Loading>()->PrepareNext();
    // Destroyed inside the delay. LevelLoad still names the title, so a wait that outlived its
    // object would go there during the three steps, 0.15 s in all.
    w.Destroy(w.Find("Relay"));
    tw.Step(3);
    EXPECT_EQ(w.scenes().activeName(), before);
}

TEST_F(SceneFlow, LevelButtonAndBackButtonNameTheirTargetAndBackClosesTheTargetLook) {
    w.scenes().Build([](engine::World& world) {
        world.CreateGameObject("Door")->AddComponent<LoadPlayScreen>()->NameLevel = "NV_Davang2";
        world.CreateGameObject("Back")->AddComponent<btback>();
    });
    Send("Door", "Load");
    EXPECT_EQ(Loading::LevelLoad, "NV_Davang2");
    ThroughLoading();
    EXPECT_EQ(w.scenes().activeName(), "NV_Davang2");

    // The first scene went when the level loaded, so the back button needs a new one.
    w.scenes().Build([](engine::World& world) { world.CreateGameObject("Back")->AddComponent<btback>(); });
    Target::IsShow = true;
    Send("Back", "BackToSelect");
    EXPECT_FALSE(Target::IsShow);
    EXPECT_EQ(Loading::LevelLoad, std::string(content::kSelectLevelScene));
    // Only the first half of the way is checked here: the loading screen is open and the list is
    // named as its target.
    EXPECT_EQ(w.scenes().activeName(), content::kLoadingScene);
}

TEST_F(SceneFlow, CloseHidesItsGroupAndWithoutOneSaysSo) {
    w.scenes().Build([](engine::World& world) {
        engine::GameObject* group = world.CreateGameObject("Group");
        // The button is a child of the group it closes, so it disappears together with it.
        world.CreateGameObject("Close", group->transform())->AddComponent<btclose>()->Gr = group;
        world.CreateGameObject("Loose")->AddComponent<btclose>();
    });
    // Taken before the close, so the hidden group can be read without searching for it again.
    engine::GameObject* group = w.Find("Group");
    Send("Close", "Close");
    EXPECT_FALSE(group->activeSelf());
    Send("Loose", "Close");
    EXPECT_TRUE(tw.log().Contains("close button 'Loose' has no group"));
}

// The build holds no "Play1".."Play10": a replay stays where it is and names the missing scene.
TEST_F(SceneFlow, ReplayOfAPlaySceneTheBuildDoesNotHoldStaysAndSaysSo) {
    Open(content::kHomeScene);
    Send("ButtonControl", "ReplayGame3");
    EXPECT_EQ(w.scenes().activeName(), content::kHomeScene);
    EXPECT_TRUE(tw.log().Contains("scene 'Play3' is not in the build"));
}

// A scripted run reaches the pause dialog the way a player does: by the back key.
TEST(ScriptedBack, GoesDownOnceInTheFrameThatReachesIt) {
    auto script = InputScript::Parse("0.10 back\n", "back.input", 1200);
    ASSERT_TRUE(script.has_value());
    std::vector<engine::PointerSample> samples;
    std::vector<std::string> shots;
    // 0.05 s falls short of the script's 0.10 s, so there is no press yet; the second call goes
    // past it.
    script->Advance(0.05, samples, shots);
    EXPECT_FALSE(script->TakeBack());
    script->Advance(0.15, samples, shots);
    EXPECT_TRUE(script->TakeBack());
    // Taking the press uses it up, so one script line cannot open the dialog and close it again a
    // frame later.
    EXPECT_FALSE(script->TakeBack()) << "one press, not one per frame";
    // The back key is no touch and leaves no pointer samples.
    EXPECT_TRUE(samples.empty());
}

// Every level has the pause dialog on its camera.
TEST_F(SceneFlow, TheBackKeyPausesALevel) {
    Open(content::kSalonScene);
    Back();
    ASSERT_NE(w.Find("DialogQuit"), nullptr);
    EXPECT_TRUE(w.time().paused());
    Back();
    EXPECT_FALSE(w.time().paused());
}

}  // namespace
}  // namespace salon::testing::flow
