/*
 * Builds throwaway asset folders and checks the verdict on each. AssetTreeProblem has to return a
 * text naming the folder and the fault, and CheckAssetTree has to turn that into false plus a
 * single log line. A good tree must give no problem text and leave the log empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/AssetTree.hpp"
#include "platform/core/Log.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::startup {
namespace {
namespace fs = std::filesystem;

class AssetTreeCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        // The removal below clears what an earlier process with the same id may have left.
        root_ = fs::temp_directory_path() / ("salon-assets-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(AssetTreeCheck, RefusesATreeThatCannotShowAnything) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* why;
    } cases[] = {
        {"missing", [](const fs::path&) {}, "does not exist"},
        {"file", [](const fs::path& p) { std::ofstream(p) << "x"; }, "is not a folder"},
        {"empty", [](const fs::path& p) { fs::create_directory(p); }, "is empty"},
        {"no manifest",
         [](const fs::path& p) {
             // The folder holds a picture, so it gets past the emptiness check and fails for the
             // lack of a manifest alone.
             fs::create_directories(p / "ui");
             std::ofstream(p / "ui/tray.png") << "png";
         },
         "has no sprite manifest"},
        {"blank manifest",
         [](const fs::path& p) {
             fs::create_directory(p);
             // The file has bytes but no entry, so looking at its size would not be enough to
             // refuse it.
             std::ofstream(p / "sprites.meta") << "\n  \n";
         },
         "has an empty sprite manifest"},
    };
    for (const auto& c : cases) {
        const fs::path tree = root_ / c.name;
        c.make(tree);
        const auto problem = AssetTreeProblem(tree);
        ASSERT_TRUE(problem) << c.name;
        // The expected text is the quoted path followed by the reason, so the second case must
        // contain a path ending in /file' and then "is not a folder".
        EXPECT_NE(problem->find(std::string("'").append(tree.native()).append("' ").append(c.why)), std::string::npos) << *problem;
        // Created after the call above, so the single line counted below belongs to
        // CheckAssetTree.
        Recorder log{Recorder::CapturingLog{}};
        EXPECT_FALSE(CheckAssetTree(tree));
        ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
        EXPECT_TRUE(log.Contains(Recorder::Kind::Log, tree.string())) << log.Of(Recorder::Kind::Log)[0];
    }
}

TEST_F(AssetTreeCheck, AcceptsATreeWithAManifest) {
    // The manifest names a picture that is not in the folder, and the tree is still accepted: this
    // check does not look for the pictures themselves.
    std::ofstream(root_ / "sprites.meta") << "ui/tray 0.5 0.5\n";
    Recorder log{Recorder::CapturingLog{}};
    EXPECT_FALSE(AssetTreeProblem(root_));
    EXPECT_TRUE(CheckAssetTree(root_));
    EXPECT_TRUE(log.Of(Recorder::Kind::Log).empty());
    EXPECT_FALSE(AssetTreeProblem(SALON_ASSET_DIR)) << "the built tree";
}

}  // namespace
}  // namespace salon::testing::startup
