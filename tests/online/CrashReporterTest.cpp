/*
 * Checks a crash report from its writing to its delivery. First a forked child installs the
 * reporter and dies by a signal, and the parent reads the report left in the data folder. The
 * later tests plant report files themselves and pass them to HandlePending, which logs them or
 * posts them to a local test server; answers arrive through the main-thread queue, so it must be
 * pumped before files are counted. Planted text has to follow the handler's exact format, or it is
 * skipped as foreign.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/online/CrashReporter.hpp"
#include "tests/online/OnlineSupport.hpp"
#include "tests/online/TestServer.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/PlantedFiles.hpp"

namespace salon::testing::online {
namespace {
using namespace engine;
namespace fs = std::filesystem;

// A real fault, not a raised signal: a write to a page that may only be read.
void WriteToAReadOnlyPage() {
    void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // The child's exit codes tell its failures apart: 3 for a failed install, 4 for a signal that
    // did not end it, 5 for a failed mapping.
    if (page == MAP_FAILED) ::_exit(5);
    *static_cast<volatile char*>(page) = 1;
}

// Negative, so it cannot be mistaken for a signal number.
constexpr int kFault = -1;

// Crashes a child process with the reporter installed; returns the signal that ended it.
int CrashChild(const fs::path& dataDir, int sig) {
    pid_t child = ::fork();
    if (child == 0) {
        // Stops these deliberate crashes from leaving core files behind; the limit is set in the
        // child and does not touch the test process.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // Leaves with _exit, not exit, so the child neither runs the exit handlers nor flushes the
        // output buffers it inherited from the test process.
        if (!CrashReporter::Install(dataDir, "1.4.2-test")) ::_exit(3);
        // Tested before the raise below, because kFault is not a signal that could be raised.
        if (sig == kFault) WriteToAReadOnlyPage();
        if (sig == SIGABRT) std::abort();
        ::raise(sig);
        ::_exit(4);  // the reporter must not swallow the signal
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit codes come back negated so that they cannot pass for a signal: death by signal 11 gives
    // 11, a failed install gives -3.
    return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
}

std::string HostName() {
    // Zeroed and filled to at most 255 bytes, so the name is terminated even if it had to be cut.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

TEST(CrashReporter, EachFatalSignalLeavesAReportThatTheNextStartFinds) {
    struct SignalCase {
        int how;  // the signal raised, or kFault
        int sig;
        const char* name;
    };
    // SIGSEGV comes twice, since a fault in the code and a raised signal reach the handler by
    // different ways and must give the same report.
    const std::vector<SignalCase> signals = {{kFault, SIGSEGV, "SIGSEGV"}, {SIGSEGV, SIGSEGV, "SIGSEGV"},
                                             {SIGABRT, SIGABRT, "SIGABRT"}, {SIGFPE, SIGFPE, "SIGFPE"},
                                             {SIGBUS, SIGBUS, "SIGBUS"},    {SIGILL, SIGILL, "SIGILL"}};
    for (auto [how, sig, name] : signals) {
        SCOPED_TRACE(std::string(name) + (how == kFault ? " from a real fault" : " raised"));
        // A new folder for each signal, so the count of one report below cannot include an earlier
        // round's.
        prefs::TempDir data;
        EXPECT_EQ(CrashChild(data.Path(), how), sig) << "the signal is raised again after the report";
        std::vector<CrashReporter::Report> reports = CrashReporter::PendingReports(data.Path());
        ASSERT_EQ(reports.size(), 1u);
        const std::string& text = reports[0].text;
        EXPECT_EQ(reports[0].file.parent_path(), data.Path() / CrashReporter::kFolderName);
        EXPECT_NE(text.find("version: 1.4.2-test\n"), std::string::npos) << text;
        EXPECT_NE(text.find("signal: " + std::to_string(sig) + " " + name + "\n"), std::string::npos) << text;
        const std::size_t frames = text.find("frames:\n");
        ASSERT_NE(frames, std::string::npos) << text;
        // The search starts at the frames heading, so an address in the lines above it cannot
        // satisfy the check.
        EXPECT_NE(text.find("  0x", frames), std::string::npos) << "at least one return address";
        // Nothing that tells who or where.
        for (const char* var : {"USER", "LOGNAME", "HOME"})
            if (const char* v = std::getenv(var); v && std::string(v).size() > 2) {
                EXPECT_EQ(text.find(v), std::string::npos) << var;
            }
        // Names of one or two characters are passed over, here and for the variables above,
        // because they could turn up by chance among the hex digits.
        if (HostName().size() > 2) {
            EXPECT_EQ(text.find(HostName()), std::string::npos);
        }
        EXPECT_EQ(text.find(data.Path().string()), std::string::npos);
        EXPECT_EQ(prefs::ListNames(data.Path() / CrashReporter::kFolderName).size(), 1u) << "no temporary left";
    }
}

// A report as the handler writes it.
std::string Report(const std::string& version, int frames = 2) {
    std::string text = "salon crash report\nversion: " + version +
                       "\nsignal: 11 SIGSEGV\ntime: 1700000000\nprogram base: 0x55d0c0de0000\nframes:\n";
    // Gives each frame its own address line: for two frames they end in 1000 and 1001.
    for (int i = 0; i < frames; ++i) text += "  0x55d0c0de" + std::to_string(1000 + i) + "\n";
    return text;
}

// Gives each test its own data folder, queue, server and client. The order of the members matters:
// folder is built from data, and http from queue.
class PendingReportsTest : public ::testing::Test {
protected:
    prefs::TempDir data;
    fs::path folder = data.Path() / CrashReporter::kFolderName;
    std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
    TestServer server;
    HttpClient http{queue};

    void Plant(const std::string& name, const std::string& text) {
        fs::create_directories(folder);
        prefs::WriteBytes(folder / name, text);
    }
    // Handles the pending reports with the test server as the address; what the log said.
    std::vector<std::string> SendAll() {
        LogCapture log;
        CrashReporter::HandlePending(data.Path(), &http, server.Url("/report"));
        // A report is removed or kept according to its answer, so the pending requests must be
        // finished before a caller looks at the folder. If every report was skipped, nothing is
        // pending and this ends at once.
        EXPECT_TRUE(PumpUntil(*queue, [&] { return http.pending() == 0; }));
        return log.Lines();
    }
};

TEST_F(PendingReportsTest, WithoutAnAddressTheyAreLoggedAndKeptAndHalfWrittenOnesGo) {
    Plant("crash-1700000000-10.txt", Report("1"));
    Plant("crash-1700000001-11.tmp", "salon crash rep");
    Plant("unrelated.txt", "mine");
    LogCapture log;
    CrashReporter::HandlePending(data.Path(), &http, "");
    // One line for the one whole report: the half-written file is removed without a log line, and
    // the unrelated one is passed over.
    ASSERT_EQ(log.Lines().size(), 1u);
    // Line breaks inside the report become semicolons, so a report takes a single line of the log.
    EXPECT_NE(log.Lines()[0].find("crash-1700000000-10.txt: salon crash report;version: 1;signal: 11 SIGSEGV;time: "
                                  "1700000000;program base: 0x55d0c0de0000"),
              std::string::npos)
        << log.Lines()[0];
    EXPECT_EQ(prefs::ListNames(folder), (std::vector<std::string>{"crash-1700000000-10.txt", "unrelated.txt"}));
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(PendingReportsTest, WithAnAddressEachIsSentAndRemovedOnlyOnceTheServerTookIt) {
    // The names differ in the last digit of the time, 1700000000 to 1700000006, and the version
    // repeats that digit, so the text alone tells which report survived.
    for (int i = 0; i < 7; ++i) Plant("crash-170000000" + std::to_string(i) + "-1.txt", Report(std::to_string(i)));
    // Only the newest few are kept.
    CrashReporter::HandlePending(data.Path(), &http, server.Url("/404"));
    ASSERT_TRUE(PumpUntil(*queue, [&] { return http.pending() == 0; }));
    // Of the versions 0 to 6 the newest kMaxKept stay, here 2 to 6, so 0 and 1 are gone even
    // though nothing was delivered. The list starts with the oldest.
    EXPECT_EQ(CrashReporter::PendingReports(data.Path()).size(), CrashReporter::kMaxKept) << "a refusal keeps them";
    EXPECT_EQ(CrashReporter::PendingReports(data.Path()).front().text, Report("2"));

    SendAll();
    EXPECT_TRUE(CrashReporter::PendingReports(data.Path()).empty());
    std::vector<std::string> posted = server.Posted();
    // Requests may finish in any order; the texts differ first in the version digit, so sorting
    // puts them from 2 to 6.
    std::sort(posted.begin(), posted.end());
    ASSERT_EQ(posted.size(), CrashReporter::kMaxKept);
    EXPECT_EQ(posted.front(), Report("2"));
    EXPECT_EQ(posted.back(), Report("6"));
}

// Whatever is planted under a report's name is neither sent, nor written into the log, nor
// touched: the game reads only regular files, never through a link, in its own format.
TEST_F(PendingReportsTest, AnythingButTheGamesOwnReportIsSkippedByNameAndNeverSent) {
    prefs::TempDir elsewhere;
    const fs::path secret = elsewhere.Path() / "secret.txt";
    prefs::WriteBytes(secret, "password=hunter2\n");
    const fs::path reportElsewhere = elsewhere.Path() / "report.txt";
    // Well formed in itself, so when it is reached through a link, the link is the only ground for
    // skipping it.
    prefs::WriteBytes(reportElsewhere, Report("hunter2"));
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> plant;
        const char* reason;
    };
    // The text is captured by value because the returned function runs later, when the parameter
    // is gone. The same holds for the link below.
    auto text = [&](std::string t) { return [t](const fs::path& p) { prefs::WriteBytes(p, t); }; };
    auto link = [&](fs::path to) { return [to](const fs::path& p) { fs::create_symlink(to, p); }; };
    // The cases keep a pointer into this string, so it has to live as long as they do.
    const std::string notOurs = "not a crash report of this game";
    // Each text breaks one rule of the format: wrong header, no frames heading, a line that is not
    // a frame, a last line without its end, a signal outside the handler's set, or a version of 64
    // + 7 = 71 characters.
    std::vector<Case> cases = {
        {"a link to a private file", link(secret), "is a symbolic link"},
        {"a link to a file in the report's form", link(reportElsewhere), "is a symbolic link"},
        {"another program's text", text("password=hunter2\n"), notOurs.c_str()},
        {"the header alone, no frames line", text(Report("hunter2").substr(0, Report("hunter2").find("frames:"))),
         notOurs.c_str()},
        {"a report with a line added", text(Report("1") + "password=hunter2\n"), notOurs.c_str()},
        {"a report cut in a line", text(Report("1") + "  0x12"), notOurs.c_str()},
        {"an unknown signal", text("salon crash report\nversion: 1\nsignal: 9 SIGKILL hunter2\ntime: 1\n"
                                   "program base: 0x1\nframes:\n"),
         notOurs.c_str()},
        {"a version longer than the handler writes", text(Report(std::string(64, 'v') + "hunter2")), notOurs.c_str()},
    };
    // Adds the kinds of planted file from the shared test support, with the reason given when
    // links are not followed.
    for (const auto& planted : PlantedCases())
        cases.push_back({planted.label, [kind = planted.kind](const fs::path& p) { salon::testing::Plant(kind, p); },
                         planted.unfollowedReason});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A proper report name in every case, so a skip is due to what lies under the name and not
        // to the name itself.
        const fs::path file = folder / "crash-1700000000-10.txt";
        fs::create_directories(folder);
        c.plant(file);
        const std::vector<std::string> log = SendAll();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("skipped '" + file.string() + "': " + c.reason), std::string::npos) << log[0];
        // The marker word stands in several of the planted texts, so finding it here would mean
        // that file contents had reached the log.
        EXPECT_EQ(log[0].find("hunter2"), std::string::npos) << log[0];
        EXPECT_TRUE(server.Posted().empty());
        // symlink_status looks at the link itself; a plain exists would follow it and answer for
        // its target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << "left alone";
        // Clears the name for the next case, which plants under the same path.
        fs::remove(file);
    }
    EXPECT_EQ(prefs::ReadBytes(secret), "password=hunter2\n");
}

TEST_F(PendingReportsTest, ControlBytesInAReportOrItsNameAreEscapedInTheLog) {
    // An escape byte in the name, and an escape and a carriage return in the version: on a
    // terminal, printed raw, they could change colours or wipe the screen.
    Plant("crash-1700000000-\x1b[31m.txt", Report("1.0\x1b[2J\r"));
    LogCapture log;
    CrashReporter::HandlePending(data.Path(), &http, "");
    ASSERT_EQ(log.Lines().size(), 1u);
    // The doubled backslash makes the expected text four visible characters, \x1b, in place of the
    // one raw byte.
    EXPECT_NE(log.Lines()[0].find("crash-1700000000-\\x1b[31m.txt: "), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("version: 1.0\\x1b[2J\\x0d;signal"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(log.Lines()[0].find_first_of("\x1b\r\n"), std::string::npos);
}

// Reports left under the data folder by earlier versions move to the state folder, unharmed.
TEST(CrashReporterMove, ReportsLeaveTheDataFolderForTheStateFolderAndNoneIsLost) {
    prefs::TempDir root;
    const fs::path data = root.Path() / "data", state = root.Path() / "state";
    const fs::path old = data / CrashReporter::kFolderName, moved = state / CrashReporter::kFolderName;
    fs::create_directories(old);
    std::ofstream(old / "crash-1-1.txt") << "one";
    std::ofstream(old / "crash-2-2.txt") << "two";
    // A report already at the new place with the same name is not overwritten; its old copy stays.
    fs::create_directories(moved);
    std::ofstream(moved / "crash-2-2.txt") << "newer";
    LogCapture log;
    // Counts what was moved, not what was found: two reports lay in the old folder, but one kept
    // its place because of the name clash.
    EXPECT_EQ(CrashReporter::MoveReports(data, state), 1u);
    EXPECT_EQ(prefs::ReadBytes(moved / "crash-1-1.txt"), "one");
    EXPECT_EQ(prefs::ReadBytes(moved / "crash-2-2.txt"), "newer");
    EXPECT_EQ(prefs::ReadBytes(old / "crash-2-2.txt"), "two");
    EXPECT_FALSE(fs::exists(old / "crash-1-1.txt"));
    EXPECT_TRUE(log.Contains("moved 1"));

    // With the clashing copy gone the old folder is empty; the next call moves nothing, hence 0,
    // but still removes the folder.
    fs::remove(old / "crash-2-2.txt");
    EXPECT_EQ(CrashReporter::MoveReports(data, state), 0u);
    EXPECT_FALSE(fs::exists(old)) << "the emptied old folder goes";
    // The same folder, no folder, or nothing to move: nothing happens.
    EXPECT_EQ(CrashReporter::MoveReports(state, state), 0u);
    EXPECT_EQ(CrashReporter::MoveReports({}, state), 0u);
    EXPECT_EQ(CrashReporter::MoveReports(data, state), 0u);
    // Moving a folder onto itself must not delete or empty the reports in it.
    EXPECT_EQ(prefs::ReadBytes(moved / "crash-1-1.txt"), "one");
}

}  // namespace
}  // namespace salon::testing::online
