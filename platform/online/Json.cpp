#include "platform/online/Json.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"

namespace engine::json_detail {

const char* KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

// An empty path means the document itself. A number at "list[1].uri" gives "list[1].uri: expected
// a string, found a number".
std::string Mismatch(const std::string& path, const char* expected, const Json& found) {
    return (path.empty() ? std::string("the text") : path) + ": expected " + expected + ", found " + KindOf(found);
}

int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool Parse(std::string_view text, Json& out, std::string& error) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = "the text is empty";
        return false;
    }
    if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels, refused unread";
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        error = TextForLog(e.what());  // the parser quotes what it last read, which may be the whole text
        return false;
    }
    return true;
}

std::string Dump(const Json& value, int indent) {
    // Replaces broken UTF-8 rather than throwing: a writer must not fail on a stored name.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json_detail
