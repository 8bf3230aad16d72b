/*
 * Passes each line to the one process-wide sink or, when none is set, to standard error. The sink
 * and its mutex are function-local statics, built on first use, so logging works even during
 * static initialization. The mutex stays held while the sink runs: a sink must not log or call
 * SetSink itself.
 */
#include "platform/core/Log.hpp"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
// A count, not a flag, so that the end of a nested LogQuiet leaves the outer one in force.
thread_local int quietDepth = 0;
}  // namespace

const char* LogPrefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
        default: return "";
    }
}

// A text of 600 bytes becomes its first 512 followed by "... (600 bytes)".
std::string TextForLog(std::string_view text) {
    if (text.size() <= kLoggedTextLimit) return std::string(text);
    return std::string(text.substr(0, kLoggedTextLimit)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::Write(Level level, std::string_view line) {
    if (quietDepth > 0) return;
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", LogPrefix(level), static_cast<int>(line.size()), line.data());
}

std::string Log::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so bytes from 0x80 up, as in UTF-8 text, pass unchanged; a newline becomes
        // \x0a.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f && c != '\\') {
            out += ch;
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
    }
    return out;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogQuiet::LogQuiet() { ++quietDepth; }
LogQuiet::~LogQuiet() { --quietDepth; }

LogCapture::LogCapture() {
    // The sink holds this object's address, so nested captures must end in reverse order.
    previous_ = Log::SetSink([this](Log::Level, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
