/*
 * Checks the key-value store from the caller's side: defaults, typed reads, saving, reopening and
 * recovery from failed writes. A Set changes memory and marks the store dirty, Flush or the
 * destructor writes the file, and a second store opened on the same path shows what reached the
 * disk. Most tests close the first store in an inner block before reopening, so the save is
 * finished and the folder free. The captured log is part of the behaviour under test: its line
 * count shows that a failure is reported once and not on every Flush.
 */
#include "platform/prefs/PlayerPrefs.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "platform/core/Log.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::prefs {
namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so the declaration order of the two matters.
    fs::path file = dir.Path() / PlayerPrefs::kFileName;
    Recorder log{Recorder::CapturingLog{}};
};

TEST_F(PlayerPrefsTest, FreshInstallHasNoKeysAndWritesNothing) {
    PlayerPrefs prefs;
    EXPECT_TRUE(prefs.Open(file));
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_FALSE(prefs.HasKey("IsSound"));
    EXPECT_EQ(prefs.GetInt("IsSound"), 0);
    EXPECT_EQ(prefs.GetInt("IsSound", 7), 7);
    EXPECT_EQ(prefs.GetString("MoveGameCache"), "");
    EXPECT_EQ(prefs.GetString("MoveGameCache", "fallback"), "fallback");
    prefs.Flush();
    // Flush on an unchanged store must not create even an empty file.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(log.Of(Recorder::Kind::Log).empty());
}

TEST_F(PlayerPrefsTest, ValuesSurviveReopen) {
    // Texts that a line-based, tab-separated format could break: line ends, tabs, backslashes,
    // control bytes, invalid UTF-8 and an empty key. The control-byte entry passes its length, 6,
    // because the literal holds a zero byte that would otherwise end it after "a".
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""},
        {"newlines", "first\nsecond\r\nthird\n"},
        {"quotes", "she said \"hi\" and 'bye'"},
        {"backslashes", "C:\\dir\\n not a newline \\x41 \\"},
        {"json", "{\n\t\"games\": [{\"name\": \"A \\\"B\\\"\", \"url\": \"https://x/y?a=1&b=2\"}]\n}\n"},
        {"utf8", "Tóc đẹp ✂ 💇‍♀️ ĐẸP"},
        {"control bytes", std::string("a\0b\x01\x1f\x7f", 6)},
        {"not utf8", "\xff\xfe \xc3 \xe2\x82 \xed\xa0\x80 \xf4\x90\x80\x80"},
        {"tab\tin key", "value\twith\ttabs"},
        {"ключ", "non-ASCII key"},
        {"", "empty key"},
    };
    const std::vector<std::pair<std::string, int>> numbers = {
        {"zero", 0}, {"one", 1}, {"minus", -1}, {"max", INT_MAX}, {"min", INT_MIN}};
    {
        PlayerPrefs prefs;
        ASSERT_TRUE(prefs.Open(file));
        for (const auto& [key, text] : texts) prefs.SetString(key, text);
        for (const auto& [key, number] : numbers) prefs.SetInt(key, number);
        prefs.SetInt("NV_Datrang2Star", 3);
        prefs.SetInt("NV_Datrang2Star", 1);  // a later, worse score overwrites
        prefs.Flush();
    }
    // Every entry on its own line: nothing the escaping let through split a line.
    const std::string bytes = ReadBytes(file);
    // One line for each of the 11 texts and 5 numbers, one for NV_Datrang2Star, which was set
    // twice but is stored once, and two for the header and the checksum: 19 in all.
    EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')),
              texts.size() + numbers.size() + 1 + 2);

    PlayerPrefs reopened;
    ASSERT_TRUE(reopened.Open(file));
    for (const auto& [key, text] : texts) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        // The default "missing" tells a stored empty text from a lost key; an empty default would
        // hide the difference.
        EXPECT_EQ(reopened.GetString(key, "missing"), text) << key;
    }
    // 12345 is not among the stored numbers, so a lost key cannot pass by returning the default.
    for (const auto& [key, number] : numbers) EXPECT_EQ(reopened.GetInt(key, 12345), number) << key;
    EXPECT_EQ(reopened.GetInt("NV_Datrang2Star"), 1);
    EXPECT_TRUE(log.Of(Recorder::Kind::Log).empty());
}

