/*
 * Checks that the pause dialog stops game time and sound, holds the scene behind it, and gives
 * both back when it closes or the player quits. The fixture tests mostly start with
 * OpenTitlePaused, which loads the title, sends the back key and keeps the dialog it finds; they
 * then tap, send messages or press back again. On the title the dialog does not exist before the
 * first back key, and closing only hides it, so the same pointer serves until the next scene load.
 * The last test builds a runtime of its own, to read the preferences from disk after its teardown.
 */
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/GameRuntime.hpp"
#include "content/prefabs/PauseDialog.hpp"
#include "content/SceneList.hpp"
#include "game/flow/FullScreen.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/EventSystem.hpp"
#include "tests/flow/FlowFixture.hpp"

namespace salon::testing::flow {
namespace {

class PauseDialog : public FlowFixture {
protected:
    // Belongs to the title loaded last; each OpenTitlePaused replaces it.
    engine::GameObject* dialog = nullptr;

    void OpenTitlePaused() {
        Open(content::kHomeScene);
        dialog = w.Find("DialogQuit");
        ASSERT_EQ(dialog, nullptr) << "closed until asked for";
        Back();
        dialog = w.Find("DialogQuit");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(w.time().paused());
    }
    bool AudioPaused() { return w.Get<engine::AudioSystem>()->paused(); }
};

TEST_F(PauseDialog, TheBackKeyOpensItAndPausesThenClosesItAndResumes) {
    OpenTitlePaused();
    EXPECT_TRUE(AudioPaused());
    tw.Step(3);
    EXPECT_TRUE(dialog->activeSelf()) << "the back key is read while time stands still";
    Back();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(AudioPaused());
    EXPECT_EQ(w.time().timeScale, 1);
}

// While it is open nothing leaves the scene, except quitting; Play still closes the target look.
TEST_F(PauseDialog, WhileOpenTheSceneHandlersDoNothingButQuitAndPlaysFlagClearing) {
    for (const char* handler : {"Home", "LoadChoose", "Play", "PlayGame4", "PlayGame10", "ReplayGame1"}) {
        SCOPED_TRACE(handler);
        OpenTitlePaused();
        Target::IsShow = true;
        Send("ButtonControl", handler);
        // Send has already stepped two frames; two more give a late scene change the chance to
        // show.
        tw.Step(2);
        EXPECT_EQ(w.scenes().activeName(), content::kHomeScene);
        // A numbered start stores its number under this key, so its absence shows that the handler
        // stopped before writing anything.
        EXPECT_FALSE(w.Get<engine::PlayerPrefs>()->HasKey(std::string(kScene)));
        // Expected false for Play, which clears the flag even now, and true for the other five
        // handlers.
        EXPECT_EQ(Target::IsShow, std::string(handler) != "Play");
        EXPECT_FALSE(w.quitRequested());
        // Closes the dialog, so the next round loads the title with time running.
        Back();
    }
    OpenTitlePaused();
    Send("ButtonControl", "QuitGame");
    EXPECT_TRUE(w.quitRequested());
    // Quitting also undoes the pause: time and sound are back before the loop ends.
    EXPECT_EQ(w.time().timeScale, 1);
    EXPECT_FALSE(AudioPaused());
}

TEST_F(PauseDialog, ItsButtonsAnswerWhilePausedContinueResumesAndQuitEnds) {
    OpenTitlePaused();
    Tap("BtContinue");
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(w.time().timeScale, 1);
    EXPECT_FALSE(AudioPaused());

    // The back key shows the same dialog object again, so the pointer from the first opening still
    // holds.
    Back();
    ASSERT_TRUE(dialog->activeSelf());
    Tap("BtQuit");
    EXPECT_TRUE(w.quitRequested());
    EXPECT_EQ(w.time().timeScale, 1);
}

TEST_F(PauseDialog, ContinueGivesBackTheTouchesSomethingSwitchedOff) {
    OpenTitlePaused();
    auto* events = w.Get<engine::EventSystem>();
    ASSERT_NE(events, nullptr);
    events->raycasterEnabled = false;
    Tap("BtContinue");  // reached through its collider, the UI being off
    EXPECT_TRUE(events->raycasterEnabled);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(w.time().paused());
}

TEST_F(PauseDialog, WhilePausedTheTitlesButtonsAreDeaf) {
    OpenTitlePaused();
    // The press lands where the play button stands. With the title running, a tap there and two
    // steps are enough to reach the loading screen, so staying on the title means it was not
    // heard.
    const engine::Vector3 play = w.Find("BtPlay")->transform()->position();
    tw.Press({play.x, play.y});
    tw.Release();
    tw.Step(2);
    EXPECT_EQ(w.scenes().activeName(), content::kHomeScene);
    EXPECT_TRUE(dialog->activeSelf()) << "a press on the dim behind the card does not close it";
}

// Wherever a child can be, the back key answers with the dialog: her press is never lost.
TEST_F(PauseDialog, EveryScreenAChildReachesOpensItOnTheBackKey) {
    for (const std::string_view scene : {content::kHomeScene, content::kSelectLevelScene, content::kLoadingScene,
                                         content::kAlbumScene, content::kParentsCornerScene,
                                         std::string_view("NV_Daden6"), content::kFreeModeScene}) {
        SCOPED_TRACE(std::string(scene));
        Open(scene);
        tw.Step(0.5f);
        Back();
        // Searched for anew in each scene, as a pointer from the scene before would be stale.
        engine::GameObject* shown = w.Find("DialogQuit");
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->activeInHierarchy());
        EXPECT_TRUE(w.time().paused());
        Back();
        EXPECT_FALSE(w.time().paused());
    }
}

TEST_F(PauseDialog, ASceneWithoutADialogIgnoresTheBackKeyAndTheCameraKeepsTheDesignAspect) {
    w.scenes().Build([](engine::World& world) {
        engine::GameObject* camera = world.CreateGameObject("Main Camera");
        // Starts away from the wanted value, so the 0.6 below (720 / 1200) has to come from
        // FullScreen.
        camera->AddComponent<engine::Camera>()->aspect = 1.5f;
        camera->AddComponent<FullScreen>();
    });
    tw.Step();
    EXPECT_FLOAT_EQ(w.Find("Main Camera")->GetComponent<engine::Camera>()->aspect, 0.6f);
    Back();
    EXPECT_FALSE(w.time().paused());
    EXPECT_FALSE(AudioPaused());
}

// Quitting ends the frame loop; the runtime's teardown keeps what the last frame wrote.
TEST(Quitting, EndsWithThePreferencesOnDisk) {
    // The process id keeps runs at the same time apart; the folder is emptied first in case an
    // earlier run left one.
    const auto dir = std::filesystem::temp_directory_path() / ("salon-quit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    {
        RuntimeOptions options;
        options.assetRoot = SALON_ASSET_DIR;
        options.dataDir = dir / "data";
        options.picturesDir = dir / "pictures";
        // Lives only to the end of this block, so its teardown is over before the file is read
        // again.
        GameRuntime game(options);
        ASSERT_TRUE(game.LoadScene(std::string(content::kHomeScene)));
        game.Frame({}, true, 0.05);  // the pause dialog
        // No frame follows this write, so the value has to reach the disk without one.
        game.world().Get<engine::PlayerPrefs>()->SetInt("QuitProbe", 7);
        game.world().Find("DialogQuit")->SendMessage("QuitGame");
        ASSERT_TRUE(game.world().quitRequested());
    }
    engine::PlayerPrefs reread;
    ASSERT_TRUE(reread.OpenInDataDir(dir / "data"));
    // The default of 0 differs from 7, so a lost key fails.
    EXPECT_EQ(reread.GetInt("QuitProbe", 0), 7);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace salon::testing::flow
