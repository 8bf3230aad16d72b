/*
 * Checks that one store at a time may write to a preferences folder, and that clean-up is left to
 * the store holding the lock. The tests open several stores on the same file within one process
 * and compare IsPersistent, the bytes on disk and the log. Scopes matter throughout: the end of a
 * block is what releases a lock, so moving a declaration changes who holds the folder.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/prefs/FolderLock.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::prefs {
namespace {
namespace fs = std::filesystem;
using engine::FolderLock;
using engine::PlayerPrefs;

class SharedFolderTest : public ::testing::Test {
protected:
    TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    fs::path file = dir.Path() / PlayerPrefs::kFileName;
    Recorder log{Recorder::CapturingLog{}};
};

// flock belongs to an open file, so two stores in one process stand for two games.
TEST_F(SharedFolderTest, TheSecondGameReadsButNeverWrites) {
    PlayerPrefs first;
    ASSERT_TRUE(first.Open(file));
    first.SetInt("NV_Datrang2Star", 3);
    first.Flush();
    const std::string saved = ReadBytes(file);
    EXPECT_TRUE(log.Of(Recorder::Kind::Log).empty());

    {
        PlayerPrefs second;
        // Open succeeds because the file could be read; only IsPersistent tells that this store
        // will not save.
        EXPECT_TRUE(second.Open(file));
        EXPECT_FALSE(second.IsPersistent());
        EXPECT_EQ(second.GetInt("NV_Datrang2Star"), 3) << "the player's progress is shown";
        ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
        EXPECT_NE(log.Of(Recorder::Kind::Log)[0].find(dir.Path().string()), std::string::npos) << log.Of(Recorder::Kind::Log)[0];
        EXPECT_NE(log.Of(Recorder::Kind::Log)[0].find("another game"), std::string::npos) << log.Of(Recorder::Kind::Log)[0];

        second.SetInt("NV_Datrang2Star", 1);
        second.SetInt("IsSound", 1);
        second.Flush();
        EXPECT_EQ(second.GetInt("IsSound"), 1);
    }
    // Checked after the block, so it covers the second store's destructor as well as its Flush.
    EXPECT_EQ(ReadBytes(file), saved);

    first.SetInt("IsSound", 2);  // the holder still saves
    first.Flush();
    EXPECT_NE(ReadBytes(file), saved);
    EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
}

TEST_F(SharedFolderTest, TheLockGoesWithItsHolder) {
    {
        PlayerPrefs first;
        ASSERT_TRUE(first.Open(file));
        first.Open({});  // reopening elsewhere lets go of the folder too
        PlayerPrefs second;
        second.Open(file);
        // first is still alive here, so it was the reopening that freed the folder, not its
        // destructor.
        EXPECT_TRUE(second.IsPersistent());
    }
    PlayerPrefs third;
    third.Open(file);
    EXPECT_TRUE(third.IsPersistent());
    EXPECT_TRUE(log.Of(Recorder::Kind::Log).empty());
}

// A holder's leftovers are its own to clear: another game's temporary may be mid-write, and its
// damaged file is for it to move aside.
TEST_F(SharedFolderTest, OnlyTheHolderClearsStaleTemporariesAndMovesADamagedFileAside) {
    const fs::path victim = dir.Path() / "victim";
    WriteBytes(victim, "not ours to touch");
    WriteBytes(file, "damaged");
    const std::vector<fs::path> stale = {dir.Path() / "prefs.txt.tmp-42-0-deadbeef", dir.Path() / "prefs.txt.tmp4242"};
    for (const auto& p : stale) WriteBytes(p, "half written");
    const fs::path staleLink = dir.Path() / "prefs.txt.tmp-7-1-00000000";
    fs::create_symlink(victim, staleLink);
    // The one temporary name older versions used, so a folder there once blocked every save.
    const fs::path folderInTheWay = dir.Path() / "prefs.txt.tmp";
    fs::create_directory(folderInTheWay);
    const std::vector<std::string> before = ListNames(dir.Path());

    {
        // Takes the lock directly, without a store, so nothing but prefs could touch the files in
        // this block.
        FolderLock other;
        std::string why;
        ASSERT_EQ(other.Acquire(dir.Path(), why), FolderLock::Result::Held);
        PlayerPrefs prefs;
        EXPECT_FALSE(prefs.Open(file));
        EXPECT_FALSE(prefs.IsPersistent());
        std::vector<std::string> withLock = before;
        // Acquiring the lock leaves its own file in the folder, the one name expected beyond those
        // listed before.
        withLock.push_back(FolderLock::kFileName);
        std::sort(withLock.begin(), withLock.end());
        EXPECT_EQ(ListNames(dir.Path()), withLock);
        EXPECT_EQ(ReadBytes(file), "damaged");
    }

    // Drops the lines from the locked-out attempt, so the count below covers the holder alone.
    log.Clear();
    PlayerPrefs prefs;
    // False reports the damaged contents, yet the store holds the lock and can save.
    EXPECT_FALSE(prefs.Open(file));
    EXPECT_TRUE(prefs.IsPersistent());
    for (const auto& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    // exists would follow the link to victim; is_symlink looks at the link itself.
    EXPECT_FALSE(fs::is_symlink(staleLink));
    EXPECT_EQ(ReadBytes(victim), "not ours to touch");
    EXPECT_TRUE(fs::is_directory(folderInTheWay)) << "a folder is never removed";
    EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), 1u) << "the damaged file, moved aside";

    prefs.SetInt("IsSound", 1);
    prefs.Flush();
    // A clean store proves the save went through despite the folder named prefs.txt.tmp.
    EXPECT_FALSE(prefs.IsDirty());
    PlayerPrefs reader;
    // prefs still holds the lock, so this store is a reader, which is enough to see the saved
    // value.
    reader.Open(file);
    EXPECT_EQ(reader.GetInt("IsSound"), 1);
}

}  // namespace
}  // namespace salon::testing::prefs
