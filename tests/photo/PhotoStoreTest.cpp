/*
 * Checks the way a photo gets to disk, from the bottom up: writing one file under a numbered name,
 * choosing the pictures folder, then the store that leaves encoding and writing to a worker. In
 * the store tests Save queues a picture, the worker writes it, and the result waits in the main
 * thread's queue until Drain, or Finish, runs the callback. That sets the order of calls: WaitIdle
 * for the files, then Drain for the results, with the store still alive. HoldWorker and
 * ReleaseWorker stand in for timing, so a test can look at the moment before anything is written.
 */
#include "platform/io/PhotoStore.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/MainThreadQueue.hpp"
#include "platform/io/NewFile.hpp"
#include "platform/io/PicturesFolder.hpp"
#include "platform/render/Png.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::photo {
namespace {
namespace fs = std::filesystem;
using engine::NewFile;
using engine::PhotoStore;
using prefs::ListNames;
using prefs::ReadBytes;
using prefs::TempDir;
using prefs::WriteBytes;

bool AnyTemporary(const fs::path& dir) {
    // Asks NewFile itself what counts as temporary, so the naming pattern is not repeated here; an
    // empty folder gives false.
    for (const auto& name : ListNames(dir))
        if (NewFile::IsTemporaryName(name)) return true;
    return false;
}

// An RGB24 picture whose every pixel tells where it is, so a wrong area or row order shows.
std::shared_ptr<engine::Texture2D> Numbered(int w, int h) {
    auto t = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGB24);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            // Four bytes a pixel even for RGB24, hence the step of 4. The fourth byte stays as the
            // texture made it, and the store's test compares it too.
            uint8_t* p = t->RowFromTop(row) + x * 4;
            // The casts wrap at 256: in a 200 by 100 picture the last pixel's third byte is 199 +
            // 99 = 298, stored as 42.
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(row);
            p[2] = static_cast<uint8_t>(x + row);
        }
    return t;
}

TEST(NewFile, TakesTheFirstFreeNameAndNeverReplacesAFile) {
    TempDir dir;
    WriteBytes(dir.Path() / "shot-1.png", "old one");
    WriteBytes(dir.Path() / "shot-3.png", "old three");
    std::vector<std::string> taken;
    // Gaps are filled first: with 1 and 3 taken, "a" gets 2, "b" passes 1 to 3 and gets 4, and "c"
    // gets 5.
    for (const char* bytes : {"a", "b", "c"}) {
        const NewFile f = NewFile::Write(dir.Path(), "shot", ".png", bytes);
        ASSERT_TRUE(f.ok()) << f.error;
        EXPECT_EQ(ReadBytes(f.path), bytes);
        taken.push_back(f.path.filename().string());
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"shot-2.png", "shot-4.png", "shot-5.png"}));
    EXPECT_EQ(ReadBytes(dir.Path() / "shot-1.png"), "old one");
    EXPECT_EQ(ReadBytes(dir.Path() / "shot-3.png"), "old three");
    EXPECT_FALSE(AnyTemporary(dir.Path()));
    struct stat st{};
    ASSERT_EQ(::stat((dir.Path() / "shot-2.png").c_str(), &st), 0);
    // st_mode also carries the file type, so the mask keeps just the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "other programs of the user may open the picture";
}

TEST(NewFile, StaleTemporariesGoButNothingElse) {
    TempDir dir;
    WriteBytes(dir.Path() / "outside", "a link's target");
    WriteBytes(dir.Path() / ".partial-Ab12Cd", "half a photo");
    // The link is removed as a link, not followed: it and the half photo are the two counted
    // below, and its target must still be readable afterwards.
    fs::create_symlink(dir.Path() / "outside", dir.Path() / ".partial-link");
    // The prefix alone is not enough to be removed: a folder stays.
    fs::create_directory(dir.Path() / ".partial-folder");
    WriteBytes(dir.Path() / "salon-20261224-080000-1.png", "a photo");
    // The prefix has to open the name; further in, it means nothing.
    WriteBytes(dir.Path() / "x.partial-1", "not one of ours");
    EXPECT_EQ(NewFile::RemoveStaleTemporaries(dir.Path()), 2);
    EXPECT_EQ(ListNames(dir.Path()),
              (std::vector<std::string>{".partial-folder", "outside", "salon-20261224-080000-1.png", "x.partial-1"}));
    EXPECT_EQ(ReadBytes(dir.Path() / "outside"), "a link's target");
    // A folder that does not exist has nothing to clean, which is no error.
    EXPECT_EQ(NewFile::RemoveStaleTemporaries(dir.Path() / "missing"), 0);
}

