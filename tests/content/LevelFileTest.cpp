#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/levels/LevelFile.hpp"
#include "platform/core/Log.hpp"

namespace salon::content {
namespace {

const char* kGood =
    "skin deep\n"
    "L1 3 2 0   # a comment\n"
    "L2 1 4 14\nL3 5 1 7\nR1 6 3 9\nR2 4 4 12\nR3 7 2 13\n";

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
    };
    for (const auto& c : cases) {
        std::string text = kGood;
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseLevel(text, "bad", errors)) << c.edit;
        std::string all;
        for (auto& e : errors) all += e + "\n";
        EXPECT_NE(all.find(c.error), std::string::npos) << c.edit << ": " << all;
    }
}

TEST(LevelFile, EveryCommittedLevelReads) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SALON_SOURCE_DIR "/content/levels")) {
        if (entry.path().extension() != ".level") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> errors;
        EXPECT_TRUE(ParseLevel(text.str(), entry.path().string(), errors)) << (errors.empty() ? "" : errors.front());
        ++count;
    }
    EXPECT_GE(count, 1);
}

TEST(LevelFile, MissingFileKeepsTheDefaultLookAndSaysWhere) {
    engine::LogCapture log;
    CustomerLook look = LoadLevelLook("/nonexistent-salon-root", "NV_Datrang9");
    EXPECT_EQ(look.length[0], CustomerLook{}.length[0]);
    EXPECT_TRUE(log.Contains("/nonexistent-salon-root/levels/NV_Datrang9.level"));
}

}  // namespace
}  // namespace salon::content
