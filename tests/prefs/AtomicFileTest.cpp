/*
 * Puts AtomicFile::Write through concurrent use, failing targets and a symbolic link, and checks
 * that a reader sees only whole contents and that no temporary file stays in the folder. Write
 * reports by its return value: an empty string means success, anything else says what went wrong.
 * Each test works in its own TempDir, so a folder listing can be compared exactly.
 */
#include "platform/core/AtomicFile.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "tests/prefs/TempDir.hpp"

namespace salon::testing::prefs {
namespace {
namespace fs = std::filesystem;
using engine::AtomicFile;

// Writers that shared a temporary name used to interleave into one file and rename the mix in.
TEST(AtomicFile, ConcurrentWritersAndAReaderOnlyEverSeeWholeFiles) {
    TempDir dir;
    const fs::path file = dir.Path() / "shared.bin";
    constexpr int kWriters = 6, kRounds = 25;
    std::vector<std::string> contents;
    // Each content differs in length, letter and ending, from 20000 times 'a' to 24885 times 'f',
    // so a mixed or cut-off file matches none of the set.
    for (int w = 0; w < kWriters; ++w)
        contents.push_back(std::string(20000 + w * 977, static_cast<char>('a' + w)) + "end" + std::to_string(w));
    const std::set<std::string> whole(contents.begin(), contents.end());
    // Written before the reader starts, so that its first read already finds a whole file.
    ASSERT_TRUE(AtomicFile::Write(file, contents[0]).empty());

    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, failures{0}, reads{0};
    std::thread reader([&] {
        while (!done) {
            if (!whole.count(ReadBytes(file))) ++torn;
            ++reads;
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int r = 0; r < kRounds; ++r)
                if (!AtomicFile::Write(file, contents[static_cast<std::size_t>(w)]).empty()) ++failures;
        });
    for (auto& t : writers) t.join();
    // Set only after the writers have joined, so the reader runs for as long as they do.
    done = true;
    reader.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(whole.count(ReadBytes(file)), 1u);
    EXPECT_EQ(ListNames(dir.Path()), std::vector<std::string>{"shared.bin"});
}

TEST(AtomicFile, AFailedWriteSaysWhereAndLeavesNothingBehind) {
    TempDir dir;
    const fs::path folderAtTarget = dir.Path() / "photo.png";
    fs::create_directory(folderAtTarget);
    const fs::path missingFolder = dir.Path() / "absent" / "photo.png";
    // A file cannot be renamed over a folder, and none can be created in a folder that does not
    // exist.
    for (const fs::path& target : {folderAtTarget, missingFolder}) {
        const std::string why = AtomicFile::Write(target, "bytes");
        EXPECT_NE(why.find(target.filename().string()), std::string::npos) << why;
    }
    EXPECT_EQ(ListNames(dir.Path()), std::vector<std::string>{"photo.png"});
    EXPECT_TRUE(fs::is_empty(folderAtTarget));
}

TEST(AtomicFile, ReplacesALinkAtTheTargetInsteadOfWritingThroughIt) {
    TempDir dir;
    const fs::path victim = dir.Path() / "victim";
    WriteBytes(victim, "kept");
    const fs::path file = dir.Path() / "shot.png";
    fs::create_symlink(victim, file);
    // Renaming replaces the link itself, so what it pointed to keeps its bytes.
    ASSERT_TRUE(AtomicFile::Write(file, "new").empty());
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(ReadBytes(victim), "kept");
}

}  // namespace
}  // namespace salon::testing::prefs
