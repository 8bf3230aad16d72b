/*
 * Leaves a crash report on disk from inside a signal handler and deals with it at a later start.
 * Install fills the static buffers and then hooks the signals; OnFatalSignal uses those buffers to
 * write the report and raises the signal again with its default action. In a later run
 * HandlePending collects the files through PendingReports, trims them to the newest few, logs them
 * and may upload them. The handler cannot allocate or lock, so whatever it needs must be in place
 * before the signals are hooked.
 */
#include "platform/online/CrashReporter.hpp"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "platform/core/AtomicFile.hpp"
#include "platform/core/LimitedRead.hpp"
#include "platform/core/Log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Everything below is written by Install and only read by the handler.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
// Also the length of g_previous, whose entry i belongs to kSignals[i].
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr int kMaxFrames = 64;

// Plain char arrays, because the handler must not touch a std::string or a path object.
char g_folder[PATH_MAX];
char g_version[CrashReporter::kMaxVersionChars + 1];
std::uintptr_t g_base = 0;
struct sigaction g_previous[kSignalCount];
bool g_installed = false;
// Set by the first signal to arrive, so that only one report is attempted for each Install.
std::atomic<int> g_handling{0};
// Its own stack, so a stack overflow can still be reported. Static: nothing is allocated.
alignas(16) char g_altStack[64 * 1024];
stack_t g_previousAltStack{};

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGFPE: return "SIGFPE";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        default: return "signal";
    }
}

// A fixed buffer filled with async-signal-safe code only: no printf, no allocation.
struct Text {
    // Room for the longest folder path plus the file name; the lines of the report are far
    // shorter.
    char data[PATH_MAX + 128];
    std::size_t size = 0;

    // Text that does not fit is cut, and one byte is always kept for the closing zero, so data can
    // be passed to open and rename as it is.
    void Add(const char* s) {
        while (*s && size + 1 < sizeof data) data[size++] = *s++;
        data[size] = '\0';
    }
    // Digits come out lowest first and are copied back in reverse: 42 is stored as '2', '4' and
    // written as "42". The do loop makes 0 print as "0". The largest 64-bit value has 20 digits,
    // so 24 are enough.
    void Decimal(std::uint64_t v) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v && n < 24);
        while (n > 0 && size + 1 < sizeof data) data[size++] = digits[--n];
        data[size] = '\0';
    }
    // Works like Decimal, four bits at a time: 0x2a gives 'a', then '2', and is written as "0x2a".
    // Each byte needs at most two digits, hence the size of the array.
    void Hex(std::uintptr_t v) {
        Add("0x");
        char digits[2 * sizeof v];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[v & 0xf];
            v >>= 4;
        } while (v && n < static_cast<int>(sizeof digits));
        while (n > 0 && size + 1 < sizeof data) data[size++] = digits[--n];
        data[size] = '\0';
    }
};

// The file's own write loop: plain write(2) calls, safe in a signal handler.
void WriteAll(int fd, const Text& t) { AtomicFile::WriteAll(fd, {t.data, t.size}); }

void WriteReport(int sig) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    Text stem;
    stem.Add(g_folder);
    stem.Add("/crash-");
    stem.Decimal(static_cast<std::uint64_t>(now.tv_sec));
    stem.Add("-");
    stem.Decimal(static_cast<std::uint64_t>(::getpid()));
    // Copying a Text copies its array, so both names are made without allocating. They differ only
    // in their ending, which is how PendingReports tells a finished report from a broken one.
    Text temp = stem, kept = stem;
    temp.Add(".tmp");
    kept.Add(".txt");

    // O_EXCL and O_NOFOLLOW make the open fail rather than write into an existing file or through
    // a link. On failure there is no report, but the signal still takes its course. Mode 0600
    // keeps the file to its owner.
    int fd = ::open(temp.data, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    Text head;
    head.Add("salon crash report\nversion: ");
    head.Add(g_version);
    head.Add("\nsignal: ");
    head.Decimal(static_cast<std::uint64_t>(sig));
    head.Add(" ");
    head.Add(SignalName(sig));
    head.Add("\ntime: ");
    head.Decimal(static_cast<std::uint64_t>(now.tv_sec));
    head.Add("\nprogram base: ");
    head.Hex(g_base);
    head.Add("\nframes:\n");
    WriteAll(fd, head);
    // Addresses only: symbol lines would carry the program's path, which may hold a user name.
    void* frames[kMaxFrames];
    // At most kMaxFrames addresses are stored, so a deeper stack is cut at its outer end.
    int count = ::backtrace(frames, kMaxFrames);
    for (int i = 0; i < count; ++i) {
        Text line;
        line.Add("  ");
        line.Hex(reinterpret_cast<std::uintptr_t>(frames[i]));
        line.Add("\n");
        WriteAll(fd, line);
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.data, kept.data);
}

void OnFatalSignal(int sig, siginfo_t*, void*) {
    // A second fault while reporting goes straight to the default action.
    if (g_handling.exchange(1) == 0) WriteReport(sig);
    // The default action must be back in place before raise, or the signal would enter this
    // handler again.
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    // The kernel blocks a signal while its handler runs, so without this the raise would stay
    // pending. If the process survives the raise all the same, _exit ends it with the shell's
    // usual code, such as 134 for SIGABRT (128 + 6).
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

fs::path FolderIn(const fs::path& dataDir) { return dataDir / CrashReporter::kFolderName; }

}  // namespace

