#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "platform/core/Log.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/prefs/PrefsCodec.hpp"
#include "tests/prefs/TempDir.hpp"

namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefsCodec;
using salontest::ReadBytes;
using salontest::WriteBytes;

std::string WithChecksum(const std::string& body) {
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08x\n", static_cast<unsigned>(PrefsCodec::Crc32(body)));
    return body + line;
}

const std::string kGood = PrefsCodec::Encode({{"IsSound", 1}, {"MoveGameCache", std::string("{\"a\": 1}")}});
const std::string kHead = "salon-prefs 1\n";

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    static const std::regex pattern(R"(prefs\.txt\.damaged-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& name : salontest::ListNames(dir))
        if (std::regex_match(name, pattern)) found.push_back(dir / name);
    return found;
}

struct DamageCase {
    const char* name;
    std::string bytes;
};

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
};

TEST(PrefsDamagedFile, IsMovedAsideAndReplacedByAGoodOne) {
    for (const auto& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        salontest::TempDir dir;
        const fs::path file = dir.Path() / PlayerPrefs::kFileName;
        WriteBytes(file, c.bytes);
        engine::LogCapture log;

        PlayerPrefs prefs;
        EXPECT_FALSE(prefs.Open(file));
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_FALSE(prefs.HasKey("IsSound"));
        EXPECT_FALSE(prefs.HasKey("key"));

        const auto aside = AsideFiles(dir.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(aside[0].string()), std::string::npos) << log.Lines()[0];

        prefs.Flush();
        PlayerPrefs reopened;
        EXPECT_TRUE(reopened.Open(file));
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST(PrefsDamagedFile, ASecondDamagedFileNeverOverwritesTheFirst) {
    salontest::TempDir dir;
    const fs::path file = dir.Path() / PlayerPrefs::kFileName;
    engine::LogCapture log;
    WriteBytes(file, "first damaged copy");
    {
        PlayerPrefs prefs;
        EXPECT_FALSE(prefs.Open(file));
    }
    WriteBytes(file, "second damaged copy");  // most likely within the same second
    {
        PlayerPrefs prefs;
        EXPECT_FALSE(prefs.Open(file));
    }
    std::vector<std::string> kept;
    for (const auto& p : AsideFiles(dir.Path())) kept.push_back(ReadBytes(p));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damaged copy", "second damaged copy"}));
}

TEST(PrefsDamagedFile, AFolderInThePlaceOfTheFileIsMovedAside) {
    salontest::TempDir dir;
    const fs::path file = dir.Path() / PlayerPrefs::kFileName;
    fs::create_directory(file);
    WriteBytes(file / "inside", "kept");
    engine::LogCapture log;

    PlayerPrefs prefs;
    EXPECT_FALSE(prefs.Open(file));
    const auto aside = AsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0] / "inside"), "kept");
    EXPECT_EQ(log.Lines().size(), 1u);
    prefs.SetInt("IsSound", 1);
    prefs.Flush();
    EXPECT_TRUE(fs::is_regular_file(file));
}

TEST(PrefsDamagedFile, ThatCannotBeMovedAsideIsLeftUntouched) {
    // A name so long that any aside name would be over the file-name limit.
    salontest::TempDir dir;
    const fs::path file = dir.Path() / std::string(250, 'p');
    WriteBytes(file, "damaged");
    engine::LogCapture log;
    {
        PlayerPrefs prefs;
        EXPECT_FALSE(prefs.Open(file));
        EXPECT_FALSE(prefs.IsPersistent());
        prefs.SetInt("IsSound", 1);
        prefs.Flush();
        EXPECT_EQ(prefs.GetInt("IsSound"), 1);
    }
    EXPECT_EQ(ReadBytes(file), "damaged");
    EXPECT_EQ(salontest::ListNames(dir.Path()).size(), 1u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos);
}

}  // namespace
