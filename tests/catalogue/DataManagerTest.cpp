/*
 * Follows DataManager from the remote setting to the catalogue it offers. StartManager sets the
 * remote text, builds the manager and steps one frame, in which the text is read. If that text is
 * refused the built-in one takes its place, and if that is broken too the catalogue is left empty.
 * The tests tell these paths apart by the log and by the resulting data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/catalogue/CatalogueFixture.hpp"
#include "tests/online/TestServer.hpp"

namespace salon::testing::catalogue {
namespace {

using DataManagerTest = CatalogueTest;

std::vector<std::string> DataNames(const RootData& data) {
    std::vector<std::string> out;
    for (const MoreData& d : data.moreDatas) out.push_back(d.name);
    return out;
}

TEST_F(DataManagerTest, ReadsTheRemoteListOnceAndLogsWhatItRead) {
    // Has to be set before StartManager, since the settings are read once, in the frame it steps.
    remote->values["config_test_string"] = "hello";
    DataManager* manager = StartManager(online::TestServer::kCatalogue);
    ASSERT_EQ(DataManager::instance.Get(), manager);
    EXPECT_EQ(DataNames(manager->rootData), (std::vector<std::string>{"Cake Shop", "Pet Vet"}));
    EXPECT_EQ(manager->rootData.moreDatas[1].uriLink, "http://games.example/vet");
    EXPECT_EQ(LogCount("config_test_string: hello"), 1);
    EXPECT_EQ(LogCount(std::string("more_game_list: ") + online::TestServer::kCatalogue), 1);
    // Two lines begin alike: this one carries the text, the next one the number of games.
    EXPECT_EQ(LogCount(std::string(" Root count ") + online::TestServer::kCatalogue), 1);
    EXPECT_EQ(LogCount(" Root count 2"), 1);
    // This marker is logged when a text is refused, so its absence shows that no fallback took
    // place.
    EXPECT_FALSE(Logged(" Bi Ex "));

    // Values that change later in the run are not read again.
    remote->values["more_game_list"] = R"({"moreDatas":[]})";
    // Gives a repeated read three frames in which to happen; the list must still hold the two
    // games.
    tw.Step(3);
    EXPECT_EQ(manager->rootData.moreDatas.size(), 2u);
}

TEST_F(DataManagerTest, FallsBackToTheBuiltInTextWhenTheRemoteOneIsNoCatalogue) {
    struct Case {
        std::string list;
        const char* why;  // part of the logged description
    };
    // A deep member with another after it once took the stack at every start, kept settings and all.
    const std::string deep = R"({"moreDatas":[{"x":)" + std::string(80000, '[') + std::string(80000, ']') + R"(}],"y":1})";
    for (const Case& c : {Case{"", " Bi Ex the catalogue text is empty"}, Case{"{not json", " Bi Ex "},
                          Case{"[1,2]", " Bi Ex the text: expected an object"},
                          Case{deep, " Bi Ex nested deeper than 64 levels, refused unread (in the remote setting "
                                     "'more_game_list')"}}) {
        // The deep text has 160000 brackets, so only its first 40 characters go into the trace.
        SCOPED_TRACE(c.list.substr(0, 40));
        // Without clearing, a line from an earlier round could satisfy the checks of this one.
        tw.recorder().Clear();
        DataManager* manager = StartManager(c.list);
        EXPECT_TRUE(Logged(c.why));
        // Some description must follow the marker. This matters for "{not json", where `why` is
        // the marker alone.
        EXPECT_GT(tw.recorder().Only(Recorder::Kind::Log, " Bi Ex ").at(0).size(), std::string(" Bi Ex ").size());
        EXPECT_FALSE(Logged(" Root count 0"));
        // Compares text with text, so the built-in catalogue must be written exactly as
        // WriteCatalogue would write it, spacing included.
        EXPECT_EQ(WriteCatalogue(manager->rootData), content::BuiltInCatalogue());
        // A manager left alive would be returned by the next StartManager, and the new list would
        // not be read.
        world().Destroy(manager->gameObject());
        tw.Step();
    }
}

TEST_F(DataManagerTest, WithoutRemoteSettingsTheListIsEmptyAndTheBuiltInOneShows) {
    // Puts a null provider in place of the fixture's. StartManager still fills `remote`, but the
    // manager no longer gets to it, so the logged value is empty.
    world().Provide<engine::RemoteConfig>(std::shared_ptr<engine::RemoteConfig>());
    DataManager* manager = StartManager("ignored");
    EXPECT_EQ(LogCount("more_game_list: "), 1);
    EXPECT_EQ(LogCount(" Bi Ex the catalogue text is empty (in the remote setting 'more_game_list')"), 1);
    EXPECT_EQ(WriteCatalogue(manager->rootData), content::BuiltInCatalogue());
}

TEST_F(DataManagerTest, ABrokenBuiltInTextLeavesTheCatalogueEmpty) {
    remote->values["more_game_list"] = "";
    tw.Build([](engine::World& w) {
        // The component is added by hand so that its default text can be broken before the first
        // frame reads it.
        auto* m = w.CreateGameObject("DataManager")->AddComponent<DataManager>();
        m->exDefaultData = "{broken";
    });
    tw.Step();
    // An empty catalogue is still a catalogue; a null pointer means that there is no manager.
    ASSERT_NE(DataManager::Catalogue_(), nullptr);
    EXPECT_TRUE(DataManager::Catalogue_()->moreDatas.empty());
    EXPECT_TRUE(Logged("cannot be read either"));
}

TEST_F(DataManagerTest, OneManagerPerRunAndNoneOnceItIsGone) {
    DataManager* first = StartManager(online::TestServer::kCatalogue);
    // The empty list passed here is not read either, because the first manager is kept.
    EXPECT_EQ(StartManager(""), first) << "the start-up scene's second visit makes no second manager";
    world().Destroy(first->gameObject());
    tw.Step();
    EXPECT_EQ(DataManager::Catalogue_(), nullptr);
}

}  // namespace
}  // namespace salon::testing::catalogue
