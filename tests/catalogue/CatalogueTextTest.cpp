/*
 * Checks the plain text side of the catalogue without a world or network: reading JSON into
 * RootData, writing it back, and shortening texts for the log and names for display. A read gives
 * either data or an error, so each test looks at ok() before it touches the data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/online/catalogue/ItemName.hpp"
#include "game/online/catalogue/RootData.hpp"

namespace salon::testing::catalogue {
namespace {

// One input for ReadCatalogue with its expected outcome; ok decides which of the last two fields
// is compared.
struct TextCase {
    const char* label;
    std::string text;
    bool ok;
    std::vector<std::string> names;  // when ok
    const char* errorPart;           // when not
};

TEST(CatalogueText, ReadsGamesInOrderAndRefusesWhatIsNoCatalogue) {
    // A missing list is accepted and gives no games, while an empty text is refused. In the last
    // case the error names the bad member by a zero-based index, so the second entry is
    // moreDatas[1].
    const std::vector<TextCase> cases = {
            {"two games", R"({"moreDatas":[{"name":"A","uri":"u","uriLink":"l"},{"name":"B"}]})", true, {"A", "B"}, ""},
            {"empty list", R"({"moreDatas":[]})", true, {}, ""},
            {"no list at all", R"({})", true, {}, ""},
            {"other members ignored", R"({"v":2,"moreDatas":[{"name":"A","stars":5,"extra":{"x":[1]}}]})", true, {"A"}, ""},
            {"empty text", "", false, {}, "empty"},
            {"not JSON", R"({"moreDatas": [ {"name": )", false, {}, ""},
            {"an array, not an object", R"([{"name":"A"}])", false, {}, "an object"},
            {"wrong member type", R"({"moreDatas":[{"name":"A"},{"uri":7}]})", false, {}, "moreDatas[1].uri"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.label);
        CatalogueRead read = ReadCatalogue(c.text);
        ASSERT_EQ(read.ok(), c.ok) << read.error;
        if (!c.ok) {
            EXPECT_FALSE(read.error.empty());
            // An empty errorPart is found at position 0 of any string, so for such a case only the
            // presence of an error counts.
            EXPECT_NE(read.error.find(c.errorPart), std::string::npos) << read.error;
            continue;
        }
        std::vector<std::string> names;
        for (const MoreData& d : read.data->moreDatas) names.push_back(d.name);
        EXPECT_EQ(names, c.names);
    }
}

TEST(CatalogueText, MissingMembersStayEmptyAndTheWriterKeepsTheTableOrder) {
    // The input has uriLink before name and no uri; the writer puts out name, uri, uriLink and
    // includes the missing one as an empty string.
    CatalogueRead read = ReadCatalogue(R"({"moreDatas":[{"uriLink":"l","name":"N"}]})");
    ASSERT_TRUE(read.ok());
    const MoreData& d = read.data->moreDatas.at(0);
    EXPECT_EQ(d.name, "N");
    EXPECT_EQ(d.uri, "");
    EXPECT_EQ(d.uriLink, "l");
    EXPECT_EQ(WriteCatalogue(*read.data), R"({"moreDatas":[{"name":"N","uri":"","uriLink":"l"}]})");
}

TEST(CatalogueText, LongTextsAreCutForTheLogOnly) {
    EXPECT_EQ(TextForLog("short"), "short");
    const std::string big(kLoggedTextLimit + 100, 'x');
    const std::string shown = TextForLog(big);
    EXPECT_LT(shown.size(), big.size());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the first kLoggedTextLimit characters survive unchanged.
    EXPECT_EQ(shown.rfind(std::string(kLoggedTextLimit, 'x'), 0), 0u);
    // The shortened text states the full size, not the number of bytes left out.
    EXPECT_NE(shown.find(std::to_string(big.size()) + " bytes"), std::string::npos);
}

TEST(CatalogueText, NamesAreCutByLettersNotBytes) {
    struct Case {
        std::string name;
        std::size_t letters;
        std::string shown;
    };
    // In UTF-8 the accented letters take two bytes each, so the third name's first four letters,
    // space included, are six bytes. A cut after four bytes would split the second accented
    // letter. The ellipsis is added on top of the letter limit, and only when something was cut.
    for (const Case& c : std::vector<Case>{{"Cake Shop", 14, "Cake Shop"},
                                           {"Princess Castle Party", 8, "Princess\u2026"},
                                           {"\u00c9t\u00e9 \u00e0 la plage", 4, "\u00c9t\u00e9 \u2026"},
                                           {"", 3, ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShortName(c.name, c.letters), c.shown);
    }
}

}  // namespace
}  // namespace salon::testing::catalogue