TEST_F(PlayerPrefsTest, KeysAreCaseSensitive) {
    {
        PlayerPrefs prefs;
        ASSERT_TRUE(prefs.Open(file));
        prefs.SetInt("IsSound", 1);
        prefs.SetInt("issound", 5);
        EXPECT_FALSE(prefs.HasKey("ISSOUND"));
        EXPECT_EQ(prefs.GetInt("ISSOUND"), 0);
    }
    PlayerPrefs reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("IsSound"), 1);
    EXPECT_EQ(reopened.GetInt("issound"), 5);
    EXPECT_FALSE(reopened.HasKey("Issound"));
}

TEST_F(PlayerPrefsTest, ReadOfTheOtherTypeGivesTheDefault) {
    {
        PlayerPrefs prefs;
        ASSERT_TRUE(prefs.Open(file));
        prefs.SetString("text", "5");
        prefs.SetInt("number", 3);
        prefs.SetString("changed", "was text");
        prefs.SetInt("changed", 2);  // a Set of the other type replaces the value
    }
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_TRUE(prefs.HasKey("text"));
    // The text "5" is not parsed as a number: a type mismatch gives the caller's default, though
    // HasKey is true.
    EXPECT_EQ(prefs.GetInt("text", 9), 9);
    EXPECT_EQ(prefs.GetString("text"), "5");
    EXPECT_TRUE(prefs.HasKey("number"));
    EXPECT_EQ(prefs.GetString("number", "d"), "d");
    EXPECT_EQ(prefs.GetInt("number"), 3);
    EXPECT_EQ(prefs.GetString("changed", "d"), "d");
    EXPECT_EQ(prefs.GetInt("changed"), 2);
}

TEST_F(PlayerPrefsTest, FlushWritesOnlyAfterAChange) {
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(file));
    prefs.SetInt("IsSound", 1);
    EXPECT_TRUE(prefs.IsDirty());
    prefs.Flush();
    EXPECT_FALSE(prefs.IsDirty());

    // Each write renames a new file in, so an unchanged inode means nothing was written.
    const auto stamp = [&] {
        // Pairs the inode with the modification time in nanoseconds. The time also catches a
        // rewrite that kept the same inode.
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0);
        return std::make_pair(st.st_ino, st.st_mtim.tv_nsec + st.st_mtim.tv_sec * 1000000000LL);
    };
    const auto first = stamp();
    const std::string firstBytes = ReadBytes(file);

    prefs.Flush();
    prefs.SetInt("IsSound", 1);  // same value again
    // Setting an equal value leaves the store clean, so callers may repeat a Set without causing a
    // write.
    EXPECT_FALSE(prefs.IsDirty());
    prefs.Flush();
    EXPECT_EQ(stamp(), first);
    EXPECT_EQ(ReadBytes(file), firstBytes);

    prefs.SetString("IsSound", "1");  // same digits, other type: a real change
    EXPECT_TRUE(prefs.IsDirty());
    prefs.Flush();
    // Compares the inode alone, as a rename brings in a new file whatever the clock shows.
    EXPECT_NE(stamp().first, first.first);
    EXPECT_NE(ReadBytes(file), firstBytes);
    // ListNames sorts, so the expected names stand in sorted order. An exact match also shows that
    // no temporary was left behind.
    EXPECT_EQ(ListNames(dir.Path()),
              (std::vector<std::string>{PlayerPrefs::kFileName, engine::FolderLock::kFileName}));
}

TEST_F(PlayerPrefsTest, AStoreTooLargeToReadBackIsNotWrittenOverTheGoodFile) {
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(file));
    prefs.SetInt("NV_Datrang2Star", 3);
    prefs.Flush();
    const std::string good = ReadBytes(file);

    // The value alone is as long as the whole file may be, so with the header, key and checksum
    // added the text must go over the limit.
    prefs.SetString("MoveGameCache", std::string(PlayerPrefs::kMaxFileBytes, 'x'));
    prefs.Flush();
    EXPECT_EQ(ReadBytes(file), good);
    // Staying dirty is what lets a later Flush try again; the refused value remains in memory.
    EXPECT_TRUE(prefs.IsDirty());
    ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_NE(log.Of(Recorder::Kind::Log)[0].find(file.string()), std::string::npos) << log.Of(Recorder::Kind::Log)[0];

    prefs.SetString("MoveGameCache", "[]");  // back under the limit: saved again
    prefs.Flush();
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_NE(ReadBytes(file), good);
}

