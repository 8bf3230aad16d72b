// Level files written in a test, one line changed at a time.
#pragma once

#include <string>

namespace salon::testing::content {

// The text with the first `from` replaced by `to`.
inline std::string Edit(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

}  // namespace salon::testing::content