TEST(NewFile, MakesTheFolderAndFailsNamingWhatItCouldNotMake) {
    TempDir dir;
    // Two missing levels are made in one call, and the numbering starts at 1 in the new folder.
    const NewFile made = NewFile::Write(dir.Path() / "a" / "b", "x", ".png", "bytes");
    ASSERT_TRUE(made.ok()) << made.error;
    EXPECT_EQ(made.path, dir.Path() / "a" / "b" / "x-1.png");

    // A plain file cannot be a parent folder whatever the user's rights, so this case fails for
    // the superuser too.
    WriteBytes(dir.Path() / "file", "in the folder's place");
    const NewFile blocked = NewFile::Write(dir.Path() / "file" / "Salon", "x", ".png", "bytes");
    EXPECT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error.find((dir.Path() / "file" / "Salon").string()), std::string::npos) << blocked.error;
}

TEST(PicturesFolder, FromTheCommandLineThenTheEnvironmentThenTheHome) {
    TempDir config;
    // $HOME in this text is filled in from the case's own HOME: with /home/a it gives
    // /home/a/Bilder, and Salon is added to that.
    WriteBytes(config.Path() / "user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* what;
        std::optional<std::string> commandLine;
        Env env;
        fs::path expected;
    };
    const std::string xdgConfig = config.Path().string();
    const Case cases[] = {
        {"command line first", "/cmd", {{"SALON_PICTURES_DIR", "/own"}, {"HOME", "/home/a"}}, "/cmd/Salon"},
        {"the game's own variable", std::nullopt, {{"SALON_PICTURES_DIR", "/own"}, {"XDG_PICTURES_DIR", "/xdg"}},
         "/own/Salon"},
        {"XDG_PICTURES_DIR", std::nullopt, {{"XDG_PICTURES_DIR", "/xdg"}, {"HOME", "/home/a"}}, "/xdg/Salon"},
        {"a relative XDG_PICTURES_DIR is ignored", std::nullopt, {{"XDG_PICTURES_DIR", "pics"}, {"HOME", "/home/a"}},
         "/home/a/Pictures/Salon"},
        {"user-dirs.dirs", std::nullopt, {{"XDG_CONFIG_HOME", xdgConfig}, {"HOME", "/home/a"}}, "/home/a/Bilder/Salon"},
        {"the home", std::nullopt, {{"HOME", "/home/a"}}, "/home/a/Pictures/Salon"},
        {"nowhere", std::nullopt, {}, ""},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the line expected when there is no folder cannot have
        // come from an earlier case.
        Recorder log(Recorder::CapturingLog{});
        // Variables are looked up through this function, so each case brings its own environment
        // and the process's real one need not be changed. An unset variable is nullopt, not an
        // empty string.
        const fs::path got = engine::PicturesFolder::Resolve(c.commandLine, [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        EXPECT_EQ(got, c.expected) << c.what;
        if (c.expected.empty()) {
            EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "no pictures folder")) << c.what;
        }
    }
}

TEST(PicturesFolder, ReadsTheUserDirsFileAsTheShellWould) {
    struct Case {
        const char* text;
        std::optional<fs::path> expected;
    };
    // The rows pin down that a carriage return is dropped, that "$HOME/" gives /h without a
    // trailing slash (the path /h/ would compare unequal), that the last assignment wins, and that
    // $HOMEWORK is not $HOME followed by WORK. A commented line, a relative path or another key
    // gives no folder.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", fs::path("/h/Bilder")},
        {"XDG_PICTURES_DIR=\"/media/photos\"\r\n", fs::path("/media/photos")},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", fs::path("/h")},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", fs::path("/h/B")},
        {"# XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEWORK\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=relative\n", std::nullopt},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::PicturesFolder::FromUserDirs(c.text, "/h"), c.expected) << c.text;
}

