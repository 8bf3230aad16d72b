/*
 * Runs LoadData against a local server and checks which catalogue it shows and which text it keeps
 * in the preferences. StartLoader builds the loader and gives it an address, then Answered steps
 * frames until the log tells how the download ended. A readable download is shown and, unless too
 * big, kept; otherwise the kept text is shown, and the built-in one if nothing was kept.
 * moreItems_ tells what is shown and Stored what is kept.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/online/catalogue/LoadData.hpp"
#include "platform/input/Input.hpp"
#include "tests/catalogue/CatalogueFixture.hpp"
#include "tests/online/TestServer.hpp"

namespace salon::testing::catalogue {
namespace {

using online::TestServer;

class LoadDataTest : public CatalogueTest {
protected:
    TestServer server;

    // The address is set after the build and before the test steps a frame, so the download uses
    // it and not the address the prefab came with.
    LoadData* StartLoader(const std::string& url) {
        LoadData* loader = nullptr;
        tw.Build([&](engine::World& w) {
            content::SceneBuilder b(w);
            loader = content::MakeCatalogueList(b, b.Object("CatalogueSlot")->transform());
        });
        loader->jsonURL = url;
        return loader;
    }
    // Until the download has been answered one way or the other.
    bool Answered() {
        // "Online;" means only that a body arrived. It is logged for empty and broken bodies too,
        // which then fall back.
        return StepUntil([&] { return Logged("Offline") || Logged("Online;"); });
    }
    // The frame stepped here is the one in which the loader sees the key.
    void PressKey(char key) {
        world().Get<engine::Input>()->PressKey(key);
        tw.Step();
    }
};

TEST_F(LoadDataTest, FirstLaunchOfflineShowsTheBuiltInCatalogueAndKeepsNothing) {
    LoadData* loader = StartLoader(TestServer::ClosedPortUrl());
    ASSERT_TRUE(Answered());
    EXPECT_EQ(LogCount("Offline"), 1);
    // Nothing was kept before, so the loader's working text is its built-in one.
    EXPECT_EQ(loader->cacheData_(), loader->localData);
    EXPECT_EQ(Names(loader->moreItems_()), (std::vector<std::string>{"More games"}));
    EXPECT_EQ(Stored(), "<none>");
}

TEST_F(LoadDataTest, OfflineShowsTheKeptCatalogue) {
    prefs().SetString(std::string(kMoveGameCache), kThree);
    // A server error counts as offline, just like a refused connection, and leaves the kept text
    // as it was.
    LoadData* loader = StartLoader(server.Url("/500"));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(LogCount("Offline"), 1);
    EXPECT_EQ(Names(loader->moreItems_()), (std::vector<std::string>{"Ant", "Bee", "Cat"}));
    EXPECT_EQ(Stored(), kThree);
}

TEST_F(LoadDataTest, WithoutAnHttpClientItIsOffline) {
    world().Provide<engine::HttpClient>(std::shared_ptr<engine::HttpClient>());
    LoadData* loader = StartLoader(server.Url("/catalogue.json"));
    // No network answer is awaited, so a fixed two frames will do.
    tw.Step(2);
    EXPECT_EQ(LogCount("Offline"), 1);
    EXPECT_EQ(loader->moreItems_().size(), 1u);
}

struct Download {
    const char* label;
    const char* path;
    // Without a value nothing is put into the preferences before the loader starts.
    std::optional<std::string> keptBefore;
    std::vector<std::string> shown;
    std::optional<std::string> keptAfter;  // nullopt: unchanged
    bool fellBack;                         // " Bi Ex " logged
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Download. It prints the label where the raw bytes of the struct would appear otherwise.
void PrintTo(const Download& d, std::ostream* os) { *os << d.label; }

class LoadDataDownload : public LoadDataTest, public ::testing::WithParamInterface<Download> {};

TEST_P(LoadDataDownload, ShowsAndKeepsWhatCouldBeRead) {
    const Download& d = GetParam();
    // The bodies must be on the server before StartLoader, as the download may begin with the
    // first frame.
    server.Put("/empty-list.json", R"({"moreDatas":[]})");
    server.Put("/unknown.json", R"({"version":3,"moreDatas":[{"name":"Owl","uri":"x","uriLink":"y","stars":4}]})");
    server.Put("/deep.json", R"({"moreDatas":[{"x":)" + std::string(80000, '[') + std::string(80000, ']') + R"(}],"y":1})");
    if (d.keptBefore) prefs().SetString(std::string(kMoveGameCache), *d.keptBefore);
    LoadData* loader = StartLoader(server.Url(d.path));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(LogCount("Online;"), 1);
    EXPECT_EQ(Names(loader->moreItems_()), d.shown);
    EXPECT_EQ(Stored(), d.keptAfter ? *d.keptAfter : d.keptBefore.value_or("<none>"));
    EXPECT_EQ(Logged(" Bi Ex "), d.fellBack);
}

// An empty list is a valid catalogue: it replaces the kept one and shows no items, where an empty
// body falls back. The last row shows that the downloaded text is kept as it came, with members
// the reader ignores.
INSTANTIATE_TEST_SUITE_P(
        Catalogue, LoadDataDownload,
        ::testing::Values(
                Download{"two games", "/catalogue.json", std::nullopt, {"Cake Shop", "Pet Vet"}, TestServer::kCatalogue, false},
                Download{"two games over a kept one", "/catalogue.json", kThree, {"Cake Shop", "Pet Vet"}, TestServer::kCatalogue, false},
                Download{"empty body, nothing kept", "/empty", std::nullopt, {"More games"}, std::nullopt, true},
                Download{"empty body, one kept", "/empty", kThree, {"Ant", "Bee", "Cat"}, std::nullopt, true},
                Download{"broken text", "/invalid.json", kThree, {"Ant", "Bee", "Cat"}, std::nullopt, true},
                Download{"nested too deep", "/deep.json", kThree, {"Ant", "Bee", "Cat"}, std::nullopt, true},
                Download{"empty list", "/empty-list.json", kThree, {}, R"({"moreDatas":[]})", false},
                Download{"unknown members", "/unknown.json", std::nullopt, {"Owl"},
                         R"({"version":3,"moreDatas":[{"name":"Owl","uri":"x","uriLink":"y","stars":4}]})", false}),
        [](const ::testing::TestParamInfo<Download>& param) {
            // GoogleTest does not accept spaces or commas in these names, and they must differ
            // within the suite. "empty body, one kept" becomes "emptybodyonekept". The cast is
            // needed because std::isalnum is undefined for negative char values.
            std::string name;
            for (const char* c = param.param.label; *c; ++c)
                if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
            return name;
        });

TEST_F(LoadDataTest, AnOversizedDownloadIsShownButNotKeptAndIsCutInTheLog) {
    // The padding alone is as long as the limit, so the JSON around it takes the text over. `pad`
    // is a member the reader ignores, so the game still shows.
    const std::string big = R"({"moreDatas":[{"name":"Big","pad":")" + std::string(LoadData::kMaxStoredBytes, 'p') +
                            R"("}]})";
    server.Put("/big.json", big);
    prefs().SetString(std::string(kMoveGameCache), kThree);
    LoadData* loader = StartLoader(server.Url("/big.json"));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Names(loader->moreItems_()), (std::vector<std::string>{"Big"}));
    EXPECT_EQ(loader->remoteData, big) << "the text itself stays whole";
    EXPECT_EQ(Stored(), kThree);
    // The number is the value of kMaxStoredBytes written out, so a change of that constant has to
    // be made here too.
    EXPECT_TRUE(Logged("is over 65536"));
    const auto body = tw.recorder().Only(Recorder::Kind::Log, "=>");
    ASSERT_EQ(body.size(), 1u);
    // The body is over 65536 bytes long, so a line this short shows that it was cut.
    EXPECT_LT(body[0].size(), 1000u);
}

TEST_F(LoadDataTest, KeysGThenRKeepTheFiveEntrySampleAndReuseTheItems) {
    LoadData* loader = StartLoader(server.Url("/catalogue.json"));
    ASSERT_TRUE(Answered());
    ASSERT_EQ(loader->moreItems_().size(), 2u);
    // Kept only to compare addresses later, to see whether the item object survives a refill.
    const MoreItem* first = loader->moreItems_()[0].Get();

    PressKey('R');  // the same download again: the same two items
    EXPECT_EQ(Names(loader->moreItems_()), (std::vector<std::string>{"Cake Shop", "Pet Vet"}));
    EXPECT_EQ(Stored(), TestServer::kCatalogue);

    PressKey('g');
    EXPECT_EQ(Stored(), TestServer::kCatalogue) << "G only prepares the sample";
    // R stores what G prepared, so the order of the two keys matters.
    PressKey('r');
    const std::string sample = std::string(R"({"moreDatas":[)") +
                               R"({"name":"vvv","uri":"333","uriLink":"444"},{"name":"vvv","uri":"333","uriLink":"444"},)"
                               R"({"name":"vvv","uri":"333","uriLink":"444"},{"name":"vvv","uri":"333","uriLink":"444"},)"
                               R"({"name":"vvv","uri":"333","uriLink":"444"}]})";
    EXPECT_EQ(Stored(), sample);
    EXPECT_EQ(loader->localData, sample);
    ASSERT_EQ(loader->moreItems_().size(), 5u);
    // Going from two games to five reuses the items already there and adds only what is lacking.
    EXPECT_EQ(loader->moreItems_()[0].Get(), first);
    EXPECT_EQ(Links(loader->moreItems_()), std::vector<std::string>(5, "444"));
    // Copies sit under the list's content, in order.
    const auto& children = loader->content->children();
    // As many children as items means that no old copy or template is left under the content.
    ASSERT_EQ(children.size(), 5u);
    for (std::size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->gameObject(), loader->moreItems_()[i]->gameObject()) << i;
}

}  // namespace
}  // namespace salon::testing::catalogue
