/*
 * Checks that records survive a trip through WriteJson and ReadJson, and that a bad text fails
 * with a reason that can be recognised. Three small records stand in for real data, and each has
 * an engine::JsonRecord table tying JSON names to members, which the reader and writer work from.
 * The tables come before the tests because a specialization must be declared before the first use
 * that would instantiate it. The tests cover the round trip, then tolerance for unknown and
 * missing members, then wrong types, and finally the nesting limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/online/Json.hpp"
#include "tests/online/TestServer.hpp"

namespace salon::testing::online {
namespace {

// Shaped like the game's catalogue: a list of entries of three texts.
struct Entry {
    std::string name, uri, uriLink;
    // Lets the tests compare whole entries, and vectors of them, with one EXPECT_EQ.
    friend bool operator==(const Entry&, const Entry&) = default;
};
struct Catalogue {
    std::vector<Entry> moreDatas;
};

// Every other kind of field, with defaults that show when a member was left alone.
struct Settings {
    int count = 7;
    float scale = 0.5f;
    bool sound = true;
    std::vector<int> levels{1};
    Entry featured{"none", "", ""};
};

}  // namespace
}  // namespace salon::testing::online

// The tables sit outside the test namespaces because a specialization has to be declared in a
// namespace that encloses its template. They can still name the types of the unnamed namespace,
// since that is the same translation unit.
template <>
struct engine::JsonRecord<salon::testing::online::Entry> {
    using E = salon::testing::online::Entry;
    // The order here is the order of the written text: the first test expects name, uri, uriLink,
    // so reordering this tuple breaks it.
    static constexpr auto fields = std::tuple{JsonField{"name", &E::name}, JsonField{"uri", &E::uri},
                                              JsonField{"uriLink", &E::uriLink}};
};
template <>
struct engine::JsonRecord<salon::testing::online::Catalogue> {
    using C = salon::testing::online::Catalogue;
    static constexpr auto fields = std::tuple{JsonField{"moreDatas", &C::moreDatas}};
};
template <>
struct engine::JsonRecord<salon::testing::online::Settings> {
    using S = salon::testing::online::Settings;
    // A member left out of this table would stay unknown to the reader and keep its default.
    static constexpr auto fields = std::tuple{JsonField{"count", &S::count}, JsonField{"scale", &S::scale},
                                              JsonField{"sound", &S::sound}, JsonField{"levels", &S::levels},
                                              JsonField{"featured", &S::featured}};
};

namespace salon::testing::online {
namespace {
using engine::ReadJson;
using engine::WriteJson;

TEST(Json, TheWriterGivesMembersInTableOrderAndTheReaderTakesThemBack) {
    Catalogue five;
    five.moreDatas.assign(5, Entry{"vvv", "333", "444"});
    const std::string text = WriteJson(five);
    std::string expected = R"({"moreDatas":[)";
    // The comma goes before each entry but the first, so i = 0 adds none and the closing bracket
    // follows the last entry directly.
    for (int i = 0; i < 5; ++i) expected += std::string(i ? "," : "") + R"({"name":"vvv","uri":"333","uriLink":"444"})";
    EXPECT_EQ(text, expected + "]}");

    auto back = ReadJson<Catalogue>(text);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.value->moreDatas, five.moreDatas);

    auto served = ReadJson<Catalogue>(TestServer::kCatalogue);
    ASSERT_TRUE(served.ok()) << served.error;
    // An ASSERT, because the next line indexes the second entry and must not run on a shorter
    // list.
    ASSERT_EQ(served.value->moreDatas.size(), 2u);
    EXPECT_EQ(served.value->moreDatas[1], (Entry{"Pet Vet", "http://icons.example/vet.png", "http://games.example/vet"}));

    // Each member gets a value unlike its default, so one lost on the way would come back as 7,
    // 0.5, true or {1} and fail. 2.25 is exact in binary, which lets the float be compared with
    // plain equality.
    Settings s;
    s.count = -3;
    s.scale = 2.25f;
    s.sound = false;
    // The read has to replace the default {1}; appending to it would give {1, 4, 5}.
    s.levels = {4, 5};
    // The quotes and the newline must be escaped by the writer and restored by the reader.
    s.featured = {"a \"quoted\" name\n", "u", "l"};
    auto settings = ReadJson<Settings>(WriteJson(s, 2));
    ASSERT_TRUE(settings.ok()) << settings.error;
    EXPECT_EQ(settings.value->count, -3);
    EXPECT_EQ(settings.value->scale, 2.25f);
    EXPECT_FALSE(settings.value->sound);
    EXPECT_EQ(settings.value->levels, (std::vector<int>{4, 5}));
    EXPECT_EQ(settings.value->featured, s.featured);
}

TEST(Json, UnknownMembersAreIgnoredAndMissingOrNullOnesKeepTheirDefaults) {
    // One text covers the three ways to keep a default: scale is null, sound and levels are
    // absent, and featured is given in part. The unknown members are a nested object at the top
    // and a number inside featured, so skipping is tested at both levels.
    auto r = ReadJson<Settings>(R"({"extra":{"deep":[1,2]},"count":3,"scale":null,"featured":{"name":"x","other":5}})");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value->count, 3);
    EXPECT_EQ(r.value->scale, 0.5f);
    EXPECT_TRUE(r.value->sound);
    EXPECT_EQ(r.value->levels, (std::vector<int>{1}));
    EXPECT_EQ(r.value->featured, (Entry{"x", "", ""}));

    auto empty = ReadJson<Catalogue>(R"({"moreDatas":[]})");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value->moreDatas.empty());
    EXPECT_TRUE(ReadJson<Catalogue>("{}").ok());
}

struct BadCase {
    std::string text;
    // Matched with find, so the reader may add more around it. Its beginning also picks which
    // record's result is judged.
    const char* error;  // a fragment of the reason
};

TEST(Json, AWrongTypeFailsTheReadNamingTheField) {
    // Paths join member names with dots and count array elements from zero, so a bad uri in the
    // second entry is moreDatas[1].uri. 4294967296 is 2 to the 32nd, a whole number too large for
    // a 32-bit int, and so is reported as out of range, not as a wrong type.
    const std::vector<BadCase> cases = {
        {R"({"moreDatas":[{"name":"a"},{"name":"b","uri":7}]})", "moreDatas[1].uri: expected a string, found a number"},
        {R"({"moreDatas":{"name":"a"}})", "moreDatas: expected an array, found an object"},
        {R"({"moreDatas":["a"]})", "moreDatas[0]: expected an object, found a string"},
        {R"({"count":"3"})", "count: expected a whole number, found a string"},
        {R"({"count":1.5})", "count: expected a whole number, found a number"},
        {R"({"count":4294967296})", "count: 4294967296 is out of range"},
        {R"({"sound":1})", "sound: expected true or false, found a number"},
        {R"({"levels":[1,"2"]})", "levels[1]: expected a whole number, found a string"},
        {R"({"featured":{"uriLink":false}})", "featured.uriLink: expected a string, found a boolean"},
        {R"([{"count":1}])", "the text: expected an object, found an array"},
        {"", "the text is empty"},
        {"  \n", "the text is empty"},
        {R"({"moreDatas": [ {"name": )", "parse error"},
        {"not json", "parse error"},
        // A downloaded text is untrusted: deep nesting is refused before any tree is built. A deep
        // member followed by another one once took the stack while the tree was copied.
        {R"({"moreDatas":)" + std::string(200000, '[') + std::string(200000, ']') + "}", "nested deeper than 64"},
        {R"({"moreDatas":[{"name":"a","x":)" + std::string(80000, '[') + std::string(80000, ']') + R"(}],"count":1})",
         "nested deeper than 64"},
        {std::string(200000, '['), "nested deeper than 64"},
    };
    for (const BadCase& c : cases) {
        // Cut to 80 characters because the nested texts run to hundreds of thousands.
        SCOPED_TRACE(c.text.substr(0, 80));
        // The catalogue's cases go to the catalogue, the rest to the record of every kind of field.
        const bool catalogue = std::string(c.error).starts_with("moreDatas");
        // Both reads run for every text but one is judged. The deep moreDatas texts are judged as
        // Settings, where that member is unknown, so the limit must hold for skipped members too.
        auto settings = ReadJson<Settings>(c.text);
        auto entries = ReadJson<Catalogue>(c.text);
        const bool ok = catalogue ? entries.ok() : settings.ok();
        const std::string& error = catalogue ? entries.error : settings.error;
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Only brackets outside strings nest: a text full of them, or of escaped quotes, is not deep.
TEST(Json, NestingCountsBracketsOutsideStringsUpToTheLimit) {
    // nested(2) gives [[1]].
    const auto nested = [](int depth, const std::string& inside = "1") {
        return std::string(depth, '[') + inside + std::string(depth, ']');
    };
    const std::string brackets(5000, '[');
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"at the limit", R"({"extra":)" + nested(engine::json_detail::kMaxDepth - 1) + "}", true},
        {"one past it", R"({"extra":)" + nested(engine::json_detail::kMaxDepth) + "}", false},
        {"brackets inside a text", R"({"featured":{"name":")" + brackets + R"("}})", true},
        {"an escaped quote does not end the text", R"({"featured":{"name":"\")" + brackets + R"("}})", true},
        {"an escaped backslash does", R"({"levels":[1],"featured":{"name":"\\"},"x":)" + nested(100) + "}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto read = ReadJson<Settings>(c.text);
        EXPECT_EQ(read.ok(), c.ok) << read.error;
        // A refusal must be for depth; a parse error would mean the case itself is malformed.
        if (!c.ok) {
            EXPECT_NE(read.error.find("nested deeper than"), std::string::npos) << read.error;
        }
    }
}

}  // namespace
}  // namespace salon::testing::online
