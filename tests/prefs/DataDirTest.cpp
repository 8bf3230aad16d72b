/*
 * Checks how the folder for saved preferences is chosen and what a store does when there is none.
 * Each test prepares its inputs, calls ResolveDataDir and compares the returned path; most also
 * count the captured log lines. The environment belongs to the whole process, so the tests that
 * change it hold a guard that puts it back on the way out. The last two tests pass the resolved
 * path on to OpenInDataDir, tying the two calls together.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/core/Log.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::prefs {
namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;

// Sets the variables the data folder depends on for one test and puts the old values back.
class DataDirEnv {
public:
    DataDirEnv() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~DataDirEnv() {
        // saved_[i] belongs to kNames[i] because the constructor pushes in that order. A variable
        // that was unset is unset again, not left empty.
        for (std::size_t i = 0; i < saved_.size(); ++i) Set(kNames[i], saved_[i]);
    }
    DataDirEnv(const DataDirEnv&) = delete;
    DataDirEnv& operator=(const DataDirEnv&) = delete;

    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    static constexpr const char* kNames[] = {"SALON_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved_;
};

// A nullopt field means absent, an empty string means present but blank; both forms are tested.
struct OrderCase {
    const char* name;
    std::optional<std::string> option, salon, xdg, home;
    std::string expected;  // relative to the temp root
    std::size_t logLines;
};

TEST(PrefsDataDir, OptionThenEnvironmentThenXdgThenHome) {
    const std::string opt = "opt", env = "env", xdg = "xdg", home = "home";
    const std::vector<OrderCase> cases = {
        {"option wins", opt, env, xdg, home, "opt", 0},
        {"then SALON_DATA_DIR", std::nullopt, env, xdg, home, "env", 0},
        {"empty option is no option", std::string(), env, xdg, home, "env", 0},
        {"then XDG_DATA_HOME", std::nullopt, std::nullopt, xdg, home, "xdg/salon", 0},
        {"empty SALON_DATA_DIR is unset", std::nullopt, std::string(), xdg, home, "xdg/salon", 0},
        {"then HOME", std::nullopt, std::nullopt, std::nullopt, home, "home/.local/share/salon", 0},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, std::nullopt, std::string("rel"), home,
         "home/.local/share/salon", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before envGuard, so the old environment is back before the folder it pointed
        // into is deleted.
        TempDir root;
        const auto under = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
            // Turns a name into a path under root, so "env" becomes root/env. Absent, empty and
            // "rel" values pass through unchanged, because those cases depend on the raw form.
            if (!v || v->empty() || *v == "rel") return v;
            return (root.Path() / *v).string();
        };
        DataDirEnv envGuard;
        DataDirEnv::Set("SALON_DATA_DIR", under(c.salon));
        DataDirEnv::Set("XDG_DATA_HOME", under(c.xdg));
        DataDirEnv::Set("HOME", under(c.home));
        Recorder log{Recorder::CapturingLog{}};

        const fs::path dir = PlayerPrefs::ResolveDataDir(under(c.option));
        EXPECT_EQ(dir, root.Path() / c.expected);
        // Nothing above creates this folder, so the call itself must have made it, parents
        // included.
        EXPECT_TRUE(fs::is_directory(root.Path() / c.expected));
        EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), c.logLines);
    }
}

TEST(PrefsDataDir, NoPlaceAtAllMeansMemoryOnly) {
    DataDirEnv guard;
    DataDirEnv::Set("SALON_DATA_DIR", std::nullopt);
    DataDirEnv::Set("XDG_DATA_HOME", std::nullopt);
    DataDirEnv::Set("HOME", std::nullopt);
    Recorder log{Recorder::CapturingLog{}};
    const fs::path dir = PlayerPrefs::ResolveDataDir(std::nullopt);
    EXPECT_TRUE(dir.empty());
    EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
}

TEST(PrefsDataDir, AFolderThatCannotBeCreatedIsReportedAndLeftOut) {
    TempDir root;
    WriteBytes(root.Path() / "file", "in the way");
    const fs::path wanted = root.Path() / "file" / "salon";
    Recorder log{Recorder::CapturingLog{}};

    const fs::path dir = PlayerPrefs::ResolveDataDir(wanted.string());
    // Empty even when HOME is usable: a failed option does not fall through to the environment,
    // which this test leaves as it is.
    EXPECT_TRUE(dir.empty());
    ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_NE(log.Of(Recorder::Kind::Log)[0].find(wanted.string()), std::string::npos) << log.Of(Recorder::Kind::Log)[0];

    PlayerPrefs prefs;
    EXPECT_FALSE(prefs.OpenInDataDir(dir));
    prefs.SetInt("IsSound", 1);
    prefs.Flush();
    EXPECT_EQ(prefs.GetInt("IsSound"), 1);
    // Still the one line from resolving; running in memory adds no more.
    EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
}

TEST(PrefsDataDir, ResolvedFolderHoldsTheFile) {
    TempDir root;
    const fs::path dir = PlayerPrefs::ResolveDataDir((root.Path() / "data").string());
    {
        PlayerPrefs prefs;
        EXPECT_TRUE(prefs.OpenInDataDir(dir));
        // No Flush here, so the file checked below comes from the destructor at the end of the
        // block.
        prefs.SetInt("IsSound", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(root.Path() / "data" / "prefs.txt"));
}

}  // namespace
}  // namespace salon::testing::prefs
