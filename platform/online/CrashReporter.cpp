/*
 * Writes a small text report when the program dies of a fatal signal, and deals with such reports
 * on a later run. Install fills fixed global buffers and then hooks the signals; OnFatalSignal
 * uses only those buffers to write the report through WriteReport, then lets the signal end the
 * process. Later PendingReports collects the finished files that pass IsReport, and HandlePending
 * trims, logs and sends them. Writer and checker share one format, so a change to WriteReport
 * needs the same change in IsReport.
 */
#include "platform/online/CrashReporter.hpp"

#include <dlfcn.h>
#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#endif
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

#ifdef __EMSCRIPTEN__
// The browser gives no native stack to walk: a report there names the signal, without frames.
static int backtrace(void**, int) { return 0; }
#endif
// The browser has no signal stack to switch to.
static int AltStack(const stack_t* to, stack_t* previous) {
#ifdef __EMSCRIPTEN__
    (void)to;
    (void)previous;
    return 0;
#else
    return ::sigaltstack(to, previous);
#endif
}

namespace engine {
namespace fs = std::filesystem;

namespace {

// Everything below is written by Install and only read by the handler.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
// Also the length of g_previous, whose entry i holds the earlier action of kSignals[i]; Uninstall
// relies on that pairing.
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr int kMaxFrames = 64;

// Plain arrays filled ahead of time, because a handler may interrupt the allocator and must not
// build strings or paths.
char g_folder[PATH_MAX];
char g_version[CrashReporter::kMaxVersionChars + 1];
// Where the program was loaded. A frame minus this base is an offset that stays the same from run
// to run: 0x55001234 with base 0x55000000 is 0x1234.
std::uintptr_t g_base = 0;
struct sigaction g_previous[kSignalCount];
bool g_installed = false;
std::atomic<int> g_handling{0};
// Its own stack, so a stack overflow can still be reported. Static: nothing is allocated.
alignas(16) char g_altStack[64 * 1024];
stack_t g_previousAltStack{};

// Returns literals only, so the handler can call it. IsReport compares against the same names,
// which keeps writer and checker in step.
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
    // Room for the longest folder path plus a file name. One byte is kept for the terminator, and
    // text that does not fit is cut off, not written past the end.
    char data[PATH_MAX + 128];
    std::size_t size = 0;

    void Add(const char* s) {
        while (*s && size + 1 < sizeof data) data[size++] = *s++;
        data[size] = '\0';
    }
    // Digits come out lowest first and are copied back in reverse: 120 is stored as 0, 2, 1. The
    // do-while makes zero print as "0", and 24 places exceed the 20 digits of the largest 64-bit
    // value.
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
    // Four bits make one digit, so two per byte are enough. 0x1f yields 'f', then '1', and is
    // copied out reversed. The letters are lower case, which the checking Hex below requires.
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
    // The name is the time in seconds and then the process id, so two processes that crash in the
    // same second write different files, and sorting by name follows time.
    Text stem;
    stem.Add(g_folder);
    stem.Add("/crash-");
    stem.Decimal(static_cast<std::uint64_t>(now.tv_sec));
    stem.Add("-");
    stem.Decimal(static_cast<std::uint64_t>(::getpid()));
    // The report grows under .tmp and becomes .txt only after it is synced and closed.
    // PendingReports reads .txt alone and deletes .tmp, so a report cut short is never taken for a
    // whole one.
    Text temp = stem, kept = stem;
    temp.Add(".tmp");
    kept.Add(".txt");