// The stores are local to the test bodies and so are destroyed before these members: a callback
// may hold the fixture, and the folder outlasts the worker's last write.
class PhotoStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    Recorder log{Recorder::CapturingLog{}};
    std::shared_ptr<engine::MainThreadQueue> queue = std::make_shared<engine::MainThreadQueue>();
    std::vector<PhotoStore::Result> results;

    // Appends without a lock, which relies on the callback running on the thread that calls Drain
    // or Finish, here the test's own.
    PhotoStore::Done Collect() {
        return [this](const PhotoStore::Result& r) { results.push_back(r); };
    }
};

TEST_F(PhotoStoreTest, WritesTheAreaAsAnRgbPngUnderANewNameEachTime) {
    PhotoStore store(dir.Path() / "Salon", queue);
    auto photo = Numbered(60, 40);
    const engine::RectInt area{10, 5, 30, 20};
    // One picture and one area for all three, so nothing but the store's naming can keep the files
    // apart.
    for (int i = 0; i < 3; ++i) store.Save(photo, area, Collect());
    store.WaitIdle();
    EXPECT_TRUE(results.empty()) << "results come back only through the main thread's queue";
    queue->Drain();

    ASSERT_EQ(results.size(), 3u);
    std::set<fs::path> paths;
    for (const auto& r : results) {
        ASSERT_TRUE(r.ok) << r.error;
        paths.insert(r.path);
        EXPECT_EQ(r.path.parent_path(), dir.Path() / "Salon");
        // rfind from position 0 can match only at the start, so this is a "begins with" check.
        EXPECT_EQ(r.path.filename().string().rfind("salon-", 0), 0u) << r.path;
        EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "photo: kept '" + r.path.string() + "'"));
    }
    EXPECT_EQ(paths.size(), 3u) << "three photos, three files";
    EXPECT_EQ(ListNames(dir.Path() / "Salon").size(), 3u) << "and nothing else, no temporary left";

    const std::string bytes = ReadBytes(results[0].path);
    ASSERT_GT(bytes.size(), 26u);
    // Offset 25 follows 8 bytes of signature, 4 of chunk length, 4 of chunk type, 4 of width, 4 of
    // height and 1 of bit depth.
    EXPECT_EQ(bytes[25], 2) << "colour type RGB: the photo has no alpha";
    auto decoded = engine::DecodePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 30);
    ASSERT_EQ(decoded->height(), 20);
    // The four corners are enough to show a shifted area or flipped rows: (29, 19) in the file
    // must be (39, 24) in the picture, whose first three bytes are 39, 24 and 63.
    for (int row : {0, 19})
        for (int x : {0, 29}) {
            const uint8_t* got = decoded->RowFromTop(row) + x * 4;
            const uint8_t* want = photo->RowFromTop(area.y + row) + (area.x + x) * 4;
            EXPECT_EQ(std::vector<int>(got, got + 4), std::vector<int>(want, want + 4)) << x << "," << row;
        }
}

TEST_F(PhotoStoreTest, SaveReturnsBeforeTheWorkerHasEncodedAnything) {
    PhotoStore store(dir.Path(), queue);
    // Held before Save is called, or the worker might have written the file before the checks
    // below look.
    store.HoldWorker();
    store.Save(Numbered(200, 100), {0, 0, 200, 100}, Collect());
    EXPECT_EQ(store.pending(), 1u);
    EXPECT_TRUE(ListNames(dir.Path()).empty()) << "held, the worker has written nothing: Save did not";
    queue->Drain();
    EXPECT_TRUE(results.empty());

    store.ReleaseWorker();
    store.WaitIdle();
    EXPECT_EQ(store.pending(), 0u);
    EXPECT_EQ(ListNames(dir.Path()).size(), 1u);
    queue->Drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok);
}

