#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One line per event, to standard error; tests swap in a sink to read what was said.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);

    // Returns the previous sink; an empty sink restores standard error.
    static Sink SetSink(Sink sink);

    // Text from outside (a file's content, a file name) as a log line may show it: control bytes
    // and backslashes as \xNN, so it can neither break the line nor drive the terminal.
    static std::string Printable(std::string_view text);
};

// Texts from outside (a download, a remote setting, a stored file) are cut to this many bytes in
// log lines: a long one is no use in the log and floods it.
inline constexpr std::size_t kLoggedTextLimit = 512;
std::string TextForLog(std::string_view text);
// "warning: ", "error: " or nothing, ahead of a line of that level.
const char* LogPrefix(Log::Level level);

// Drops the lines this thread writes while alive (work done only to look, whose complaints are
// not the player's concern); other threads' lines still go out.
class LogQuiet {
public:
    LogQuiet();
    ~LogQuiet();
    LogQuiet(const LogQuiet&) = delete;
    LogQuiet& operator=(const LogQuiet&) = delete;
};

// Collects log lines while alive, for tests and tools.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace engine
