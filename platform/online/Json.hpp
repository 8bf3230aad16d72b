#pragma once
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

// Records read from and written to JSON by one table of fields per type, used both ways:
//
//   struct MoreData { std::string name, uri, uriLink; };
//   template <> struct engine::JsonRecord<MoreData> {
//       static constexpr auto fields = std::tuple{engine::JsonField{"name", &MoreData::name},
//                                                 engine::JsonField{"uri", &MoreData::uri}, ...};
//   };
//
// Reading matches members by exact name: other members are ignored, missing ones (or null) leave
// the field as it was, a member of the wrong type fails the read naming it ("moreDatas[1].uri:
// expected a string, found number"). Writing gives the members in the table's order.
// Field types: std::string, bool, integers, floating point, std::vector of these, other records.
template <class T>
struct JsonRecord;

template <class Class, class Member>
struct JsonField {
    const char* name;
    Member Class::*member;
};
// Spelt out for compilers that do not yet deduce an aggregate's arguments themselves.
template <class Class, class Member>
JsonField(const char*, Member Class::*) -> JsonField<Class, Member>;

template <class T>
struct JsonRead {
    std::optional<T> value;  // set only when the whole text was read without error
    std::string error;       // why not, for the log
    bool ok() const { return value.has_value(); }
};

namespace json_detail {

using Json = nlohmann::ordered_json;

template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(JsonRecord<T>::fields)>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

// "string", "number", "object"... for error texts.
const char* KindOf(const Json& value);
std::string Mismatch(const std::string& path, const char* expected, const Json& found);
// Deeper documents are refused before any tree is built: copying or printing a tree recurses once
// per level, and a downloaded text of a few hundred kilobytes would take the whole stack.
inline constexpr int kMaxDepth = 64;
// How deep the text's arrays and objects nest (brackets inside strings do not count); it stops
// counting past `limit`, so a refused text costs one pass up to the point where it went too deep.
int NestingDepth(std::string_view text, int limit);
// Parses `text`; on failure returns false with the parser's description in `error`. Every JSON
// text the game reads comes through here.
bool Parse(std::string_view text, Json& out, std::string& error);
std::string Dump(const Json& value, int indent);

template <class M>
bool Read(const Json& in, M& out, const std::string& path, std::string& error);

template <class T>
bool ReadRecord(const Json& in, T& out, const std::string& path, std::string& error) {
    if (!in.is_object()) {
        error = Mismatch(path, "an object", in);
        return false;
    }
    bool good = true;
    std::apply(
        [&](const auto&... field) {
            // Stops at the first error.
            ((good = good && [&] {
                  auto it = in.find(field.name);
                  if (it == in.end() || it->is_null()) return true;
                  std::string at = path.empty() ? std::string(field.name) : path + "." + field.name;
                  return Read(*it, out.*(field.member), at, error);
              }()),
             ...);
        },
        JsonRecord<T>::fields);
    return good;
}

template <class M>
bool Read(const Json& in, M& out, const std::string& path, std::string& error) {
    if constexpr (std::is_same_v<M, std::string>) {
        if (!in.is_string()) return error = Mismatch(path, "a string", in), false;
        out = in.get<std::string>();
    } else if constexpr (std::is_same_v<M, bool>) {
        if (!in.is_boolean()) return error = Mismatch(path, "true or false", in), false;
        out = in.get<bool>();
    } else if constexpr (std::is_integral_v<M>) {
        if (!in.is_number_integer()) return error = Mismatch(path, "a whole number", in), false;
        bool fits = in.is_number_unsigned()
                        ? in.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<M>::max())
                        : std::is_signed_v<M> && in.get<long long>() >= static_cast<long long>(std::numeric_limits<M>::min()) &&
                              in.get<long long>() <= static_cast<long long>(std::numeric_limits<M>::max());
        if (!fits) return error = path + ": " + in.dump() + " is out of range", false;
        out = in.get<M>();
    } else if constexpr (std::is_floating_point_v<M>) {
        if (!in.is_number()) return error = Mismatch(path, "a number", in), false;
        out = in.get<M>();
    } else if constexpr (IsVector<M>::value) {
        if (!in.is_array()) return error = Mismatch(path, "an array", in), false;
        M items;
        items.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            typename M::value_type item{};
            if (!Read(in[i], item, path + "[" + std::to_string(i) + "]", error)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else {
        static_assert(IsRecord<M>::value, "a JSON field must be text, a number, a bool, a list or a record");
        return ReadRecord(in, out, path, error);
    }
    return true;
}

template <class M>
Json Write(const M& value) {
    if constexpr (std::is_same_v<M, std::string> || std::is_arithmetic_v<M>) {
        return Json(value);
    } else if constexpr (IsVector<M>::value) {
        Json items = Json::array();
        for (const auto& item : value) items.push_back(Write(item));
        return items;
    } else {
        static_assert(IsRecord<M>::value, "a JSON field must be text, a number, a bool, a list or a record");
        Json object = Json::object();
        std::apply([&](const auto&... field) { ((object[field.name] = Write(value.*(field.member))), ...); },
                   JsonRecord<M>::fields);
        return object;
    }
}

}  // namespace json_detail

// A text that is empty, not JSON, not an object, or holds a member of the wrong type gives no value.
template <class T>
JsonRead<T> ReadJson(std::string_view text) {
    static_assert(json_detail::IsRecord<T>::value, "ReadJson needs a JsonRecord<T> field table");
    JsonRead<T> result;
    json_detail::Json document;
    if (!json_detail::Parse(text, document, result.error)) return result;
    T record{};
    if (json_detail::ReadRecord(document, record, "", result.error)) result.value = std::move(record);
    return result;
}

// Compact by default; a positive indent pretty-prints.
template <class T>
std::string WriteJson(const T& record, int indent = -1) {
    static_assert(json_detail::IsRecord<T>::value, "WriteJson needs a JsonRecord<T> field table");
    return json_detail::Dump(json_detail::Write(record), indent);
}

}  // namespace engine