TEST_F(PhotoStoreTest, AFailedWriteIsLoggedOnceWithItsPathAndReportedAsFailed) {
    WriteBytes(dir.Path() / "Pictures", "a file where the folder should be");
    struct Case {
        const char* what;
        fs::path folder;
        bool needsNonRoot;
    };
    // Made first and then cut down to read and enter (0500): the folder exists, but an ordinary
    // user can create no file in it. Its rights come back after the loop.
    fs::create_directories(dir.Path() / "locked");
    ::chmod((dir.Path() / "locked").c_str(), 0500);
    const Case cases[] = {
        {"no folder can be made", dir.Path() / "Pictures" / "Salon", false},
        {"a folder that cannot be written", dir.Path() / "locked", true},
    };
    for (const Case& c : cases) {
        if (c.needsNonRoot && ::geteuid() == 0) {
            std::printf("skipped '%s': the superuser writes anywhere\n", c.what);
            continue;
        }
        // Both are shared by the cases; without clearing, the second case's counts of one would
        // include the first case's result and line.
        results.clear();
        log.Clear();
        {
            // The store lives in a block of its own, and Drain has to run inside it: a result
            // still waiting when its store goes is not delivered.
            PhotoStore store(c.folder, queue);
            store.Save(Numbered(8, 8), {0, 0, 8, 8}, Collect());
            store.WaitIdle();
            queue->Drain();
        }
        ASSERT_EQ(results.size(), 1u) << c.what;
        EXPECT_FALSE(results[0].ok) << c.what;
        const auto lines = log.Only(Recorder::Kind::Log, "photo: could not keep");
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(c.folder.string()), std::string::npos) << lines[0];
    }
    ::chmod((dir.Path() / "locked").c_str(), 0700);
    EXPECT_TRUE(ListNames(dir.Path() / "locked").empty()) << "nothing half-written left behind";
}

TEST_F(PhotoStoreTest, APictureThatIsNotThereIsRefusedAtOnce) {
    PhotoStore store(dir.Path(), queue);
    store.HoldWorker();
    // The area starts inside the picture but ends at 4 + 8 = 12, past its 8 pixels. It is refused
    // whole, not cut to what fits.
    store.Save(Numbered(8, 8), {4, 4, 8, 8}, Collect());
    store.Save(nullptr, {0, 0, 8, 8}, Collect());
    EXPECT_EQ(store.pending(), 0u) << "nothing for the worker";
    // A refusal reaches the caller by the same callback and the same log line as a failed write,
    // here with the worker still held.
    queue->Drain();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].ok);
    EXPECT_FALSE(results[1].ok);
    EXPECT_EQ(log.Only(Recorder::Kind::Log, "photo: could not keep").size(), 2u);
    EXPECT_TRUE(ListNames(dir.Path()).empty());
}

TEST_F(PhotoStoreTest, PhotosStillQueuedAreWrittenBeforeTheStoreGoes) {
    {
        PhotoStore store(dir.Path(), queue);
        // Still held when the block ends, so the store's destructor has to set the worker going
        // and wait for it; otherwise the files would not all be there on the next line.
        store.HoldWorker();
        for (int i = 0; i < 3; ++i) store.Save(Numbered(16, 16), {0, 0, 16, 16}, Collect());
    }
    EXPECT_EQ(ListNames(dir.Path()).size(), 3u);
    queue->Drain();
    EXPECT_TRUE(results.empty()) << "a hand-over that outlives its store does nothing";
}

TEST_F(PhotoStoreTest, FinishHandsTheResultsOverOnTheCallingThread) {
    PhotoStore store(dir.Path(), queue);
    store.Save(Numbered(16, 16), {0, 0, 16, 16}, Collect());
    // Does the work of WaitIdle and Drain in one call: the photo is written and the callback has
    // run by the time it returns. The later Drain must then find nothing to deliver a second time.
    store.Finish();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok);
    queue->Drain();
    EXPECT_EQ(results.size(), 1u) << "handed over once";
}

}  // namespace
}  // namespace salon::testing::photo
