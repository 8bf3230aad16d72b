/*
 * Plays one scripted session from the first screen to the album and checks the game's state at
 * named screenshots. Play hands each shot's name to the lambda, which compares the open scene with
 * the one the map gives for that shot and then runs the checks written for it. Two locals carry
 * facts from one shot to a later one, the game time at the first pause and the path of free play's
 * photo, so the script has to reach those shots in order. After the run the test compares the
 * shots taken, the scenes visited and what is left on disk.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/SceneList.hpp"
#include "game/album/PhotoAlbum.hpp"
#include "game/flow/DialogQuit.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/io/PhotoStore.hpp"
#include "tests/e2e/GameRun.hpp"

namespace salon::testing::e2e {
namespace {

// Gives the first object of that name that is not being destroyed, or null. It does not ask
// whether the object is active, so a hidden dialog is found too; the check at w_free.png needs
// that, as the dialog must be there but closed.
engine::GameObject* Named(engine::World& w, const char* name) {
    for (const auto& o : w.objects())
        if (o->name == name && !o->destroying()) return o.get();
    return nullptr;
}

// The game as a child meets it, in one process from the program's first screen with fresh folders:
// the terms, the title, the first level to three stars, the list it opens, the pause, free play to a
// kept photo, and the album that shows it.
TEST_F(GameRun, FromTheTermsThroughAThreeStarLevelAndFreePlayToTheAlbum) {
    ASSERT_TRUE(run.Start(std::string(content::StartScene()), "wholegame.input"));
    EXPECT_EQ(scene(), content::kTermsScene);

    // Where each screenshot is taken.
    const std::map<std::string, std::string> sceneAt = {
        {"w_terms.png", "Terms"},           {"w_homeloading.png", "HomeLoading"}, {"w_home.png", "Home"},
        {"w_loading.png", "Loading"},       {"w_select_welcome.png", "SelectLevel"}, {"w_select.png", "SelectLevel"},
        {"w_levels.png", "SelectLevel"},    {"start.png", "NV_Datrang1"},      {"s3_result.png", "NV_Datrang1"},
        {"s3_saved.png", "NV_Datrang1"},    {"w_back_list.png", "SelectLevel"}, {"w_choice.png", "SelectLevel"},
        {"w_free.png", "ModeFree"},         {"w_paused.png", "ModeFree"},      {"w_paused_later.png", "ModeFree"},
        {"w_continued.png", "ModeFree"},    {"w_checklist.png", "ModeFree"},   {"w_cheer.png", "ModeFree"},
        {"w_free_photo.png", "ModeFree"},   {"w_free_saved.png", "ModeFree"},  {"w_paused_again.png", "ModeFree"},
        {"w_closed_by_back.png", "ModeFree"}, {"w_select_again.png", "SelectLevel"},
        {"w_home_again.png", "Home"},       {"w_album.png", "Album"},
    };
    // Written at w_paused.png and read at w_paused_later.png and w_continued.png, so that shot has
    // to come before both.
    double pausedAt = -1;
    std::filesystem::path freePhoto;
    Play([&](const std::string& shot) {
        SCOPED_TRACE(shot);
        // A shot that is not in the map skips the scene check but still goes on to the checks
        // below.
        if (auto it = sceneAt.find(shot); it != sceneAt.end()) {
            EXPECT_EQ(scene(), it->second);
        }
        engine::World& w = run.world();
        auto* audio = w.Get<engine::AudioSystem>();
        // An ASSERT in here leaves only this call of the lambda: the failure is recorded and the
        // play goes on to the next shot.
        ASSERT_NE(audio, nullptr);
        if (shot == "s3_result.png") {
            EXPECT_EQ(prefs().GetInt(StarKey("NV_Datrang1")), 3);
            EXPECT_EQ(prefs().GetInt("NV_Datrang2"), 1);
        }
        if (shot == "s3_saved.png") {
            // Let the store come to rest before the files are counted, or a photo still on its way
            // to disk could be missed.
            w.Get<engine::PhotoStore>()->WaitIdle();
            EXPECT_EQ(Photos().size(), 1u);
            // The frame went to the album; its picture stands in the frame's place.
            const engine::GameObject* screen = w.Find("GrCapture");
            ASSERT_NE(screen, nullptr);
            const engine::Transform* frame = screen->transform()->Find("Panel/Khunghih");
            const engine::Transform* notice = screen->transform()->Find("Panel/EyeClose");
            ASSERT_TRUE(frame && notice);
            EXPECT_FALSE(frame->gameObject()->activeSelf());
            EXPECT_TRUE(notice->gameObject()->activeInHierarchy());
        }
        if (shot == "w_back_list.png") {
            // Back from a result the list is open at once, on the page of the level just played.
            EXPECT_EQ(ListPage(), 0);
            // The three doors show that a win opens just one more level: the first has its 3
            // stars, the second is open with 0, the third is still shut.
            const Door first = ReadDoor("NV_Datrang1"), second = ReadDoor("NV_Datrang2"), third = ReadDoor("NV_Datrang3");
            ASSERT_TRUE(first.found && second.found && third.found);
            EXPECT_TRUE(first.open);
            EXPECT_EQ(first.stars, 3);
            EXPECT_TRUE(second.open) << "the door's lock is gone";
            EXPECT_EQ(second.stars, 0);
            EXPECT_FALSE(third.open);
            EXPECT_EQ(third.stars, 0);
        }
        // Looked up at each shot, also in scenes that may have no dialog, so null is no failure
        // here; the checks that need the object assert it themselves.
        engine::GameObject* dialog = Named(w, "DialogQuit");
        if (shot == "w_free.png") {
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->activeInHierarchy());
            EXPECT_FALSE(audio->paused());
            EXPECT_EQ(w.time().timeScale, 1.0);
        }
        if (shot == "w_paused.png" || shot == "w_paused_later.png") {
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->activeInHierarchy());
            EXPECT_EQ(w.time().timeScale, 0.0);
            EXPECT_TRUE(audio->paused());
            if (shot == "w_paused.png") {
                pausedAt = w.time().time;
            } else {
                // Compared exactly, without a tolerance: at a time scale of 0 a frame adds nothing
                // to game time.
                EXPECT_EQ(w.time().time, pausedAt) << "a second later, game time has not moved";
            }
        }
        if (shot == "w_continued.png") {
            // A dialog that is hidden and one that is gone both count as closed.
            EXPECT_FALSE(dialog && dialog->activeInHierarchy());
            EXPECT_EQ(w.time().timeScale, 1.0);
            EXPECT_FALSE(audio->paused());
            EXPECT_GT(w.time().time, pausedAt + 0.5) << "game time goes on";
        }
        if (shot == "w_paused_again.png") {
            EXPECT_TRUE(dialog && dialog->activeInHierarchy());
            EXPECT_EQ(w.time().timeScale, 0.0);
            EXPECT_TRUE(audio->paused());
        }
        if (shot == "w_closed_by_back.png") {
            EXPECT_FALSE(dialog && dialog->activeInHierarchy()) << "the key closes what it opened";
            EXPECT_EQ(w.time().timeScale, 1.0);
            EXPECT_FALSE(audio->paused());
        }
        if (shot == "w_free_saved.png") {
            w.Get<engine::PhotoStore>()->WaitIdle();
            const auto photos = Photos();
            // Stops before back() can be called on an empty list. freePhoto then stays empty, and
            // the album's check fails as well.
            ASSERT_EQ(photos.size(), 2u) << "the level's photo and free play's";
            // Named by time and number, the later name is the newer photo.
            freePhoto = photos.back();
        }
        if (shot == "w_album.png") {
            auto* album = w.FindObjectOfType<PhotoAlbum>();
            ASSERT_NE(album, nullptr);
            ASSERT_EQ(album->count(), 2u);
            EXPECT_EQ(album->index(), 0u);
            EXPECT_EQ(album->files().front(), freePhoto) << "newest first: free play's photo";
            ASSERT_TRUE(album->photo.Get());
            EXPECT_NE(album->photo.Get()->sprite, nullptr) << "the photo is shown";
            ASSERT_TRUE(album->empty.Get());
            EXPECT_FALSE(album->empty.Get()->activeSelf());
        }
    });
    // A shot that was never taken would have none of its checks run and nothing would fail in the
    // lambda, so the map is gone through once more here.
    for (const auto& [shot, where] : sceneAt) EXPECT_TRUE(run.shots.count(shot)) << shot << " was taken";
    // The way back from the level to the list, and the way from the title to the album, have no
    // Loading between them. The whole list is compared, so one scene too many fails as well.
    const std::vector<std::string> expected = {
        "Terms",     "HomeLoading", "Home",    "Loading",     "SelectLevel", "Loading", "NV_Datrang1", "SelectLevel",
        "Loading",   "ModeFree",    "Loading", "SelectLevel", "Loading",     "Home",    "Album"};
    EXPECT_EQ(visited, expected);
    // What was won is on disk in the fresh folder.
    EXPECT_TRUE(std::filesystem::exists(run.dataDir / "prefs.txt"));
    ExpectNoErrorLogged();
}

}  // namespace
}  // namespace salon::testing::e2e
