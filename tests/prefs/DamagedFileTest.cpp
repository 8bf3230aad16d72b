/*
 * Opens PlayerPrefs on files it cannot use and checks what becomes of them. A file that can be
 * read but not decoded is moved aside under a time-stamped name and replaced, and saving goes on;
 * one that cannot be moved or read stays as it was, and values live in memory only. Open returns
 * false in both situations, so IsPersistent() is what tells them apart. The bad file is put in
 * place first and a Recorder captures the log before Open runs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <regex>

#include "platform/core/Log.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/prefs/PrefsCodec.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::prefs {
namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefsCodec;

// Gives the body a correct checksum, so the checksum cannot be the reason a case is refused.
std::string WithChecksum(const std::string& body) {
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08x\n", static_cast<unsigned>(PrefsCodec::Crc32(body)));
    return body + line;
}

// kDamageCases is built from kGood and kHead, and namespace-scope objects in one file are
// initialised in order of definition, so these two stay above it.
const std::string kGood = PrefsCodec::Encode({{"IsSound", 1}, {"MoveGameCache", std::string("{\"a\": 1}")}});
const std::string kHead = "salon-prefs 1\n";

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    // Has to match the whole name: eight digits, T, six digits, Z, then an optional counter such
    // as -2. A name of any other form is not counted.
    static const std::regex pattern(R"(prefs\.txt\.damaged-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& name : ListNames(dir))
        if (std::regex_match(name, pattern)) found.push_back(dir / name);
    return found;
}

struct DamageCase {
    const char* name;
    std::string bytes;
};

// Cases made with WithChecksum have their fault in the header or an entry; those made from kGood
// are cut short or have a wrong checksum. 2147483648 is one above the largest 32-bit int, and the
// byte c3 opens a two-byte UTF-8 sequence that 28 cannot finish.
const std::vector<DamageCase> kDamageCases = {
    {"empty file", ""},
    {"garbage", "this is not a preferences file\nat all\n"},
    {"binary noise", std::string("\0\xff\x10\x80\n", 5)},
    {"newer version", WithChecksum("salon-prefs 2\ni\tIsSound\t1\n")},
    {"foreign header", WithChecksum("prefs 1\ni\tIsSound\t1\n")},
    {"truncated mid checksum", kGood.substr(0, kGood.size() - 5)},
    {"truncated at a line break", kGood.substr(0, kGood.find('\n') + 1)},
    {"no final line break", kGood.substr(0, kGood.size() - 1)},
    {"bad checksum", [] {
         std::string s = kGood;
         // IsSound and the tab take eight characters, so + 8 lands on the 1. The entry stays well
         // formed with a 0, and only the checksum gives it away.
         s[s.find("IsSound\t1") + 8] = '0';
         return s;
     }()},
    {"malformed checksum", kGood.substr(0, kGood.rfind("crc32")) + "crc32 zz\n"},
    {"unknown entry type", WithChecksum(kHead + "x\tkey\tvalue\n")},
    {"missing field", WithChecksum(kHead + "i\tkey\n")},
    {"extra field", WithChecksum(kHead + "i\tkey\t1\t2\n")},
    {"bad escape", WithChecksum(kHead + "s\tkey\tbad \\q escape\n")},
    {"short hex escape", WithChecksum(kHead + "s\tkey\t\\x4\n")},
    {"trailing backslash", WithChecksum(kHead + "s\tkey\tend\\\n")},
    {"bad integer", WithChecksum(kHead + "i\tkey\t12a\n")},
    {"empty integer", WithChecksum(kHead + "i\tkey\t\n")},
    {"integer out of range", WithChecksum(kHead + "i\tkey\t2147483648\n")},
    {"invalid UTF-8", WithChecksum(kHead + "s\tkey\t\xc3\x28\n")},
    {"raw control character", WithChecksum(kHead + "s\tkey\ta\x01z\n")},
    {"carriage return line end", WithChecksum(kHead + "i\tkey\t1\r\n")},
    {"duplicate key", WithChecksum(kHead + "i\tkey\t1\ns\tkey\tx\n")},
    // Well formed, but beyond any real store: refused by its size alone.
    {"too large", PrefsCodec::Encode({{"IsSound", 1}, {"key", std::string(PlayerPrefs::kMaxFileBytes, 'k')}})},
};

TEST(PrefsDamagedFile, IsMovedAsideAndReplacedByAGoodOne) {
    for (const auto& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.Path() / PlayerPrefs::kFileName;
        WriteBytes(file, c.bytes);
        Recorder log{Recorder::CapturingLog{}};

        {
            // The inner scope ends this PlayerPrefs before the same file is opened again below.
            PlayerPrefs prefs;
            EXPECT_FALSE(prefs.Open(file));
            EXPECT_TRUE(prefs.IsPersistent());
            EXPECT_FALSE(prefs.HasKey("IsSound"));
            EXPECT_FALSE(prefs.HasKey("key"));

            const auto aside = AsideFiles(dir.Path());
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
            ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
            EXPECT_NE(log.Of(Recorder::Kind::Log)[0].find(file.string()), std::string::npos) << log.Of(Recorder::Kind::Log)[0];
            EXPECT_NE(log.Of(Recorder::Kind::Log)[0].find(aside[0].string()), std::string::npos) << log.Of(Recorder::Kind::Log)[0];
        }
        PlayerPrefs reopened;
        // A true result with no second log line shows that a good file now stands in the damaged
        // one's place.
        EXPECT_TRUE(reopened.Open(file));
        EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
    }
}

TEST(PrefsDamagedFile, CopiesNeverOverwriteEachOtherAndOnlyTheNewestAreKept) {
    TempDir dir;
    const fs::path file = dir.Path() / PlayerPrefs::kFileName;
    Recorder log{Recorder::CapturingLog{}};
    const auto kept = [&] {
        std::vector<std::string> contents;
        for (const auto& p : AsideFiles(dir.Path())) contents.push_back(ReadBytes(p));
        // Sorted by content, so the comparison does not depend on how the aside names are ordered.
        std::sort(contents.begin(), contents.end());
        return contents;
    };
    // Most likely all within one second, so the names differ only by their counter.
    for (int copy = 1; copy <= 5; ++copy) {
        WriteBytes(file, "damaged copy " + std::to_string(copy));
        PlayerPrefs prefs;
        EXPECT_FALSE(prefs.Open(file));
        // At two copies the limit of three is not reached, so both must be there; after the fifth,
        // 1 and 2 have been dropped.
        if (copy == 2) {
            EXPECT_EQ(kept(), (std::vector<std::string>{"damaged copy 1", "damaged copy 2"}));
        }
    }
    static_assert(PlayerPrefs::kKeptDamagedCopies == 3);
    EXPECT_EQ(kept(), (std::vector<std::string>{"damaged copy 3", "damaged copy 4", "damaged copy 5"}));
}

TEST(PrefsDamagedFile, ThatCannotBeMovedAsideIsLeftUntouched) {
    // A name so long that any aside name would be over the file-name limit.
    TempDir dir;
    // The aside suffix adds 25 characters, 9 for .damaged- and 16 for the stamp, so the name would
    // be 275 long, over the usual Linux limit of 255.
    const fs::path file = dir.Path() / std::string(250, 'p');
    WriteBytes(file, "damaged");
    Recorder log{Recorder::CapturingLog{}};
    {
        PlayerPrefs prefs;
        EXPECT_FALSE(prefs.Open(file));
        EXPECT_FALSE(prefs.IsPersistent());
        // Set and flushed on purpose: the value must be readable from memory while the file keeps
        // its bytes.
        prefs.SetInt("IsSound", 1);
        prefs.Flush();
        EXPECT_EQ(prefs.GetInt("IsSound"), 1);
    }
    EXPECT_EQ(ReadBytes(file), "damaged");
    EXPECT_EQ(ListNames(dir.Path()),
              (std::vector<std::string>{file.filename().string(), engine::FolderLock::kFileName}));
    ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_NE(log.Of(Recorder::Kind::Log)[0].find(file.string()), std::string::npos);
}

// Root reads through any permission, so what cannot be read is made another way.
struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::function<bool(const fs::path&)> untouched;
};

TEST(PrefsUnreadableFile, IsLeftAloneAndNothingIsSaved) {
    const std::vector<UnreadableCase> cases = {
        {"a folder",
         [](const fs::path& f) {
             fs::create_directory(f);
             // The file inside shows whether the folder was moved or emptied.
             WriteBytes(f / "inside", "kept");
         },
         [](const fs::path& f) { return ReadBytes(f / "inside") == "kept"; }},
        // Opening a pipe that nobody writes to must not hang the start either.
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         [](const fs::path& f) { return fs::is_fifo(f); }},
        // A regular file whose every read fails with an I/O error.
        {"an I/O error", [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); },
         [](const fs::path& f) { return fs::is_symlink(f) && fs::read_symlink(f) == "/proc/self/mem"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.Path() / PlayerPrefs::kFileName;
        c.make(file);
        Recorder log{Recorder::CapturingLog{}};
        {
            PlayerPrefs prefs;
            EXPECT_FALSE(prefs.Open(file));
            EXPECT_FALSE(prefs.IsPersistent());
            prefs.SetInt("IsSound", 1);
            prefs.Flush();
            EXPECT_EQ(prefs.GetInt("IsSound"), 1) << "still works in memory";
        }
        EXPECT_TRUE(c.untouched(file));
        EXPECT_TRUE(AsideFiles(dir.Path()).empty());
        // An ASSERT, because the next lines index the first entry and an EXPECT would go on into
        // an empty list.
        ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
        EXPECT_NE(log.Of(Recorder::Kind::Log)[0].find(file.string()), std::string::npos) << log.Of(Recorder::Kind::Log)[0];
        EXPECT_NE(log.Of(Recorder::Kind::Log)[0].find("not be saved"), std::string::npos) << log.Of(Recorder::Kind::Log)[0];
    }
}

}  // namespace
}  // namespace salon::testing::prefs
