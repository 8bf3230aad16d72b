#pragma once
#include <string>
#include <system_error>

namespace engine {

// The system's words for an errno value, for a log line.
inline std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

}  // namespace engine
