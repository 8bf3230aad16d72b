/*
 * Puts itself in as the log's sink, passes each line on to where it went before, then appends it
 * to a file of limited size. Open readies the file before setting the sink, and Close takes the
 * sink out before closing the file, so no line meets a closed one.
 */
#include "platform/core/LogFile.hpp"

#include <string>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

bool LogFile::Open(const fs::path& folder, std::size_t maxBytes) {
    Close();
    if (folder.empty()) return false;
    maxBytes_ = maxBytes;
    path_ = folder / kFileName;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const auto size = fs::file_size(path_, ec);
    // A file that does not exist yet gives an error here and counts as empty.
    size_ = ec ? 0 : static_cast<std::size_t>(size);
    // A log left full by the last run is set aside at once, not after its first new line.
    if (size_ >= maxBytes_ && !Rotate_()) {
        Log::Warning("log file: cannot set '" + Log::Printable(path_.string()) + "' aside; no log file this session");
        return false;
    }
    // Already open when Rotate_ has just begun a new file.
    if (!file_) file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        Log::Warning("log file: cannot write '" + Log::Printable(path_.string()) + "'; logging to standard error only");
        return false;
    }
    previous_ = Log::SetSink([this](Log::Level level, std::string_view line) { Write_(level, line); });
    sinkSet_ = true;
    return true;
}

void LogFile::Close() {
    if (sinkSet_) Log::SetSink(std::move(previous_));
    sinkSet_ = false;
    previous_ = {};
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

LogFile::~LogFile() { Close(); }

// When the rename fails file_ stays null, so later lines skip the file.
bool LogFile::Rotate_() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    fs::path older = path_;
    older += ".1";
    fs::rename(path_, older, ec);
    if (ec) return false;
    size_ = 0;
    file_ = std::fopen(path_.c_str(), "w");
    return file_ != nullptr;
}

// Called with the log's lock held: nothing here may log.
void LogFile::Write_(Log::Level level, std::string_view line) {
    if (previous_) previous_(level, line);
    else std::fprintf(stderr, "%s%.*s\n", LogPrefix(level), static_cast<int>(line.size()), line.data());
    if (!file_) return;
    const std::size_t bytes = std::char_traits<char>::length(LogPrefix(level)) + line.size() + 1;
    // With a limit of 100 and 90 bytes written, a line of 18 rotates first. An empty file takes a
    // line of any length, since rotating would gain no room.
    if (size_ > 0 && size_ + bytes > maxBytes_ && !Rotate_()) return;
    std::fprintf(file_, "%s%.*s\n", LogPrefix(level), static_cast<int>(line.size()), line.data());
    std::fflush(file_);
    size_ += bytes;
}

}  // namespace engine
