/*
 * Level text goes through the parser and the loader, and what comes back is compared with the
 * numbers written in it. One well-formed text serves as the base, and Edit swaps a single piece of
 * it so that a failure has one cause. The parser hands back data or nothing and puts its messages
 * in a vector of errors, with an optional predicate saying which pictures exist. Later tests move
 * from text in memory to a temporary folder read by LoadLevel, then to the shipped crowns and
 * first level.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/levels/LevelFile.hpp"
#include "tests/content/LevelText.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::content {
namespace {
using namespace salon::content;

// Start on lines 1..7, target on lines 8..14.
const char* kTargetLevel =
    "skin light\n"
    "L1 2 4 12\nL2 2 4 12\nL3 2 4 12\nR1 2 4 12\nR2 2 4 12\nR3 2 4 12\n"
    "target L1 1 2 0\ntarget L2 2 4 0\ntarget L3 2 4 0\n"
    "target R1 1 2 0\ntarget R2 2 4 0\ntarget R3 3 3 5\n"
    "target crown 2\n";

// Pieces are indexed in the order L1, L2, L3, R1, R2, R3, so index 0 is L1 and index 5 is R3. The
// line 'target R3 3 3 5' must therefore come back as style 3, length 3, colour 5 at index 5.
TEST(LevelTarget, ReadsTheTargetBesideTheStart) {
    std::vector<std::string> errors;
    auto data = ParseLevelData(kTargetLevel, "lvl", errors);
    // front() on an empty vector is undefined, so the message is fetched only when there is one.
    ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(data->start.style[0], 2);
    EXPECT_EQ(data->start.colour[5], 12);
    EXPECT_EQ(data->target.style[0], 1);
    EXPECT_EQ(data->target.length[0], 2);
    EXPECT_EQ(data->target.colour[0], 0);
    EXPECT_EQ(data->target.style[5], 3);
    EXPECT_EQ(data->target.length[5], 3);
    EXPECT_EQ(data->target.colour[5], 5);
    EXPECT_EQ(data->target.crown, 2);

    // The vector is reused, and an old message left in it would be printed as the reason for the
    // next failure.
    errors.clear();
    auto bare = ParseLevelData(Edit(kTargetLevel, "target crown 2", "target crown none"), "lvl", errors);
    ASSERT_TRUE(bare) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(bare->target.crown, TargetLook::kNoCrown);
}

TEST(LevelTarget, EachBadTargetLineIsNamedByFileAndLine) {
    struct Case {
        std::string from, to, error;
    } cases[] = {
        {"target L3 2 4 0", "target L3 2 5 0", "lvl:10: target L3: length must be 1 to 4"},
        {"target L3 2 4 0", "target L3 2 4 15", "lvl:10: target L3: colour must be 0 to 14"},
        {"target L3 2 4 0", "target L3 0 4 0", "lvl:10: target L3: style must be a positive folder number"},
        {"target L3 2 4 0", "target L3 2 4", "lvl:10: target L3 needs a style, a length and a colour"},
        {"target L3 2 4 0", "target L1 2 4 0", "lvl:10: target L1 is given twice"},
        {"target L3 2 4 0", "target L9 2 4 0", "lvl:10: unknown entry 'target L9'"},
        {"target L3 2 4 0", "target", "lvl:10: target needs a piece or 'crown'"},
        {"target crown 2", "target crown gold", "lvl:14: target crown must be 'none' or a crown number from 1, not 'gold'"},
        {"target crown 2", "target crown 0", "lvl:14: target crown must be 'none' or a crown number from 1, not '0'"},
        {"target crown 2", "target crown 2 3", "lvl:14: target crown needs one value"},
        {"target crown 2", "target crown", "lvl:14: target crown needs one value"},
        {"target crown 2", "target crown 2\ntarget crown none", "lvl:15: target crown is given twice"},
        {"target R3 3 3 5\n", "", "lvl: target R3 is missing"},
        {"target crown 2\n", "", "lvl: no target crown line"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseLevelData(Edit(kTargetLevel, c.from, c.to), "lvl", errors)) << c.to;
        // errors[0] is read next, so an empty vector has to end the test here.
        ASSERT_FALSE(errors.empty()) << c.to;
        // The message is cut to the expected length before comparing, so the parser may add more
        // words after the part given in the table.
        EXPECT_EQ(errors[0].substr(0, c.error.size()), c.error) << c.to << " gave " << errors[0];
    }
}

// The customer alone may still come without a target; the level as a whole may not.
TEST(LevelTarget, OnlyTheWholeLevelNeedsATarget) {
    // The cut falls at the first 'target', which leaves the skin line and the six start pieces.
    const std::string startOnly = std::string(kTargetLevel).substr(0, std::string(kTargetLevel).find("target"));
    std::vector<std::string> errors;
    EXPECT_TRUE(ParseLevel(startOnly, "lvl", errors));
    EXPECT_FALSE(ParseLevelData(startOnly, "lvl", errors));
    // A bad target line spoils the start too: the file is wrong as a whole.
    errors.clear();
    // Length 9 is outside 1 to 4, and ParseLevel must refuse it although it accepts a text with no
    // target lines.
    EXPECT_FALSE(ParseLevel(Edit(kTargetLevel, "target L2 2 4 0", "target L2 2 9 0"), "lvl", errors));
}

TEST(LevelTarget, TheTargetsPicturesMustExist) {
    std::set<std::string> pictures;
    // HairPiecePath takes style, slot and length, with slots counted from 1, so R3 is slot 6 here
    // but index 5 in the look. These six pictures serve the whole start look and also the targets
    // of L2, L3 and R2, which stay at style 2, length 4.
    for (int slot = 1; slot <= 6; ++slot) pictures.insert(HairPiecePath(2, slot, 4));
    pictures.insert(HairPiecePath(1, 1, 2));
    pictures.insert(HairPiecePath(1, 4, 2));
    pictures.insert(HairPiecePath(2, 2, 4));
    pictures.insert(HairPiecePath(3, 6, 3));
    pictures.insert(CrownPath(2));
    const HasPicture inTree = [&](const std::string& path) { return pictures.count(path) > 0; };
    std::vector<std::string> errors;
    EXPECT_TRUE(ParseLevelData(kTargetLevel, "lvl", errors, inTree)) << (errors.empty() ? "" : errors.front());

    struct Case {
        std::string from, to, error;
    } cases[] = {
        {"target R3 3 3 5", "target R3 3 1 5",
         "lvl:13: target R3: style 3 at length 1 has no picture '" + HairPiecePath(3, 6, 1) + "'"},
        {"target crown 2", "target crown 4", "lvl:14: target crown 4 has no picture '" + CrownPath(4) + "'"},
    };
    for (const auto& c : cases) {
        errors.clear();
        EXPECT_FALSE(ParseLevelData(Edit(kTargetLevel, c.from, c.to), "lvl", errors, inTree)) << c.to;
        // The edited line is the one thing wrong, so a second message would mean a good picture
        // was reported too.
        ASSERT_EQ(errors.size(), 1u) << c.to;
        EXPECT_EQ(errors[0], c.error);
    }
    EXPECT_EQ(CrownPath(TargetLook::kNoCrown), "");
}

TEST(LevelTarget, EveryDrawnCrownCanBeAskedFor) {
    for (int crown = 1; crown <= 3; ++crown)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SALON_ASSET_DIR) / (CrownPath(crown) + ".png")))
            << CrownPath(crown);
}

TEST(LevelTarget, LoadingReportsTheFileAndGivesNothingWhenWrong) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running side by side out of one another's
    // folder.
    const fs::path root = fs::temp_directory_path() / ("salon-target-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // LoadLevel reads it. With the crown set to none, no crown picture has to be put in the
    // folder.
    std::ofstream(root / "levels/NV_Test.level") << Edit(kTargetLevel, "target crown 2", "target crown none");
    // The parent folders come first, because opening an ofstream does not create them. Three
    // letters are enough as content: the load has to find the file, not decode it.
    auto put = [&](const std::string& path) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / (path + ".png")) << "png";
    };
    for (int slot = 1; slot <= 6; ++slot) put(HairPiecePath(2, slot, 4));
    put(HairPiecePath(1, 1, 2));
    put(HairPiecePath(1, 4, 2));
    {
        // Each block has its own Recorder, so messages from one load cannot satisfy or spoil the
        // checks on another.
        Recorder log{Recorder::CapturingLog{}};
        EXPECT_FALSE(LoadLevel(root, "NV_Test"));  // R3's target picture is not there
        EXPECT_TRUE(log.Contains(Recorder::Kind::Log, (root / "levels/NV_Test.level").string() + ":13: target R3"));
    }
    put(HairPiecePath(3, 6, 3));
    {
        Recorder log{Recorder::CapturingLog{}};
        auto data = LoadLevel(root, "NV_Test");
        ASSERT_TRUE(data);
        EXPECT_EQ(data->target.colour[5], 5);
        EXPECT_TRUE(log.Of(Recorder::Kind::Log).empty());
    }
    {
        Recorder log{Recorder::CapturingLog{}};
        EXPECT_FALSE(LoadLevel(root, "NV_None"));
        EXPECT_TRUE(log.Contains(Recorder::Kind::Log, (root / "levels/NV_None.level").string()));
    }
    fs::remove_all(root);
}

// The first level must differ from its start a little, or there is nothing to do.
TEST(LevelTarget, TheFirstLevelAsksForAChangeAndItsArtIsBuilt) {
    std::ifstream in(SALON_SOURCE_DIR "/content/levels/NV_Datrang1.level");
    std::stringstream text;
    text << in.rdbuf();
    const HasPicture built = [](const std::string& path) {
        return std::filesystem::is_regular_file(SALON_ASSET_DIR "/" + path + ".png");
    };
    std::vector<std::string> errors;
    auto data = ParseLevelData(text.str(), "NV_Datrang1", errors, built);
    ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
    int changed = 0;
    // The comparisons are joined with ||, so a piece adds at most 1 however many of its values
    // differ. The crown is not counted: a level that changed nothing else would fail.
    for (int i = 0; i < 6; ++i)
        changed += data->start.style[i] != data->target.style[i] || data->start.length[i] != data->target.length[i] ||
                   data->start.colour[i] != data->target.colour[i];
    EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace salon::testing::content