bool CrashReporter::Install(const fs::path& dataDir, std::string_view version) {
    if (dataDir.empty()) {
        Log::Warning("crash reports: no data folder; crashes will not be reported");
        return false;
    }
    fs::path folder = FolderIn(dataDir);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Warning("crash reports: cannot make '" + folder.string() + "'; crashes will not be reported");
        return false;
    }
    std::string path = folder.string();
    // The 64 spare bytes hold what WriteReport appends: "/crash-" (7), two numbers of at most 20
    // digits, "-" and ".tmp" (4) come to 52. With a PATH_MAX of 4096, a path of 4031 characters
    // passes and one of 4032 is refused.
    if (path.size() + 64 >= sizeof g_folder) {
        Log::Warning("crash reports: the folder path '" + path + "' is too long; crashes will not be reported");
        return false;
    }
    // A second Install must take the old handlers out first. Otherwise g_previous would record
    // OnFatalSignal itself, and Uninstall could no longer restore the original ones.
    if (g_installed) Uninstall();
    std::memcpy(g_folder, path.c_str(), path.size() + 1);
    // A longer version is cut at kMaxVersionChars, which leaves the last byte of g_version for the
    // zero.
    std::size_t n = std::min(version.size(), kMaxVersionChars);
    std::memcpy(g_version, version.data(), n);
    g_version[n] = '\0';
    Dl_info info{};
    // The load address changes from run to run. Subtracting it from a frame gives a stable offset:
    // base 0x5000 and frame 0x5123 give 0x123.
    if (::dladdr(reinterpret_cast<void*>(&OnFatalSignal), &info) && info.dli_fbase)
        g_base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    // The first backtrace() loads the unwinder, which allocates: do it now, not in the handler.
    void* warm[2];
    ::backtrace(warm, 2);
    g_handling = 0;

    stack_t alt{};
    alt.ss_sp = g_altStack;
    alt.ss_size = sizeof g_altStack;
    ::sigaltstack(&alt, &g_previousAltStack);
    struct sigaction action{};
    action.sa_sigaction = &OnFatalSignal;
    // SA_ONSTACK moves the handler onto g_altStack, without which an overflowed stack would leave
    // it no room to run. SA_RESETHAND restores the default action on entry, so a repeat of the
    // same signal does not come back here.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    // Comes last among the preparations, since a signal may arrive as soon as its handler is set.
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &action, &g_previous[i]);
    g_installed = true;
    return true;
}

void CrashReporter::Uninstall() {
    if (!g_installed) return;
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
    ::sigaltstack(&g_previousAltStack, nullptr);
    g_installed = false;
}

bool CrashReporter::Installed() { return g_installed; }

std::vector<CrashReporter::Report> CrashReporter::PendingReports(const fs::path& dataDir) {
    std::vector<Report> reports;
    if (dataDir.empty()) return reports;
    fs::path folder = FolderIn(dataDir);
    std::error_code ec;
    // A missing folder sets ec and gives an empty list without a warning. An error while stepping
    // ends the walk and keeps what was found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with("crash-")) continue;
        std::error_code fileError;
        if (name.ends_with(".tmp")) {
            fs::remove(it->path(), fileError);  // the program died again while writing it
            continue;
        }
        if (!name.ends_with(".txt")) continue;
        LimitedRead read = LimitedRead::File(it->path(), kMaxReportBytes, false);
        // A file that is too large or cannot be read is removed, so it does not come up again at
        // each start.
        if (!read.ok()) {
            Log::Warning("crash reports: '" + it->path().string() + "' " + read.Why(kMaxReportBytes) + "; removed");
            fs::remove(it->path(), fileError);
            continue;
        }
        reports.push_back({it->path(), std::move(read.bytes)});
    }
    // Names begin with the time in seconds, so ordering by path is ordering by age as long as
    // those numbers have equally many digits.
    std::sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) { return a.file < b.file; });
    return reports;
}

bool CrashReporter::Remove(const Report& report) {
    std::error_code ec;
    return fs::remove(report.file, ec);
}

void CrashReporter::HandlePending(const fs::path& dataDir, HttpClient* http, const std::string& address) {
    std::vector<Report> reports = PendingReports(dataDir);
    // With 7 reports and kMaxKept at 5, the two oldest are deleted, whether or not an address is
    // set.
    while (reports.size() > kMaxKept) {
        Remove(reports.front());
        reports.erase(reports.begin());
    }
    for (const Report& r : reports) {
        // Keeps the lines before the frame list. If the marker is missing, find gives npos and the
        // whole text is logged.
        std::string summary = r.text.substr(0, r.text.find("\nframes:"));
        std::replace(summary.begin(), summary.end(), '\n', ';');
        Log::Warning("crash report from an earlier run: " + r.file.filename().string() + ": " + summary);
        if (address.empty() || !http) continue;
        HttpRequest request;
        request.url = address;
        request.method = "POST";
        request.body = r.text;
        request.contentType = "text/plain; charset=utf-8";
        request.limits.maxBodyBytes = 64 * 1024;
        // The callback holds its own copy of the report, because the vector is gone by the time
        // the answer arrives. The file is deleted only after a good answer, so a failed upload is
        // tried again at a later start.
        http->Send(std::move(request), [r](const HttpResponse& response) {
            if (response.ok() && Remove(r))
                Log::Info("crash report sent: " + r.file.filename().string());
            else if (!response.ok())
                Log::Warning("crash report not sent, kept for later: " + response.Describe());
        });
    }
}

}  // namespace engine
