#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/online/HttpClient.hpp"

namespace engine {

// Writes a small report when the program dies of SIGSEGV, SIGABRT, SIGFPE, SIGBUS or SIGILL,
// then lets the signal kill the program as it would have. A report holds the signal, the
// program's version, the time, the program's load address and the return addresses of the
// stack; no name, path, or anything else that could tell who or which device. It lands in
// "<state folder>/crash-reports/crash-<time>-<pid>.txt", written under a temporary name and renamed.
// The next start finds it with PendingReports().
class CrashReporter {
public:
    static constexpr const char* kFolderName = "crash-reports";
    static constexpr std::size_t kMaxReportBytes = 64 * 1024;
    static constexpr std::size_t kMaxVersionChars = 63;

    struct Report {
        std::filesystem::path file;
        std::string text;
    };

    // Everything the handler needs is prepared here (folder, version, a stack of its own), so the
    // handler itself only makes async-signal-safe calls and allocates nothing. False, with a log
    // line, when the folder cannot be made; an empty folder disables reports.
    static bool Install(const std::filesystem::path& dataDir, std::string_view version);
    // Earlier versions kept the reports under the data folder: moves what is found there into
    // `to`'s folder, and removes the old folder once it is empty. Nothing is lost: a report that
    // cannot be moved stays where it was, with a log line naming it. The count moved.
    static std::size_t MoveReports(const std::filesystem::path& from, const std::filesystem::path& to);
    // Puts back the handlers that were there before Install.
    static void Uninstall();
    static bool Installed();

    // The reports left by earlier runs, oldest first. Half-written ones are removed. A file is
    // opened without following a link, only when it is a regular file of at most kMaxReportBytes,
    // and taken only in the form the handler writes; anything else is left alone and skipped with
    // one log line naming it.
    static std::vector<Report> PendingReports(const std::filesystem::path& dataDir);
    static bool Remove(const Report& report);

    // Logs each pending report; when `address` is not empty, sends each one there (POST,
    // text/plain) and removes it once the server took it. Without an address they stay on disk
    // (the newest kMaxKept; older ones are removed).
    static constexpr std::size_t kMaxKept = 5;
    static void HandlePending(const std::filesystem::path& dataDir, HttpClient* http, const std::string& address);
};

}  // namespace engine
