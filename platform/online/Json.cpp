/*
 * The parts of the JSON reader and writer that do not depend on the record type: parsing, printing
 * and the wording of type errors. Parser exceptions are turned into a false result with a text, so
 * callers of Parse need no try block for bad input.
 */
#include "platform/online/Json.hpp"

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

bool Parse(std::string_view text, Json& out, std::string& error) {
    // Text of nothing but whitespace gets this plain message instead of the parser's.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = "the text is empty";
        return false;
    }
    try {
        // When the parser throws, the assignment never happens and `out` keeps its old value.
        out = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

std::string Dump(const Json& value, int indent) {
    // Replaces broken UTF-8 rather than throwing: a writer must not fail on a stored name.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json_detail