    // O_EXCL makes the open fail if the name exists, link or not, so nothing already there is
    // written into; the report is then given up and the signal still takes its course.
    int fd = ::open(temp.data, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    // These lines are matched by IsReport in this order and spelling. A field added, renamed or
    // moved here alone would make every new report be skipped on the next run.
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
    // The process should end by the signal itself, so that its parent sees the true cause. The
    // default action is put back first, and the signal, blocked while its handler runs, is
    // unblocked; otherwise raise would only leave it pending. The _exit is for a raise that
    // returns: signal 11 would give status 139.
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

fs::path FolderIn(const fs::path& dataDir) { return dataDir / CrashReporter::kFolderName; }

// Reads a report line by line, as WriteReport wrote it.
class ReportLines {
public:
    explicit ReportLines(std::string_view text) : rest_(text) {}
    // The next line, without its newline; false at the end or for a last line without one.
    bool Next(std::string_view& line) {
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return false;
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return true;
    }
    // Tells a clean end from a last line that lacks its newline, since Next returns false for
    // both; IsReport accepts the first and refuses the second.
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// Twenty digits are enough for any 64-bit decimal, and a 64-bit address needs only sixteen in hex.
// An empty string is no number.
bool Digits(std::string_view s, std::string_view allowed) {
    return !s.empty() && s.size() <= 20 && s.find_first_not_of(allowed) == std::string_view::npos;
}
bool Decimal(std::string_view s) { return Digits(s, "0123456789"); }
bool Hex(std::string_view s) { return s.starts_with("0x") && Digits(s.substr(2), "0123456789abcdef"); }

// The value is a view into the line, not a copy, and is left untouched when the key does not
// match.
bool After(std::string_view line, std::string_view key, std::string_view& value) {
    if (!line.starts_with(key)) return false;
    value = line.substr(key.size());
    return true;
}

// Only what WriteReport itself writes: its header, field by field, then return addresses. Anything
// else in a report's place (a planted link's target, another program's file) is never read out.
bool IsReport(std::string_view text) {
    ReportLines lines(text);
    std::string_view line, value;
    if (!lines.Next(line) || line != "salon crash report") return false;
    if (!lines.Next(line) || !After(line, "version: ", value) || value.size() > CrashReporter::kMaxVersionChars ||
        value.find('\0') != std::string_view::npos)
        return false;
    if (!lines.Next(line) || !After(line, "signal: ", value)) return false;
    // "11 SIGSEGV" splits at the first space into digits and a name, and the name must belong to
    // one of the signals in kSignals.
    const std::size_t space = value.find(' ');
    if (space == std::string_view::npos || !Decimal(value.substr(0, space)) ||
        !std::any_of(std::begin(kSignals), std::end(kSignals),
                     [&](int sig) { return value.substr(space + 1) == SignalName(sig); }))
        return false;
    if (!lines.Next(line) || !After(line, "time: ", value) || !Decimal(value)) return false;
    if (!lines.Next(line) || !After(line, "program base: ", value) || !Hex(value)) return false;
    if (!lines.Next(line) || line != "frames:") return false;
    // No frames at all is valid, as in the browser, and so are exactly kMaxFrames. Text after that
    // many, or a line that is not an indented address, refuses the whole file.
    for (int frames = 0; !lines.AtEnd(); ++frames)
        if (frames == kMaxFrames || !lines.Next(line) || !After(line, "  ", value) || !Hex(value)) return false;
    return true;
}

}  // namespace

// Everything the handler reads is set before the first sigaction, because a signal may arrive
// right after it. A failure returns before any hook or global is touched, so an earlier
// installation stays in force.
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
    // The name added later takes at most 52 characters: 7 for "/crash-", 20 for the time, 1 for
    // the dash, 20 for the process id and 4 for the extension. The 64 held back cover that and the
    // terminator.
    if (path.size() + 64 >= sizeof g_folder) {
        Log::Warning("crash reports: the folder path '" + path + "' is too long; crashes will not be reported");
        return false;
    }
    // Without this, a second Install would save our own handler in g_previous, and Uninstall could
    // no longer bring back the real earlier actions.
    if (g_installed) Uninstall();
    std::memcpy(g_folder, path.c_str(), path.size() + 1);
    std::size_t n = std::min(version.size(), kMaxVersionChars);
    std::memcpy(g_version, version.data(), n);
    g_version[n] = '\0';
#ifndef __EMSCRIPTEN__  // one module, no loader to ask
    // Asks the loader which module holds the handler and takes the address it was loaded at.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&OnFatalSignal), &info) && info.dli_fbase)
        g_base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
#endif
    // The first backtrace() loads the unwinder, which allocates: do it now, not in the handler.
    void* warm[2];
    ::backtrace(warm, 2);
    g_handling = 0;

    stack_t alt{};
    alt.ss_sp = g_altStack;
    alt.ss_size = sizeof g_altStack;
    // An alternate stack belongs to the calling thread alone, so Uninstall should run on the same
    // thread to put the earlier one back.
    AltStack(&alt, &g_previousAltStack);
    struct sigaction action{};
    action.sa_sigaction = &OnFatalSignal;
    // SA_ONSTACK moves the handler to g_altStack, without which a stack overflow would leave it no
    // room to run. SA_RESETHAND drops the hook on entry, so the same fault inside the handler
    // meets the default action.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &action, &g_previous[i]);
    g_installed = true;
    return true;
}

std::size_t CrashReporter::MoveReports(const fs::path& from, const fs::path& to) {
    if (from.empty() || to.empty()) return 0;
    const fs::path oldFolder = FolderIn(from), newFolder = FolderIn(to);
    std::error_code ec;
    // The same folder under two paths, through a link for instance, counts as nothing to move.
    if (!fs::is_directory(oldFolder, ec) || fs::equivalent(oldFolder, newFolder, ec)) return 0;
    fs::create_directories(newFolder, ec);
    std::size_t moved = 0;
    for (auto it = fs::directory_iterator(oldFolder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path target = newFolder / it->path().filename();
        std::error_code moveError;
        // A report already at the target is kept and the one here stays where it is; a bare rename
        // would replace the target.
        if (!it->is_regular_file(moveError) || fs::exists(target, moveError)) continue;
        fs::rename(it->path(), target, moveError);
        // Another file system: copy, then remove the original only once the copy is whole.
        if (moveError && fs::copy_file(it->path(), target, moveError)) fs::remove(it->path(), moveError);
        // The copy overwrites the rename's error with its own, so a failed rename followed by a
        // good copy and removal counts as moved. An original that could not be removed is warned
        // about and not counted.
        if (moveError) Log::Warning("crash reports: cannot move '" + Log::Printable(it->path().string()) + "' to '" +
                                    Log::Printable(newFolder.string()) + "': " + moveError.message());
        else ++moved;
    }
    // Whatever was skipped or failed keeps the old folder in place.
    if (fs::is_empty(oldFolder, ec) && !ec) fs::remove(oldFolder, ec);
    if (moved > 0)
        Log::Info("crash reports: moved " + std::to_string(moved) + " from '" + Log::Printable(oldFolder.string()) +
                  "' to '" + Log::Printable(newFolder.string()) + "'");
    return moved;
}

void CrashReporter::Uninstall() {
    if (!g_installed) return;
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
    AltStack(&g_previousAltStack, nullptr);
    g_installed = false;
}

bool CrashReporter::Installed() { return g_installed; }

std::vector<CrashReporter::Report> CrashReporter::PendingReports(const fs::path& dataDir) {
    std::vector<Report> reports;
    if (dataDir.empty()) return reports;
    fs::path folder = FolderIn(dataDir);
    std::error_code ec;
    // A missing folder sets ec and gives the end iterator, so having no reports yet is an empty
    // list and not an error.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with("crash-")) continue;
        std::error_code fileError;
        if (name.ends_with(".tmp")) {
            fs::remove(it->path(), fileError);  // the program died again while writing it
            continue;
        }
        if (!name.ends_with(".txt")) continue;
        // A link is never followed: its target could be any file the user may read.
        LimitedRead read = LimitedRead::File(it->path(), kMaxReportBytes, false, LimitedRead::Links::Refuse);
        const std::string shown = std::string("'").append(Log::Printable(it->path().string())).append("'");
        if (!read.ok()) {
            Log::Warning("crash reports: skipped " + shown + ": " + read.Why(kMaxReportBytes));
            continue;
        }
        if (!IsReport(read.bytes)) {
            Log::Warning("crash reports: skipped " + shown + ": not a crash report of this game");
            continue;
        }
        reports.push_back({it->path(), std::move(read.bytes)});
    }
    // Oldest first, since the time leads the name: crash-1001-9 comes before crash-1002-3.
    // HandlePending counts on this order when it drops from the front.
    std::sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) { return a.file < b.file; });
    return reports;
}

