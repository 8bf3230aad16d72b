/*
 * Drives scene loading through a real World and checks what gets destroyed, what survives and in
 * which order. The fixture registers three scene builders, and probes made by those builders write
 * their lifecycle events to a shared log that the tests compare. A load request leaves the active
 * scene alone while a frame is running, and the switch happens near the end of the world's step,
 * so tests request a load, step once and then look. Requests that cannot be met, and objects that
 * outlive their scene, are covered as well.
 */
#include "tests/core/CoreFixture.hpp"

#include "platform/core/Log.hpp"

namespace salon::testing::core {
namespace {

using engine::GameObject;
using engine::Phase;
using engine::Ref;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes the active scene's name in the phases around the end of the frame.
class SceneWatcher : public engine::WorldSystem {
public:
    Recorder seen;
    void OnPhase(Phase p, World& w) override {
        // Recording in both phases brackets the switch: a load carried out between them shows up
        // as two different names from a single step.
        if (p == Phase::Render || p == Phase::EndOfFrame) seen.Call(w.scenes().activeName());
    }
};

// Three scenes in build order: Menu (an object with a child), Level, Shop; Menu loaded.
class Scenes : public CoreTest {
protected:
    // Loading outside a frame takes effect at once. The step afterwards gets the probes past their
    // start and first update, and the clear drops those lines, so each test's log begins with a
    // Menu that is already running.
    void SetUp() override {
        world.scenes().Register("Menu", [this](World&) {
            Probe* m = Make("MenuThing");
            Make("MenuChild", m->transform());
        });
        world.scenes().Register("Level", [this](World&) { Make("LevelThing"); });
        world.scenes().Register("Shop", [this](World&) { Make("ShopThing"); });
        ASSERT_TRUE(world.scenes().LoadNow("Menu"));
        world.Step(0.1);
        rec.Clear();
    }
};

TEST_F(Scenes, AreKeptInBuildOrder) {
    EXPECT_EQ(world.scenes().count(), 3);
    ASSERT_NE(world.scenes().NameAt(2), nullptr);
    EXPECT_EQ(*world.scenes().NameAt(0), "Menu");
    EXPECT_EQ(*world.scenes().NameAt(1), "Level");
    EXPECT_EQ(*world.scenes().NameAt(2), "Shop");
    // Indexes outside 0 to 2 give null on either side, so callers can probe without checking the
    // count first.
    EXPECT_EQ(world.scenes().NameAt(3), nullptr);
    EXPECT_EQ(world.scenes().NameAt(-1), nullptr);
    EXPECT_TRUE(world.scenes().Has("Shop"));
    // Names are compared with case.
    EXPECT_FALSE(world.scenes().Has("shop"));
    EXPECT_EQ(world.scenes().activeName(), "Menu");
    EXPECT_EQ(world.scenes().activeIndex(), 0);

    // The replacement keeps index 1, which is why loading by that index below must run the new
    // builder.
    world.scenes().Register("Level", [this](World&) { Make("OtherLevelThing"); });
    EXPECT_EQ(world.scenes().count(), 3) << "registering a name again replaces its builder in place";
    world.scenes().Load(1);
    world.Step(0.1);
    EXPECT_NE(world.Find("OtherLevelThing"), nullptr);
}

TEST_F(Scenes, LoadByNameAtTheEndOfTheFrameDestroyingTheOldScene) {
    SceneWatcher watcher;
    world.AddSystem(&watcher);
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // raw pointer would dangle.
    Ref<GameObject> menuChild(world.Find("MenuChild"));

    world.scenes().Load("Level");
    // The request alone changes nothing; Menu stays active until the step.
    EXPECT_EQ(world.scenes().activeName(), "Menu");
    world.Step(0.1);
    EXPECT_THAT(watcher.seen.Of(Recorder::Kind::Call), ElementsAre("Menu", "Level"));
    // The old scene finishes its updates first. Then both objects are disabled before either is
    // destroyed, parent ahead of child, and the new scene wakes after that. LevelThing gets no
    // Start here because its frame is already over.
    EXPECT_THAT(log, ElementsAre("MenuThing.Update", "MenuChild.Update", "MenuThing.OnDisable",
                                 "MenuChild.OnDisable", "MenuThing.OnDestroy", "MenuChild.OnDestroy",
                                 "LevelThing.Awake", "LevelThing.OnEnable"));
    EXPECT_FALSE(menuChild);
    EXPECT_EQ(world.Find("MenuThing"), nullptr);
    EXPECT_EQ(world.scenes().activeName(), "Level");
    EXPECT_EQ(world.scenes().activeIndex(), 1);
    ASSERT_EQ(world.objects().size(), 1u);

    rec.Clear();
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("LevelThing.Start", "LevelThing.Update"));
}

TEST_F(Scenes, LoadAtOnceAskedDuringAFrameWaitsForTheFrameToEnd) {
    auto* menu = world.Find("MenuThing")->GetComponent<Probe>();
    menu->on = [this](Probe& r, std::string_view event) {
        // The probe reports its other events here too, including the OnDisable and OnDestroy that
        // the load causes, so without this filter the load would be requested again during
        // teardown.
        if (event != "Update") return;
        // True here means the request was accepted, not that Shop is already loaded: the check
        // below still finds the calling object alive.
        EXPECT_TRUE(world.scenes().LoadNow("Shop"));
        EXPECT_EQ(r.gameObject()->name, "MenuThing") << "still alive inside its own callback";
    };
    world.Step(0.1);
    EXPECT_EQ(world.scenes().activeName(), "Shop");
    EXPECT_NE(world.Find("ShopThing"), nullptr);
}

TEST_F(Scenes, LoadByIndex) {
    world.scenes().Load(2);
    world.Step(0.1);
    EXPECT_EQ(world.scenes().activeName(), "Shop");
    EXPECT_NE(world.Find("ShopThing"), nullptr);
    EXPECT_EQ(world.Find("MenuThing"), nullptr);
}

// One request that cannot be met: the name becomes the test's suffix, and the logged text must
// appear in the single line the request produces.
struct BadLoad {
    const char* name;
    std::function<void(World&)> load;
    const char* logged;
};

class ScenesBadLoad : public Scenes, public ::testing::WithParamInterface<BadLoad> {};

TEST_P(ScenesBadLoad, LogsOneLineAndStays) {
    // Capturing has to begin before the request, or a line logged straight from the load call
    // would be missed.
    Recorder capture{Recorder::CapturingLog{}};
    GetParam().load(world);
    world.Step(0.1);
    ASSERT_EQ(capture.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, GetParam().logged));
    EXPECT_EQ(world.scenes().activeName(), "Menu");
    EXPECT_NE(world.Find("MenuThing"), nullptr);
    // No OnDisable or OnDestroy appears: a failed request must not tear down the current scene.
    EXPECT_THAT(log, ElementsAre("MenuThing.Update", "MenuChild.Update"));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ScenesBadLoad,
    ::testing::Values(BadLoad{"UnknownName", [](World& w) { w.scenes().Load("Nowhere"); }, "'Nowhere'"},
                      BadLoad{"IndexPastTheEnd", [](World& w) { w.scenes().Load(3); }, "3"},
                      BadLoad{"NegativeIndex", [](World& w) { w.scenes().Load(-1); }, "-1"},
                      BadLoad{"UnknownNameNow", [](World& w) { EXPECT_FALSE(w.scenes().LoadNow("Nowhere")); },
                              "'Nowhere'"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(Scenes, DontDestroyOnLoadKeepsTheWholeTreeAlive) {
    Probe* keeper = Make("Keeper");
    Probe* keeperChild = Make("KeeperChild", keeper->transform());
    world.DontDestroyOnLoad(keeperChild->gameObject());  // marks the root
    // Gets the new probes past their first frame, so the two updates counted later come from the
    // two steps that load scenes.
    world.Step(0.1);
    rec.Clear();

    world.scenes().Load("Level");
    world.Step(0.1);
    // Going back to Menu shows that the mark lasts over more than one load.
    world.scenes().Load("Menu");
    world.Step(0.1);
    EXPECT_EQ(Count("Keeper.OnDestroy"), 0);
    EXPECT_EQ(Count("KeeperChild.OnDisable"), 0);
    EXPECT_EQ(Count("Keeper.Update"), 2);
    EXPECT_EQ(world.Find("Keeper"), keeper->gameObject());
    EXPECT_EQ(world.Find("KeeperChild"), keeperChild->gameObject());
    EXPECT_EQ(world.FindGameObjectsWithTag("Untagged").size(), 4u) << "Keeper and its child, and the new Menu's two";
}

TEST_F(Scenes, APersistentObjectStillGoesWhenItsDelayedDestroyFallsDue) {
    GameObject* toast = Make("Toast")->gameObject();
    world.DontDestroyOnLoad(toast);
    Ref<GameObject> ref(toast);
    // The delay of 0.25 outlasts the 0.1 step that switches scenes, so the object must first
    // survive the load and then still fall to its own timer.
    world.Destroy(toast, 0.25);
    world.scenes().Load("Level");
    world.Step(0.1);
    EXPECT_TRUE(ref);
    Steps(2);
    EXPECT_FALSE(ref);
}

TEST_F(Scenes, APersistentObjectDestroyedByTheOldScenesOnDestroyGoesToo) {
    GameObject* toast = Make("Toast")->gameObject();
    world.DontDestroyOnLoad(toast);
    Ref<GameObject> ref(toast);
    world.Find("MenuThing")->GetComponent<Probe>()->on = [toast](Probe& self, std::string_view event) {
        // This runs while the old scene is being torn down, so the persistent object joins a
        // destruction already under way. It must be finished in the same step, with OnDestroy
        // called once.
        if (event == "OnDestroy") self.world().Destroy(toast);
    };
    world.scenes().Load("Level");
    world.Step(0.1);
    EXPECT_FALSE(ref) << "not left behind half-destroyed";
    EXPECT_EQ(Count("Toast.OnDestroy"), 1);
}

}  // namespace
}  // namespace salon::testing::core
