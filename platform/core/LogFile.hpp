#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>

#include "platform/core/Log.hpp"

namespace engine {

// Copies every log line into <folder>/salon.log as well as to standard error, so a grown-up can
// send what happened after the fact. The file stays small: past kMaxBytes it becomes
// salon.log.1 (replacing the older one) and a new salon.log is begun, so at most about twice
// kMaxBytes are ever kept. A folder that cannot be written only costs the file, with one line
// saying so; the game goes on logging to standard error.
class LogFile {
public:
    static constexpr const char* kFileName = "salon.log";
    static constexpr std::size_t kMaxBytes = 256 * 1024;

    // Starts copying (replacing any sink set before, which comes back on Close or destruction).
    bool Open(const std::filesystem::path& folder, std::size_t maxBytes = kMaxBytes);
    void Close();
    ~LogFile();
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }

private:
    void Write_(Log::Level level, std::string_view line);
    bool Rotate_();

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::size_t size_ = 0;
    std::size_t maxBytes_ = kMaxBytes;
    Log::Sink previous_;
    bool sinkSet_ = false;
};

}  // namespace engine
