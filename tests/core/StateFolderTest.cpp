// The log file and where it and the crash reports live.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/LogFile.hpp"
#include "platform/core/StateFolder.hpp"
#include "tests/prefs/TempDir.hpp"

namespace salon::testing::core {
namespace {
namespace fs = std::filesystem;
using engine::LogFile;
using engine::StateFolder;

// Walks down the order of preference by removing the winning source from row to row, with the less
// preferred ones still set where that matters.
TEST(StateFolder, TakesTheFirstPlaceThatIsKnown) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        std::optional<std::string> commandLine, dataDir;
        Env env;
        fs::path expected;
    };
    // With all three variables set, the first two rows show that the winner is chosen by rank and
    // not by being the only one present.
    const Env all{{"SALON_STATE_DIR", "/own"}, {"XDG_STATE_HOME", "/xdg"}, {"HOME", "/home/k"}};
    const Case cases[] = {
        {"the command line first", "/cli", "/data", all, "/cli"},
        {"then SALON_STATE_DIR", std::nullopt, "/data", all, "/own"},
        {"then a data folder named on the command line", std::nullopt, "/data",
         {{"XDG_STATE_HOME", "/xdg"}, {"HOME", "/home/k"}}, "/data"},
        {"or one named by SALON_DATA_DIR", std::nullopt, std::nullopt,
         {{"SALON_DATA_DIR", "/envdata"}, {"XDG_STATE_HOME", "/xdg"}}, "/envdata"},
        {"then XDG_STATE_HOME", std::nullopt, std::nullopt, {{"XDG_STATE_HOME", "/xdg"}, {"HOME", "/home/k"}}, "/xdg/salon"},
        {"a relative XDG_STATE_HOME is ignored", std::nullopt, std::nullopt,
         {{"XDG_STATE_HOME", "rel"}, {"HOME", "/home/k"}}, "/home/k/.local/state/salon"},
        {"then the home folder", std::nullopt, std::nullopt, {{"HOME", "/home/k"}}, "/home/k/.local/state/salon"},
        {"nothing known", std::nullopt, std::nullopt, {}, ""},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // The lookup is passed in, so the result depends on the row and not on the machine's real
        // environment. An unset variable is nullopt, which keeps it distinct from one set to
        // nothing.
        const auto env = [&](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(StateFolder::Resolve(c.commandLine, c.dataDir, env), c.expected) << c.name;
        // With no source at all the result is an empty path, and the log has to say so.
        if (c.expected.empty()) {
            EXPECT_TRUE(log.Contains("no folder for the log")) << c.name;
        }
    }
}

// Returns the whole file as text; a file that cannot be opened reads as empty.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogFile, CopiesEveryLineAndKeepsOneOlderFileWhenFull) {
    prefs::TempDir dir;
    const fs::path folder = dir.Path() / "state";
    {
        engine::LogCapture seen;  // stands for standard error: the lines still reach it
        LogFile file;
        // The folder does not exist yet, so Open has to create it. The limit of 100 bytes is small
        // enough to reach with a few lines.
        ASSERT_TRUE(file.Open(folder, 100));
        engine::Log::Info("first line");
        engine::Log::Warning("second line");
        EXPECT_TRUE(seen.Contains("first line"));
        // Info lines are written bare and warnings get a prefix: 11 bytes and 21 bytes with their
        // newlines.
        EXPECT_EQ(Read(folder / "salon.log"), "first line\nwarning: second line\n");
        // 32 bytes so far and 29 a line: 90 after two more, and the next would pass 100.
        for (int i = 0; i < 2; ++i) engine::Log::Info("a line of twenty-nine bytes!");
        EXPECT_FALSE(fs::exists(folder / "salon.log.1"));
        // These 15 bytes would bring 90 to 105, so the full file is set aside first and the line
        // starts the new one whole.
        engine::Log::Info("over the limit");
        EXPECT_EQ(Read(folder / "salon.log"), "over the limit\n");
        EXPECT_NE(Read(folder / "salon.log.1").find("first line"), std::string::npos);
        // From 15 bytes, two lines reach 73 and the third would make 102, so the file is set
        // aside. Three lines make 87 and the sixth sets it aside again. That second change pushes
        // out the text holding "first line" for good and leaves 87 bytes in the current file.
        for (int i = 0; i < 8; ++i) engine::Log::Info("a line of twenty-nine bytes!");
        EXPECT_EQ(Read(folder / "salon.log.1").find("first line"), std::string::npos) << "only one older file is kept";
        EXPECT_LE(fs::file_size(folder / "salon.log"), 100u);
    }
    // Closed: the previous sink is back and nothing more is written.
    engine::LogCapture after;
    engine::Log::Info("after closing");
    EXPECT_TRUE(after.Contains("after closing"));
    EXPECT_EQ(Read(folder / "salon.log").find("after closing"), std::string::npos);
}

TEST(LogFile, AFullFileFromTheLastRunIsSetAsideAtOnce) {
    prefs::TempDir dir;
    // The temporary stream closes at the end of this statement, so all 201 bytes are on disk
    // before the log opens.
    std::ofstream(dir.Path() / "salon.log") << std::string(200, 'x') << "\n";
    LogFile file;
    ASSERT_TRUE(file.Open(dir.Path(), 100));
    // The size is checked on opening, before a line is logged: the old content moves over whole
    // and the new file starts empty.
    EXPECT_EQ(fs::file_size(dir.Path() / "salon.log"), 0u);
    EXPECT_EQ(fs::file_size(dir.Path() / "salon.log.1"), 201u);
}

TEST(LogFile, AFolderThatCannotBeWrittenCostsOnlyTheFile) {
    prefs::TempDir dir;
    // A plain file holding the folder's name makes it impossible to create or write the log there.
    std::ofstream(dir.Path() / "taken") << "a file where the folder should be";
    engine::LogCapture log;
    LogFile file;
    EXPECT_FALSE(file.Open(dir.Path() / "taken"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(log.Contains("log file: cannot write"));
    // A failed Open leaves the earlier sink in place, so logging goes on without the file.
    engine::Log::Info("still logged");
    EXPECT_TRUE(log.Contains("still logged"));
}

}  // namespace
}  // namespace salon::testing::core