bool CrashReporter::Remove(const Report& report) {
    std::error_code ec;
    return fs::remove(report.file, ec);
}

void CrashReporter::HandlePending(const fs::path& dataDir, HttpClient* http, const std::string& address) {
    std::vector<Report> reports = PendingReports(dataDir);
    // The oldest go first until kMaxKept are left; with two too many, the first two files are
    // deleted unsent.
    while (reports.size() > kMaxKept) {
        Remove(reports.front());
        reports.erase(reports.begin());
    }
    for (const Report& r : reports) {
        // Keeps the header and leaves out the addresses, then joins its lines so that each report
        // takes one log line, as in "version: 1.2;signal: 11 SIGSEGV".
        std::string summary = r.text.substr(0, r.text.find("\nframes:"));
        std::replace(summary.begin(), summary.end(), '\n', ';');
        Log::Warning("crash report from an earlier run: " + Log::Printable(r.file.filename().string()) + ": " +
                     Log::Printable(summary));
        // With nowhere to send them, the reports stay on disk and are logged again on the next
        // run, within the limit above.
        if (address.empty() || !http) continue;
        HttpRequest request;
        request.url = address;
        request.method = "POST";
        request.body = r.text;
        request.contentType = "text/plain; charset=utf-8";
        request.limits.maxBodyBytes = 64 * 1024;
        // The report is captured by copy because the answer may come after `reports` is gone. Its
        // file is deleted only on a good answer; after a failure it stays and is tried again the
        // next time this runs.
        http->Send(std::move(request), [r](const HttpResponse& response) {
            if (response.ok() && Remove(r))
                Log::Info("crash report sent: " + Log::Printable(r.file.filename().string()));
            else if (!response.ok())
                Log::Warning("crash report not sent, kept for later: " + response.Describe());
        });
    }
}

}  // namespace engine
