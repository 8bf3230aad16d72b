/*
 * Checks the plain text functions behind the catalogue, with no world and no network.
 * ReadCatalogue gives back either a list of games or an error that names the source of the text,
 * and WriteCatalogue turns such a list into text again. The rest covers the cap on the number of
 * games, the cutting of long texts for the log and the shortening of names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/online/catalogue/ItemName.hpp"
#include "game/online/catalogue/RootData.hpp"
#include "platform/core/Log.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::catalogue {
namespace {

struct TextCase {
    const char* label;
    std::string text;
    bool ok;
    std::vector<std::string> names;  // when ok
    const char* errorPart;           // when not
};

// The two kinds of case part after the `ok` check: a refused text is judged by its error, a good
// one by the names it yields in order.
TEST(CatalogueText, ReadsGamesInOrderAndRefusesWhatIsNoCatalogue) {
    const std::vector<TextCase> cases = {
            {"two games", R"({"moreDatas":[{"name":"A","uri":"u","uriLink":"l"},{"name":"B"}]})", true, {"A", "B"}, ""},
            {"empty list", R"({"moreDatas":[]})", true, {}, ""},
            {"no list at all", R"({})", true, {}, ""},
            {"other members ignored", R"({"v":2,"moreDatas":[{"name":"A","stars":5,"extra":{"x":[1]}}]})", true, {"A"}, ""},
            {"empty text", "", false, {}, "empty"},
            {"not JSON", R"({"moreDatas": [ {"name": )", false, {}, ""},
            {"an array, not an object", R"([{"name":"A"}])", false, {}, "an object"},
            {"wrong member type", R"({"moreDatas":[{"name":"A"},{"uri":7}]})", false, {}, "moreDatas[1].uri"},
            // Copying the tree for the member after the deep one took the whole stack.
            {"nested past the limit", R"({"moreDatas":[{"name":"A","x":)" + std::string(100000, '[') +
                 std::string(100000, ']') + R"(}],"v":1})", false, {}, "nested deeper than 64 levels"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.label);
        CatalogueRead read = ReadCatalogue(c.text, "the test's text");
        // Ends the whole test on a mismatch, because read.data is dereferenced below and that is
        // right only for a good read.
        ASSERT_EQ(read.ok(), c.ok) << read.error;
        if (!c.ok) {
            // The second argument of ReadCatalogue comes back at the end of the error, so a log
            // line tells which text was refused.
            EXPECT_TRUE(read.error.ends_with(" (in the test's text)")) << read.error;
            // Where a member is at fault the error gives its path with an index from zero:
            // moreDatas[1].uri belongs to the second game.
            EXPECT_NE(read.error.find(c.errorPart), std::string::npos) << read.error;
            continue;
        }
        std::vector<std::string> names;
        for (const MoreData& d : read.data->moreDatas) names.push_back(d.name);
        EXPECT_EQ(names, c.names);
    }
}

TEST(CatalogueText, MissingMembersStayEmptyAndTheWriterKeepsTheTableOrder) {
    CatalogueRead read = ReadCatalogue(R"({"moreDatas":[{"uriLink":"l","name":"N"}]})", "a text");
    ASSERT_TRUE(read.ok());
    const MoreData& d = read.data->moreDatas.at(0);
    EXPECT_EQ(d.name, "N");
    EXPECT_EQ(d.uri, "");
    EXPECT_EQ(d.uriLink, "l");
    // The input has `uriLink` first and no `uri`; the writer puts out name, uri, uriLink and
    // writes the absent one as an empty string.
    EXPECT_EQ(WriteCatalogue(*read.data), R"({"moreDatas":[{"name":"N","uri":"","uriLink":"l"}]})");
}

// Every game is a tile with an icon: thousands of them took the title's frame rate and memory.
TEST(CatalogueText, KeepsTheFirstGamesUpToTheCapAndSaysHowManyWentAway) {
    // The counts are the cap itself, one above it and far above it. Only the first may pass
    // without a log line.
    for (std::size_t count : {kMaxGames, kMaxGames + 1, std::size_t{2000}}) {
        SCOPED_TRACE(count);
        RootData many;
        for (std::size_t i = 0; i < count; ++i) many.moreDatas.push_back({"game " + std::to_string(i), "", ""});
        // It must exist before the read so that the line is captured, and a new one each round
        // starts with no lines. The writer runs under it too, so it must log nothing either.
        Recorder log{Recorder::CapturingLog{}};
        CatalogueRead read = ReadCatalogue(WriteCatalogue(many), "the big list");
        ASSERT_TRUE(read.ok()) << read.error;
        ASSERT_EQ(read.data->moreDatas.size(), kMaxGames);
        // Names count from zero, so the last one kept is kMaxGames - 1. Keeping the last games
        // instead of the first would show here.
        EXPECT_EQ(read.data->moreDatas.back().name, "game " + std::to_string(kMaxGames - 1));
        if (count == kMaxGames) {
            EXPECT_TRUE(log.Of(Recorder::Kind::Log).empty());
            continue;
        }
        ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u);
        const std::string& line = log.Of(Recorder::Kind::Log)[0];
        EXPECT_NE(line.find("the big list"), std::string::npos) << line;
        // With kMaxGames + 1 games the line has to say "dropped 1".
        EXPECT_NE(line.find("dropped " + std::to_string(count - kMaxGames)), std::string::npos) << line;
    }
}

TEST(CatalogueText, LongTextsAreCutForTheLogOnly) {
    using engine::kLoggedTextLimit, engine::TextForLog;
    EXPECT_EQ(TextForLog("short"), "short");
    const std::string big(kLoggedTextLimit + 100, 'x');
    const std::string shown = TextForLog(big);
    EXPECT_LT(shown.size(), big.size());
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the full allowed length.
    EXPECT_EQ(shown.rfind(std::string(kLoggedTextLimit, 'x'), 0), 0u);
    // The size named is that of the uncut text, here the limit plus 100.
    EXPECT_NE(shown.find(std::to_string(big.size()) + " bytes"), std::string::npos);
}

// An accented letter takes two bytes in UTF-8. The third name cut to 4 letters keeps its first
// word and the space, which are 6 bytes; cutting after 4 bytes would split the second accented
// letter. The ellipsis is added only when something was cut, so the 9 letters of "Cake Shop" pass
// a limit of 14 unchanged.
TEST(CatalogueText, NamesAreCutByLettersNotBytes) {
    struct Case {
        std::string name;
        std::size_t letters;
        std::string shown;
    };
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
