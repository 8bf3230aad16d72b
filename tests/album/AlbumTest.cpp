/*
 * Drives the photo album scene over a real folder of small PNG files and checks what it lists,
 * shows and deletes. SetUp fills the folder before Open builds the scene, and the tests then act
 * through album calls or simulated touches. A test that changes files behind the album's back
 * calls Reload before it looks at the list again. Solid colours tell the photos apart, so one
 * pixel of the shown sprite says which page is up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "content/scenes/AlbumScene.hpp"
#include "game/album/PhotoAlbum.hpp"
#include "game/gate/GrownUpCheck.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Png.hpp"
#include "tests/support/GrownUpAnswer.hpp"
#include "tests/support/PlantedFiles.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::album {
namespace {

namespace fs = std::filesystem;

// An album over a folder of three photos (a red, a green and a blue one, the blue newest) and two
// files that are not the game's photos.
class AlbumTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folders. Tests
    // within one process share the path, so SetUp clears it first.
    fs::path folder = fs::temp_directory_path() / ("salon-album-" + std::to_string(::getpid()));
    TestWorld tw;
    PhotoAlbum* album = nullptr;

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        // One reading of the clock serves the three photos, so their set ages lie exactly ten
        // minutes apart. Without set times, files written in a quick loop could end up too close
        // together to order.
        const auto now = fs::file_time_type::clock::now();
        const struct {
            const char* name;
            engine::Color colour;
            int minutesAgo;
        } photos[] = {{"salon-20261224-080000-1.png", {1, 0, 0, 1}, 30},
                      {"salon-20261224-081000-1.png", {0, 1, 0, 1}, 20},
                      {"salon-20261224-082000-1.png", {0, 0, 1, 1}, 10}};
        for (const auto& p : photos) {
            engine::Texture2D t(8, 12, p.colour);
            ASSERT_TRUE(engine::SavePngFile(t, folder / p.name));
            fs::last_write_time(folder / p.name, now - std::chrono::minutes(p.minutesAgo));
        }
        // Both files are valid pictures, so only their names can keep them out of the album, not
        // damage.
        engine::Texture2D other(4, 4, engine::Color::White());
        ASSERT_TRUE(engine::SavePngFile(other, folder / "holiday.png"));
        ASSERT_TRUE(engine::SavePngFile(other, folder / ".salon-20261224-083000-1.png.partial-1"));
        Open();
    }
    void TearDown() override { fs::remove_all(folder); }
    void Open() {
        // The builder runs at LoadNow, so the files must be in the folder before that. A failed
        // ASSERT here returns only from Open, but gtest then skips the test body, so no test runs
        // with a null album.
        tw.world().scenes().Register("Album", [this](engine::World& w) { content::BuildAlbumScene(w, folder); });
        ASSERT_TRUE(tw.world().scenes().LoadNow("Album"));
        tw.Step();
        album = tw.world().FindObjectOfType<PhotoAlbum>();
        ASSERT_NE(album, nullptr);
    }
    // The colour of the photo shown.
    engine::Color Shown() {
        // With no sprite or texture this gives the clear colour, so a colour check fails instead
        // of following a null pointer.
        const auto& s = album->photo->sprite;
        return s && s->texture ? s->texture->GetPixel(0, 0) : engine::Color::Clear();
    }
};

TEST_F(AlbumTest, TheGamesPhotosNewestFirstAndTheArrowsGoRound) {
    ASSERT_EQ(album->count(), 3u) << "only the game's finished photos";
    EXPECT_EQ(Shown().b, 1) << "the newest first";
    album->Next();
    EXPECT_EQ(Shown().g, 1);
    album->Next();
    EXPECT_EQ(Shown().r, 1);
    album->Next();
    EXPECT_EQ(Shown().b, 1) << "round to the newest";
    // Three steps forward went round to blue; one step back from there must reach red, the oldest,
    // so the wrap is checked in both directions.
    album->Previous();
    EXPECT_EQ(Shown().r, 1);
    EXPECT_FALSE(album->empty->activeSelf());
    EXPECT_TRUE(album->browsing->activeSelf());
}

// The page must turn at 150 px and stay at 30 px, so a turning distance between the two passes.
// Green after the wobble rules out a turn either way: forward would show red, back would show
// blue.
TEST_F(AlbumTest, ASwipeTurnsThePageAndAShortOneDoesNot) {
    tw.Press({0, 0});
    tw.DragBy({-30, 0}, 5);  // 150 px to the left: the next photo
    tw.Release();
    EXPECT_EQ(Shown().g, 1);
    tw.Press({0, 0});
    tw.DragBy({6, 0}, 5);  // 30 px: a wobble, not a swipe
    tw.Release();
    EXPECT_EQ(Shown().g, 1);
    tw.Press({0, 0});
    tw.DragBy({30, 0}, 5);
    tw.Release();
    EXPECT_EQ(Shown().b, 1) << "to the right: back";
}

TEST_F(AlbumTest, OnlyTheGrownUpsRightAnswerDeletesThePhotoShown) {
    GrownUpCheck* gate = album->gate.Get();
    ASSERT_NE(gate, nullptr);
    // A copy, not a reference, because deleting the photo changes the list this path comes from.
    const fs::path newest = album->files().front();
    album->AskDelete();
    ASSERT_TRUE(gate->IsAsking());
    TypeGrownUpAnswer(*gate, false);
    EXPECT_TRUE(fs::exists(newest));
    album->AskDelete();
    gate->Choose(GrownUpCheck::kClose);
    EXPECT_TRUE(fs::exists(newest));
    EXPECT_EQ(album->count(), 3u);

    album->AskDelete();
    TypeGrownUpAnswer(*gate);
    EXPECT_FALSE(fs::exists(newest));
    EXPECT_EQ(album->count(), 2u);
    EXPECT_EQ(Shown().g, 1) << "the next newest is shown";
    EXPECT_TRUE(fs::exists(folder / "holiday.png")) << "nothing else is touched";
}

TEST_F(AlbumTest, WithNoPhotosAFriendlyEmptyPictureAndNothingToBrowse) {
    // The loop walks its own copy of the list. The album learns of the removals only at Reload.
    for (const fs::path& f : std::vector<fs::path>(album->files())) fs::remove(f);
    album->Reload();
    EXPECT_EQ(album->count(), 0u);
    EXPECT_TRUE(album->empty->activeSelf());
    EXPECT_FALSE(album->browsing->activeSelf());
    EXPECT_EQ(album->photo->sprite, nullptr);
    // With an empty list, turning the page must do no harm, and asking to delete must not open the
    // gate, as there is no photo to delete.
    album->Next();
    album->AskDelete();
    EXPECT_FALSE(album->gate->IsAsking());
}

TEST_F(AlbumTest, ADamagedPhotoIsLeftOutAndLeftOnDisk) {
    // By name and by write time this file is newer than the blue photo, so an album that accepted
    // it would open on it. The stream is a temporary, closed at the end of its statement, so the
    // bytes are written before Reload.
    const fs::path broken = folder / "salon-20261224-090000-1.png";
    { std::ofstream(broken) << "not a picture"; }
    album->Reload();
    EXPECT_EQ(album->count(), 3u);
    EXPECT_EQ(Shown().b, 1);
    EXPECT_TRUE(fs::exists(broken));
}

// A picture is judged by what it is and its size before a byte of it is read; the album goes on
// with the others.
TEST_F(AlbumTest, APipeADeviceOrAHugeFileUnderAPhotosNameIsRefusedByNameUnread) {
    for (const auto& planted : PlantedCases()) {
        SCOPED_TRACE(planted.label);
        const fs::path bad = folder / "salon-20261224-090000-1.png";
        Plant(planted.kind, bad);
        // A new capture for each case, so the single line expected below cannot come from an
        // earlier one.
        engine::LogCapture log;
        album->Reload();
        // Wherever it sorts, turning every page shows it once.
        for (size_t page = 0; page < 4; ++page) album->Next();
        EXPECT_EQ(album->count(), 3u);
        EXPECT_EQ(std::count(album->files().begin(), album->files().end(), bad), 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(std::string("'").append(bad.string()).append("'")), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(planted.unfollowedReason), std::string::npos) << log.Lines()[0];
        EXPECT_NE(Shown().a, 0) << "a photo is still shown";
        // The next case plants under the same name, so this file has to go first. If an ASSERT
        // ends the test early, TearDown removes it with the folder.
        fs::remove(bad);
    }
}

TEST_F(AlbumTest, ALinkToAPictureIsNotOneOfTheGamesPhotos) {
    const fs::path link = folder / "salon-20261224-090000-1.png";
    // The link has a photo's name and leads to a valid PNG, so being a link is the only ground for
    // refusing it.
    fs::create_symlink(folder / "holiday.png", link);
    engine::LogCapture log;
    album->Reload();
    EXPECT_EQ(album->count(), 3u);
    EXPECT_TRUE(log.Contains("is a symbolic link")) << (log.Lines().empty() ? "" : log.Lines()[0]);
}

// Tapped, the arrows go round the photos; with one photo they lead nowhere and are not there.
TEST_F(AlbumTest, TheArrowsAreThereOnlyWhileThereIsAnotherPhoto) {
    engine::GameObject* next = album->browsing->transform()->Find("BtNext")->gameObject();
    engine::GameObject* previous = album->browsing->transform()->Find("BtPrevious")->gameObject();
    // The positions are read once, while both arrows are shown. The taps go through the pointer
    // instead of calling Next and Previous, so they also prove that the buttons are connected.
    const engine::Vector3 nextAt = next->transform()->position(), previousAt = previous->transform()->position();
    auto tap = [&](engine::Vector3 at) {
        tw.Press({at.x, at.y});
        tw.Release();
    };
    ASSERT_TRUE(next->activeInHierarchy() && previous->activeInHierarchy());
    tap(nextAt);
    EXPECT_EQ(Shown().g, 1);
    tap(previousAt);
    EXPECT_EQ(Shown().b, 1);

    // The album's list keeps its three paths until Reload, so index 2 still names the third photo
    // after the second file is gone.
    fs::remove(album->files()[1]);
    fs::remove(album->files()[2]);
    album->Reload();
    ASSERT_EQ(album->count(), 1u);
    EXPECT_FALSE(next->activeInHierarchy());
    EXPECT_FALSE(previous->activeInHierarchy());
    EXPECT_TRUE(album->browsing->activeSelf()) << "its bin is still there";
}

}  // namespace
}  // namespace salon::testing::album
