#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {

// An environment variable's value; nullopt when it is not set or set to nothing.
inline std::optional<std::string> EnvValue(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return std::nullopt;
    return std::string(v);
}

}  // namespace engine
