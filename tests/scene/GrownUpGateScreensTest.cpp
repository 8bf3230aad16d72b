/*
 * Runs one scenario over a table of screens, each row giving a scene, the taps that bring up the
 * check and a count of the guarded action. The fixture fills the remote settings, the saved
 * preferences and a photo folder before any scene loads. The test then opens the check, presses at
 * the place of each pressable thing outside its panel, closes it, opens it again and types a
 * wrong, a too early and a right answer. The steps share one world, so the count must stay 0
 * throughout and become 1 only at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/prefabs/GrownUpCheck.hpp"
#include "content/scenes/AlbumScene.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/album/PhotoAlbum.hpp"
#include "game/flow/TermOfUse.hpp"
#include "game/gate/GrownUpCheck.hpp"
#include "game/gate/GrownUpCheckKey.hpp"
#include "game/online/catalogue/AdsItem.hpp"
#include "game/online/catalogue/LoadData.hpp"
#include "game/online/catalogue/MoreGameIntroManager.hpp"
#include "game/online/catalogue/MoreGameManager.hpp"
#include "game/online/catalogue/MoreItem.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/input/Modal.hpp"
#include "platform/input/PointerPicker.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/Png.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UIRect.hpp"
#include "tests/catalogue/FakeRemoteConfig.hpp"
#include "tests/support/GrownUpAnswer.hpp"
#include "tests/support/TestWorld.hpp"

// Every screen with the grown-up check, through the pointer only: while it asks, each pressable
// thing on the screen is under its dim panel and does nothing; only its keys answer.
namespace salon::testing::scene {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Three games, so that a list holds games besides the one tapped. No icon can be fetched.
const char* const kGames =
    R"({"moreDatas":[{"name":"Ant","uri":"http://127.0.0.1:1/a.png","uriLink":"http://games.example/ant"},)"
    R"({"name":"Bee","uri":"http://127.0.0.1:1/b.png","uriLink":"http://games.example/bee"},)"
    R"({"name":"Cat","uri":"http://127.0.0.1:1/c.png","uriLink":"http://games.example/cat"}]})";

// Climbs from the object through its parents, so the root itself counts as inside. A null object
// gives false, which makes a press that nobody owns fail the test.
bool WithinTree(const GameObject* o, const GameObject* root) {
    for (const engine::Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// Where a finger lands on an object: its UI rectangle's middle, or its own place.
engine::Vector2 FingerAt(const GameObject* o) {
    engine::Vector3 local{};
    if (const auto* rect = o->GetComponent<engine::UIRect>()) {
        // With corners (-1, 0) and (3, 2) the middle is (1, 1), not the rectangle's own origin, so
        // pressing the bare position could miss an off-centre rectangle. TransformPoint below then
        // turns it into a world position.
        const engine::Vector2 mid = (rect->localMin() + rect->localMax()) * 0.5f;
        local = {mid.x, mid.y, 0};
    }
    const engine::Vector3 p = o->transform()->TransformPoint(local);
    return {p.x, p.y};
}

// Keeps a reference to the test world, not a copy, so it must not outlive it. The taps by object
// and by name both end in the tap at a point.
struct Screen {
    TestWorld& tw;
    fs::path photos;  // the album's folder
    engine::World& w() { return tw.world(); }
    void Tap(engine::Vector2 at) {
        tw.Press(at);
        tw.Release();
        // Gives the world a frame to act on the tap before the caller looks at the result.
        tw.Step();
    }
    void Tap(const GameObject* o) { Tap(FingerAt(o)); }
    void Tap(const char* name) {
        GameObject* o = w().Find(name);
        // A fatal assertion leaves only this function; the caller runs on. That is why the test
        // asks HasFatalFailure after each opening.
        ASSERT_NE(o, nullptr) << name;
        Tap(o);
    }
    int Opened(const std::string& address) { return tw.recorder().Count(Recorder::Kind::Log, "would open " + address); }
};

// The functions receive the screen as an argument, so the table can exist before any world does.
// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct GateCase {
    const char* name;
    std::string scene;
    // Taps what asks the check (first whatever leads to it).
    std::function<void(Screen&)> open;
    // How many times the guarded action has happened.
    std::function<int(Screen&)> done;
};

// Gives 1 or 0 so that a scene change can stand where other rows count log entries.
int SceneIs(Screen& s, std::string_view scene) { return s.w().scenes().activeName() == scene ? 1 : 0; }

const std::vector<GateCase>& Cases() {
    static const std::vector<GateCase> cases = {
        {"TermsPageLink", std::string(content::kTermsScene), [](Screen& s) { s.Tap("BtTermsLink"); },
         [](Screen& s) { return s.Opened(TermOfUse::kTermsAddress); }},
        {"HomeParentsCorner", std::string(content::kHomeScene), [](Screen& s) { s.Tap("BtParents"); },
         [](Screen& s) { return SceneIs(s, content::kParentsCornerScene); }},
        {"HomeStripIcon", std::string(content::kHomeScene),
         [](Screen& s) {
             auto* strip = s.w().FindObjectOfType<MoreGameIntroManager>();
             ASSERT_TRUE(strip && strip->adsItems_().size() == 3u) << "the strip shows the three games";
             // Index 1 is Bee, with a neighbour on each side; the row's count looks for Bee's own
             // address.
             s.Tap(strip->adsItems_()[1]->gameObject());
         },
         [](Screen& s) { return s.Opened("http://games.example/bee"); }},
        {"HomeMoreGamesPanel", std::string(content::kHomeScene),
         [](Screen& s) {
             // The panel stays open under the check: the second time the row is there already.
             auto* panel = s.w().FindObjectOfType<MoreGameManager>();
             ASSERT_NE(panel, nullptr);
             if (!panel->morePanel->activeSelf()) s.Tap("BtMoreGame");
             ASSERT_TRUE(panel->morePanel->activeSelf()) << "the button opens the panel";
             ASSERT_EQ(panel->moreItems_().size(), 3u);
             s.Tap(panel->moreItems_()[2]->gameObject());
         },
         [](Screen& s) { return s.Opened("http://games.example/cat"); }},
        {"AlbumBin", std::string(content::kAlbumScene), [](Screen& s) { s.Tap("BtDelete"); },
         [](Screen& s) {
             auto* album = s.w().FindObjectOfType<PhotoAlbum>();
             // The album starts with two photos: two left gives 0, one left gives 1. Without an
             // album the result is -1, which matches neither value the test expects.
             return album ? 2 - static_cast<int>(album->count()) : -1;
         }},
        {"ParentsCornerCatalogue", std::string(content::kParentsCornerScene),
         [](Screen& s) {
             auto* list = s.w().FindObjectOfType<LoadData>();
             ASSERT_TRUE(list && list->moreItems_().size() == 3u) << "the page lists the three games kept";
             s.Tap(list->moreItems_()[0]->gameObject());
         },
         [](Screen& s) { return s.Opened("http://games.example/ant"); }},
    };
    return cases;
}

class GrownUpGateScreens : public ::testing::TestWithParam<GateCase> {
protected:
    TestWorld tw;
    // Must come after the world it refers to, since members are built in order of declaration. The
    // process number keeps test processes running side by side out of each other's folders.
    Screen s{tw, fs::temp_directory_path() / ("salon-gate-screens-" + std::to_string(::getpid()))};
    std::shared_ptr<catalogue::FakeRemoteConfig> remote = std::make_shared<catalogue::FakeRemoteConfig>();

    void SetUp() override {
        engine::World& w = tw.world();
        // The title reads its games from the remote settings, the parents' page from what was kept.
        remote->values["more_game_list"] = kGames;
        // Provided before the test body loads the scene, so the list is there when the scene is
        // built.
        w.Provide<engine::RemoteConfig>(remote);
        w.Get<engine::PlayerPrefs>()->SetString(std::string(kMoveGameCache), kGames);
        // Clears what a run that ended early may have left under the same process number; a stray
        // photo would upset the count of two.
        fs::remove_all(s.photos);
        fs::create_directories(s.photos);
        for (const char* name : {"salon-20261224-080000-1.png", "salon-20261224-081000-1.png"})
            ASSERT_TRUE(engine::SavePngFile(engine::Texture2D(8, 12, engine::Color::White()), s.photos / name));
        // The album is registered here with a builder bound to the test's folder, so loading it by
        // name shows these two photos. The folder is captured by value because the builder runs
        // later.
        w.scenes().Register(std::string(content::kAlbumScene),
                            [folder = s.photos](engine::World& world) { content::BuildAlbumScene(world, folder); });
    }
    void TearDown() override { fs::remove_all(s.photos); }

    // The one check the screen asks.
    GrownUpCheck* Asking() {
        // Null means that nothing asks, which callers rely on after a tap. The loop goes on after
        // a find so that a second asking check is reported.
        GrownUpCheck* found = nullptr;
        for (GrownUpCheck* c : tw.world().FindObjectsOfType<GrownUpCheck>())
            if (c->IsAsking()) {
                EXPECT_EQ(found, nullptr) << "two checks ask at once";
                found = c;
            }
        return found;
    }
    // What a finger can press on the screen, the check aside.
    std::vector<GameObject*> Pressables(const GameObject* panel) {
        // An object with both a collider and a button would otherwise be pressed twice. The set
        // sorts by pointer, so the order of presses can differ between runs and no press may
        // depend on an earlier one.
        std::set<GameObject*> out;
        engine::World& w = tw.world();
        for (auto* c : w.FindObjectsOfType<engine::Collider2D>()) out.insert(c->gameObject());
        for (auto* c : w.FindObjectsOfType<engine::Button>()) out.insert(c->gameObject());
        for (auto* c : w.FindObjectsOfType<engine::ScrollRect>()) out.insert(c->gameObject());
        std::vector<GameObject*> v;
        for (GameObject* o : out)
            if (!WithinTree(o, panel)) v.push_back(o);
        return v;
    }
    std::set<const GameObject*> OpenModals() {
        std::set<const GameObject*> out;
        for (auto* m : tw.world().FindObjectsOfType<engine::Modal>()) out.insert(m->gameObject());
        return out;
    }
    // The nothing-happened part of the screen: the scene, no address opened, the same panels open.
    void ExpectUntouched(const GateCase& c, const std::set<const GameObject*>& modals) {
        EXPECT_EQ(tw.world().scenes().activeName(), c.scene);
        // Looks for any address, not just the row's own, so opening a neighbouring game fails too.
        EXPECT_EQ(tw.recorder().Only(Recorder::Kind::Log, "would open").size(), 0u) << "no address was opened";
        EXPECT_EQ(c.done(s), 0);
        EXPECT_EQ(OpenModals(), modals) << "no panel opened or closed";
    }
    // Where each scrolling list's content lies.
    std::vector<engine::Vector3> Scrolled() {
        // Lists without content are skipped. The two snapshots are compared element by element and
        // exactly, so even a tiny scroll shows.
        std::vector<engine::Vector3> out;
        for (auto* list : tw.world().FindObjectsOfType<engine::ScrollRect>())
            if (const engine::Transform* t = list->content.Get()) out.push_back(t->localPosition());
        return out;
    }
    // No confirming key is tapped: the test expects the verdict as soon as the last digit is in.
    void Type(GrownUpCheck& check, bool right) {
        for (int d : GrownUpDigits(check, right)) s.Tap(content::GrownUpKeyName(d).c_str());
    }
};

TEST_P(GrownUpGateScreens, WhileItAsksOnlyItsKeysAnswer) {
    const GateCase& c = GetParam();
    engine::World& w = tw.world();
    ASSERT_TRUE(tw.runtime().LoadScene(c.scene));
    tw.StepSeconds(0.5);
    ASSERT_EQ(w.scenes().activeName(), c.scene);
    auto* picker = w.Get<engine::PointerPicker>();

    c.open(s);
    // Stops here if an assertion inside the row's opening function failed, since that only left
    // the function itself.
    if (::testing::Test::HasFatalFailure()) return;
    GrownUpCheck* check = Asking();
    ASSERT_NE(check, nullptr) << "the tap asks the grown-up first";
    GameObject* panel = check->panel.Get();
    // Taken with the check already up, so whatever the opening tap brought out belongs to the
    // expected state.
    const std::set<const GameObject*> modals = OpenModals();
    const int question = check->Answer_();
    const std::vector<engine::Vector3> scrolled = Scrolled();
    GameObject* close = w.Find("GrownUpClose");
    ASSERT_TRUE(close && WithinTree(close, panel));

    const std::vector<GameObject*> others = Pressables(panel);
    // With an empty list the loop below would pass without pressing anything.
    ASSERT_FALSE(others.empty());
    for (GameObject* o : others) {
        SCOPED_TRACE(o->name);
        const engine::Vector2 at = FingerAt(o);
        tw.Press(at);
        GameObject* owner = picker->pressOwner();
        EXPECT_TRUE(WithinTree(owner, panel)) << "the press went to '" << (owner ? owner->name : "nobody") << "'";
        if (owner == close) {
            // Lying under the close key, it would close the check: a key's own doing.
            tw.DragTo(at + engine::Vector2{0, -3}, 3);
        }
        tw.Release();
        // The drag goes sideways and upwards at once, so a list that scrolls along either axis
        // would move. It is skipped where it would start on the close key.
        tw.Step(2);
        // And a finger dragged along a scrolling list.
        if (o->GetComponent<engine::ScrollRect>() && picker->OwnerAt(at) != close) {
            tw.Press(at);
            tw.DragBy({-25, 25}, 6);
            tw.Release();
            tw.Step(2);
        }
        // Digits left over from several presses could add up to a full answer, which would be
        // judged and rest the keys.
        s.Tap("GrownUpClear");  // a digit key lying over it is taken back
        ASSERT_TRUE(check->IsAsking());
    }
    // Leaves time for a delayed effect, such as a scene change, to show before the screen is
    // compared.
    tw.StepSeconds(0.5);
    ExpectUntouched(c, modals);
    ASSERT_TRUE(check->IsAsking());
    EXPECT_EQ(check->Answer_(), question) << "nothing asked the check anew";
    EXPECT_EQ(check->TypedCount_(), 0);
    EXPECT_EQ(Scrolled(), scrolled) << "no list scrolled";

    s.Tap(close);
    EXPECT_FALSE(check->IsAsking());
    tw.StepSeconds(0.5);
    EXPECT_EQ(c.done(s), 0) << "closing lets nothing through";
    EXPECT_EQ(w.scenes().activeName(), c.scene);
    EXPECT_EQ(tw.recorder().Only(Recorder::Kind::Log, "would open").size(), 0u);

    c.open(s);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(Asking(), check) << "the same tap asks again";
    Type(*check, false);
    EXPECT_TRUE(check->Resting_()) << "the wrong answer was typed on the keys and judged";
    EXPECT_TRUE(check->IsAsking());
    EXPECT_EQ(c.done(s), 0);
    Type(*check, true);  // the keys rest: the right answer now counts for nothing
    EXPECT_EQ(c.done(s), 0);
    // Long enough for the rest after the wrong answer to end, as the two assertions below confirm;
    // digits typed sooner would be lost.
    tw.StepSeconds(2.5);
    ASSERT_TRUE(check->IsAsking());
    ASSERT_FALSE(check->Resting_());

    Type(*check, true);
    tw.StepSeconds(0.5);
    // The count was 0 after the closing, the wrong answer and the early right one, so exactly 1
    // belongs to this answer alone.
    EXPECT_EQ(c.done(s), 1) << "the right answer lets it through, once";
}

INSTANTIATE_TEST_SUITE_P(Screens, GrownUpGateScreens, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GateCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace salon::testing::scene
