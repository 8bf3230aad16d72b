/*
 * Checks crash reports from the moment a process dies to the moment a server accepts them. The
 * first half forks children that really crash with the reporter installed, then reads the report
 * each one left in a temporary folder. The second half plants report files by hand and lets
 * HandlePending log or send them, pumping the queue until the HTTP client has nothing pending. A
 * report must survive until it has been delivered, and must not reveal who or where the user is.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/online/CrashReporter.hpp"
#include "tests/online/OnlineSupport.hpp"
#include "tests/online/TestServer.hpp"
#include "tests/prefs/TempDir.hpp"

namespace salon::testing::online {
namespace {
using namespace engine;
namespace fs = std::filesystem;

// A real fault, not a raised signal: a write to a page that may only be read.
void WriteToAReadOnlyPage() {
    // If the page cannot be mapped the child leaves with code 5, which the parent sees as -5 and
    // not as a signal. The write goes through a volatile pointer so that the compiler may not drop
    // it.
    void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) ::_exit(5);
    *static_cast<volatile char*>(page) = 1;
}

// Signal numbers are positive, so -1 cannot be mistaken for one.
constexpr int kFault = -1;

// Crashes a child process with the reporter installed; returns the signal that ended it.
int CrashChild(const fs::path& dataDir, int sig) {
    // The crash happens in a forked child, so the test process survives to inspect the result.
    pid_t child = ::fork();
    if (child == 0) {
        // A core size of zero keeps the deliberate crashes from leaving core files behind.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // The child leaves through _exit, which skips the exit handlers and buffered output it
        // inherited from the test process. Code 3 means that installing failed.
        if (!CrashReporter::Install(dataDir, "1.4.2-test")) ::_exit(3);
        if (sig == kFault) WriteToAReadOnlyPage();
        // abort is used here because it is how a program normally gets this signal; the others are
        // raised directly.
        if (sig == SIGABRT) std::abort();
        ::raise(sig);
        ::_exit(4);  // the reporter must not swallow the signal
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A death by signal gives the positive signal number and an ordinary exit gives its negated
    // code, so a failed install reads as -3 and a swallowed signal as -4.
    return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
}

std::string HostName() {
    // The buffer is zeroed and one byte is held back, so the name is terminated even if it was cut
    // short.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

TEST(CrashReporter, EachFatalSignalLeavesAReportThatTheNextStartFinds) {
    struct SignalCase {
        // Kept apart from sig because a real fault is requested with kFault but must be reported
        // as SIGSEGV.
        int how;  // the signal raised, or kFault
        int sig;
        const char* name;
    };
    const std::vector<SignalCase> signals = {{kFault, SIGSEGV, "SIGSEGV"}, {SIGSEGV, SIGSEGV, "SIGSEGV"},
                                             {SIGABRT, SIGABRT, "SIGABRT"}, {SIGFPE, SIGFPE, "SIGFPE"},
                                             {SIGBUS, SIGBUS, "SIGBUS"},    {SIGILL, SIGILL, "SIGILL"}};
    for (auto [how, sig, name] : signals) {
        SCOPED_TRACE(std::string(name) + (how == kFault ? " from a real fault" : " raised"));
        // A new folder for each signal, so exactly one report can be expected in it.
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
        // The search starts at the heading, so an address elsewhere in the report would not count.
        EXPECT_NE(text.find("  0x", frames), std::string::npos) << "at least one return address";
        // Nothing that tells who or where.
        for (const char* var : {"USER", "LOGNAME", "HOME"})
            if (const char* v = std::getenv(var); v && std::string(v).size() > 2) {
                EXPECT_EQ(text.find(v), std::string::npos) << var;
            }
        // Names of one or two letters could occur in the text by chance, so they are not looked
        // for.
        if (HostName().size() > 2) {
            EXPECT_EQ(text.find(HostName()), std::string::npos);
        }
        EXPECT_EQ(text.find(data.Path().string()), std::string::npos);
        EXPECT_EQ(prefs::ListNames(data.Path() / CrashReporter::kFolderName).size(), 1u) << "no temporary left";
    }
}

class PendingReportsTest : public ::testing::Test {
protected:
    prefs::TempDir data;
    // Members are built in order of declaration: folder needs data, and http needs queue.
    // Destruction runs the other way, so the client goes first, while the server and the queue
    // still exist.
    fs::path folder = data.Path() / CrashReporter::kFolderName;
    std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
    TestServer server;
    HttpClient http{queue};

    // Writes a file straight into the report folder, standing in for an earlier run that crashed.
    void Plant(const std::string& name, const std::string& text) {
        fs::create_directories(folder);
        prefs::WriteBytes(folder / name, text);
    }
};

TEST_F(PendingReportsTest, WithoutAnAddressTheyAreLoggedAndKeptAndHalfWrittenOnesGo) {
    Plant("crash-1700000000-10.txt", "salon crash report\nversion: 1\nsignal: 11 SIGSEGV\nframes:\n  0x1\n");
    Plant("crash-1700000001-11.tmp", "salon crash rep");
    Plant("unrelated.txt", "mine");
    LogCapture log;
    CrashReporter::HandlePending(data.Path(), &http, "");
    ASSERT_EQ(log.Lines().size(), 1u);
    // The report is logged as a single line, with its line breaks turned into semicolons.
    EXPECT_NE(log.Lines()[0].find("crash-1700000000-10.txt: salon crash report;version: 1;signal: 11 SIGSEGV"),
              std::string::npos)
        << log.Lines()[0];
    // The unfinished .tmp file is deleted, while a file that does not follow the report naming is
    // left alone.
    EXPECT_EQ(prefs::ListNames(folder), (std::vector<std::string>{"crash-1700000000-10.txt", "unrelated.txt"}));
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(PendingReportsTest, WithAnAddressEachIsSentAndRemovedOnlyOnceTheServerTookIt) {
    // Seven reports numbered 0 to 6, with the number in the file name as well, so that age can be
    // told from the name.
    for (int i = 0; i < 7; ++i)
        Plant("crash-170000000" + std::to_string(i) + "-1.txt", "report " + std::to_string(i) + "\nframes:\n");
    // Only the newest few are kept.
    CrashReporter::HandlePending(data.Path(), &http, server.Url("/404"));
    ASSERT_TRUE(PumpUntil(*queue, [&] { return http.pending() == 0; }));
    EXPECT_EQ(CrashReporter::PendingReports(data.Path()).size(), CrashReporter::kMaxKept) << "a refusal keeps them";
    // The oldest survivor is report 2, so 0 and 1 were dropped and the five from 2 to 6 remain.
    EXPECT_EQ(CrashReporter::PendingReports(data.Path()).front().text, "report 2\nframes:\n");

    CrashReporter::HandlePending(data.Path(), &http, server.Url("/report"));
    ASSERT_TRUE(PumpUntil(*queue, [&] { return http.pending() == 0; }));
    EXPECT_TRUE(CrashReporter::PendingReports(data.Path()).empty());
    std::vector<std::string> posted = server.Posted();
    // Requests may finish in any order, so the bodies are sorted before the first and last are
    // compared.
    std::sort(posted.begin(), posted.end());
    ASSERT_EQ(posted.size(), CrashReporter::kMaxKept);
    EXPECT_EQ(posted.front(), "report 2\nframes:\n");
    EXPECT_EQ(posted.back(), "report 6\nframes:\n");
}

}  // namespace
}  // namespace salon::testing::online