TEST_F(PlayerPrefsTest, AStoreNearTheLimitSurvivesReopen) {
    // Several reads' worth of bytes: the file is read whole, not up to the first short read.
    const std::string big(PlayerPrefs::kMaxFileBytes - 1000, 'q');
    {
        PlayerPrefs prefs;
        ASSERT_TRUE(prefs.Open(file));
        prefs.SetString("MoveGameCache", big);
    }
    PlayerPrefs reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetString("MoveGameCache"), big);
    EXPECT_TRUE(log.Of(Recorder::Kind::Log).empty());
}

TEST_F(PlayerPrefsTest, DestructorSavesPendingWrites) {
    {
        PlayerPrefs prefs;
        ASSERT_TRUE(prefs.Open(file));
        // No Flush on purpose: leaving the block is the only thing that can save this value.
        prefs.SetInt("NV_Datrang2", 1);
    }
    PlayerPrefs reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("NV_Datrang2"), 1);
}

TEST_F(PlayerPrefsTest, UnwritableFolderKeepsValuesInMemoryAndRetries) {
    // A regular file where the folder should be: creating anything inside fails, even for root.
    const fs::path blocker = dir.Path() / "blocked";
    WriteBytes(blocker, "not a folder");
    const fs::path target = blocker / PlayerPrefs::kFileName;

    PlayerPrefs prefs;
    // A file that cannot be there counts as a fresh store, so Open succeeds and the trouble first
    // shows when saving.
    EXPECT_TRUE(prefs.Open(target));
    prefs.SetInt("IsSound", 1);
    // Stands for a game loop that flushes every frame: five failed attempts must give one log
    // line, not five.
    for (int frame = 0; frame < 5; ++frame) prefs.Flush();
    ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_NE(log.Of(Recorder::Kind::Log)[0].find(target.string()), std::string::npos) << log.Of(Recorder::Kind::Log)[0];
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_EQ(prefs.GetInt("IsSound"), 1);

    fs::remove(blocker);
    fs::create_directory(blocker);
    // No Set comes before this Flush; the store is still dirty from the failed attempts, so it
    // writes as soon as the folder exists.
    prefs.Flush();
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), 2u);  // one line saying it works again
    {
        PlayerPrefs reopened;
        ASSERT_TRUE(reopened.Open(target));
        EXPECT_EQ(reopened.GetInt("IsSound"), 1);
    }

    // A new failure after a success is reported again, once.
    fs::remove_all(blocker);
    WriteBytes(blocker, "not a folder");
    // The value must differ from the saved 1, or the store would stay clean and Flush would not
    // try to write.
    prefs.SetInt("IsSound", 0);
    prefs.Flush();
    prefs.Flush();
    // One line for the first failure, one for the recovery and one for this failure, although
    // Flush ran twice.
    EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), 3u);
}

TEST_F(PlayerPrefsTest, WithoutADataFolderTheStoreStillWorks) {
    // Run inside the temp folder so a stray relative "prefs.txt" would show up there.
    const fs::path previous = fs::current_path();
    // The working folder is shared by the whole process, so it is put back before dir is deleted.
    fs::current_path(dir.Path());
    {
        PlayerPrefs prefs;
        EXPECT_FALSE(prefs.OpenInDataDir({}));
        EXPECT_FALSE(prefs.IsPersistent());
        prefs.SetInt("IsSound", 1);
        prefs.SetString("MoveGameCache", "[]");
        prefs.Flush();
        EXPECT_EQ(prefs.GetInt("IsSound"), 1);
        EXPECT_EQ(prefs.GetString("MoveGameCache"), "[]");
    }
    // Comes after the block, so a write by the destructor would also land in the temp folder and
    // be seen below.
    fs::current_path(previous);
    // Empty means no lock file either, not just no prefs.txt.
    EXPECT_TRUE(ListNames(dir.Path()).empty());
}

}  // namespace
}  // namespace salon::testing::prefs
