/*
 * Checks how level text turns into a customer's look, first from strings and then from files on
 * disk. The string tests pass kGood or an edited copy to ParseLevel, which returns nothing on a
 * bad level and puts the reasons in the errors list. The file tests go through the loaders, whose
 * complaints are read from a capturing Recorder, and LoadLevelLook answers a failure with the
 * default look. Pictures are checked through a HasPicture function where one is passed in, so
 * plain parsing needs no art.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/art/HairLayout.hpp"
#include "content/levels/LevelFile.hpp"
#include "platform/core/Log.hpp"
#include "tools/artgen/Catalog.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/PlantedFiles.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::content {
namespace {
using namespace salon::content;

const char* kGood =
    "skin deep\n"
    "L1 3 2 0   # a comment\n"
    "L2 1 4 14\nL3 5 1 7\nR1 6 3 9\nR2 4 4 12\nR3 7 2 13\n";

// The values come from different lines and columns so that a wrong index or a swapped column
// shows: L2 is "1 4 14", so colour[1] must be 14 and not 4.
TEST(LevelFile, ReadsSkinAndEveryPiece) {
    std::vector<std::string> errors;
    auto look = ParseLevel(kGood, "good", errors);
    ASSERT_TRUE(look) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(look->skin, SkinTone::Deep);
    EXPECT_EQ(look->style[0], 3);
    EXPECT_EQ(look->length[2], 1);
    EXPECT_EQ(look->colour[1], 14);
    EXPECT_EQ(look->style[5], 7);
}

TEST(LevelFile, WordsAreSplitByAnyWhitespaceAndNumbersMayBeSigned) {
    std::vector<std::string> errors;
    // Mixes tabs, a vertical tab, doubled spaces and Windows line ends. The \r before a newline
    // must count as whitespace, or it would stick to "light" and to the last number.
    auto look = ParseLevel("skin\tlight\r\nL1 +3 2 0\r\n  L2\t1  4\v14\nL3 5 1 7\nR1 6 3 9\nR2 4 4 12\nR3 7 2 13", "spaced",
                           errors);
    ASSERT_TRUE(look) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(look->skin, SkinTone::Light);
    EXPECT_EQ(look->style[0], 3);
    EXPECT_EQ(look->colour[1], 14);
    EXPECT_EQ(look->colour[5], 13);  // the last line, with no newline after it
}

// The wording tells two kinds of failure apart. "-1" reads as a number and fails the style range,
// while "+-1", "4x", "1.5" and a value too large to hold are not accepted as numbers, so the whole
// line is refused.
TEST(LevelFile, RejectsWhatWouldBreakTheScene) {
    struct Case {
        std::string edit, from, to, error;
    } cases[] = {
        {"length 5", "L3 5 1 7", "L3 5 5 7", "length must be 1 to 4"},
        {"colour 15", "L3 5 1 7", "L3 5 1 15", "colour must be 0 to 14"},
        {"style 0", "L3 5 1 7", "L3 0 1 7", "style must be"},
        {"missing piece", "R3 7 2 13\n", "", "piece R3 is missing"},
        {"twice", "R3 7 2 13", "L1 7 2 13", "L1 is given twice"},
        {"skin", "skin deep", "skin green", "skin must be"},
        {"short line", "L2 1 4 14", "L2 1 4", "needs a style, a length and a colour"},
        {"unknown", "L2 1 4 14", "L9 1 4 14", "unknown entry 'L9'"},
        {"long line", "L2 1 4 14", "L2 1 4 14 2", "needs a style, a length and a colour"},
        {"not a number", "L2 1 4 14", "L2 1 4x 14", "needs a style, a length and a colour"},
        {"a fraction", "L2 1 4 14", "L2 1.5 4 14", "needs a style, a length and a colour"},
        {"two signs", "L2 1 4 14", "L2 +-1 4 14", "needs a style, a length and a colour"},
        {"too large", "L2 1 4 14", "L2 99999999999 4 14", "needs a style, a length and a colour"},
        {"negative", "L2 1 4 14", "L2 -1 4 14", "style must be"},
    };
    for (const auto& c : cases) {
        std::string text = kGood;
        // The text to replace must occur in kGood: otherwise find returns npos and replace throws
        // out_of_range.
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseLevel(text, "bad", errors)) << c.edit;
        // Searches all messages together, since one edit can break two rules: turning R3 into L1
        // repeats L1 and also leaves R3 missing.
        std::string all;
        for (auto& e : errors) all += e + "\n";
        EXPECT_NE(all.find(c.error), std::string::npos) << c.edit << ": " << all;
    }
}

// The pictures kGood's pieces show, written out by hand: style folder, length prefix, slot 1..6.
const std::set<std::string> kGoodPictures = {
    "quorvantel/quorvantel/xuatfile/nhanvat/toc/3/N_1", "quorvantel/quorvantel/xuatfile/nhanvat/toc/1/D_2",
    "quorvantel/quorvantel/xuatfile/nhanvat/toc/5/SN_3", "quorvantel/quorvantel/xuatfile/nhanvat/toc/6/V_4",
    "quorvantel/quorvantel/xuatfile/nhanvat/toc/4/D_5", "quorvantel/quorvantel/xuatfile/nhanvat/toc/7/N_6",
};

// The path follows from the piece: the length picks the prefix (1 SN, 2 N, 3 V, 4 D) and the piece
// picks the slot. R1 with style 6 and length 3 shows 6/V_4; at length 1 it asks for 6/SN_4, which
// is not in the set.
TEST(LevelFile, APieceWithoutItsPictureIsNamedByLine) {
    const HasPicture inTree = [](const std::string& path) { return kGoodPictures.count(path) > 0; };
    std::vector<std::string> errors;
    EXPECT_TRUE(ParseLevel(kGood, "lvl", errors, inTree)) << (errors.empty() ? "" : errors.front());
    struct Case {
        std::string from, to, error;
    } cases[] = {
        {"L3 5 1 7", "L3 9 1 7", "lvl:4: L3: style 9 at length 1 has no picture 'quorvantel/quorvantel/xuatfile/nhanvat/toc/9/SN_3'"},
        {"R1 6 3 9", "R1 6 1 9", "lvl:5: R1: style 6 at length 1 has no picture 'quorvantel/quorvantel/xuatfile/nhanvat/toc/6/SN_4'"},
    };
    for (const auto& c : cases) {
        std::string text = kGood;
        text.replace(text.find(c.from), c.from.size(), c.to);
        errors.clear();
        EXPECT_FALSE(ParseLevel(text, "lvl", errors, inTree)) << c.to;
        // One missing picture gives exactly one message, with no follow-up errors about the same
        // piece.
        ASSERT_EQ(errors.size(), 1u) << c.to;
        EXPECT_EQ(errors[0], c.error);
    }
}

// The game and the generator must agree on every path, or a level could pass and still show nothing.
TEST(LevelFile, PiecePathsAreThePathsTheArtIsDrawnAt) {
    for (const int style : salon::art::kStyles)
        for (int slot = 1; slot <= 6; ++slot)
            for (int length = 1; length <= 4; ++length)
                EXPECT_EQ(HairPiecePath(style, slot, length), artgen::HairPath(style, slot, length));
    // Lengths run from 1 to 4; one past the end gives an empty path, not a made-up one.
    EXPECT_EQ(HairPiecePath(3, 2, 5), "");
}

TEST(LevelFile, LoadingChecksThePicturesInTheTree) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("salon-level-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the loader opens the file.
    std::ofstream(root / "levels/NV_Test.level") << kGood;
    for (const auto& path : kGoodPictures) {
        fs::create_directories((root / path).parent_path());
        // Three letters are no real image, yet the level must load: the check is about the file
        // being there, not about decoding it.
        std::ofstream(root / (path + ".png")) << "png";
    }
    {
        Recorder log{Recorder::CapturingLog{}};
        EXPECT_EQ(LoadLevelLook(root, "NV_Test").style[5], 7);
        EXPECT_TRUE(log.Of(Recorder::Kind::Log).empty()) << log.Of(Recorder::Kind::Log).front();
    }
    fs::remove(root / "quorvantel/quorvantel/xuatfile/nhanvat/toc/7/N_6.png");
    Recorder log{Recorder::CapturingLog{}};
    EXPECT_EQ(LoadLevelLook(root, "NV_Test").style[5], CustomerLook{}.style[5]);
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, (root / "levels/NV_Test.level").string() + ":7: R3: style 7 at length 2 has no picture"));
    fs::remove_all(root);
}

// Reads the levels from the source folder but looks for their pictures in the asset folder, so the
// art has to be built before this test can pass.
TEST(LevelFile, EveryCommittedLevelReadsAndHasItsArt) {
    const HasPicture built = [](const std::string& path) {
        return std::filesystem::is_regular_file(SALON_ASSET_DIR "/" + path + ".png");
    };
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SALON_SOURCE_DIR "/content/levels")) {
        if (entry.path().extension() != ".level") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> errors;
        EXPECT_TRUE(ParseLevel(text.str(), entry.path().string(), errors, built)) << (errors.empty() ? "" : errors.front());
        ++count;
    }
    // Without this, a wrong or empty folder would pass with nothing checked.
    EXPECT_GE(count, 1);
}

// Compares with a fresh CustomerLook, so the test still holds if the default values change.
TEST(LevelFile, MissingFileKeepsTheDefaultLookAndSaysWhere) {
    Recorder log{Recorder::CapturingLog{}};
    CustomerLook look = LoadLevelLook("/nonexistent-salon-root", "NV_Datrang9");
    EXPECT_EQ(look.length[0], CustomerLook{}.length[0]);
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "/nonexistent-salon-root/levels/NV_Datrang9.level"));
}

// Level files are read at start: one that is not a small regular file is refused unread, by name.
TEST(LevelFile, APipeADeviceOrAHugeFileIsRefusedNamingTheFile) {
    for (const auto& planted : PlantedCases()) {
        SCOPED_TRACE(planted.label);
        // A new folder for each case, so one planted file cannot affect the next.
        prefs::TempDir root;
        const auto file = root.Path() / "levels" / "NV_Test.level";
        Plant(planted.kind, file);
        Recorder log{Recorder::CapturingLog{}};
        EXPECT_FALSE(LoadLevel(root.Path(), "NV_Test"));
        EXPECT_EQ(LoadLevelLook(root.Path(), "NV_Test").style[0], CustomerLook{}.style[0]);
        // Two lines because both loaders ran: each reports the refusal once, with the quoted path
        // and the reason.
        ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 2u);
        for (const auto& line : log.Of(Recorder::Kind::Log)) {
            EXPECT_NE(line.find(std::string("'").append(file.string()).append("'")), std::string::npos) << line;
            EXPECT_NE(line.find(planted.reason), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace salon::testing::content
