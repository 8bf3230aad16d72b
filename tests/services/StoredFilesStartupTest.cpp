/*
 * Plants broken settings, preferences and cached pictures on disk, then runs the game to its title
 * to see that it starts regardless. The order matters: files go in first, StartToTitle then builds
 * the runtime and runs frames until the title scene and the catalogue's log line are there, and
 * the checks read the log, the folders and the global catalogue afterwards. One recorder serves
 * every start within a test, so it is cleared wherever lines are counted per start. Downloads come
 * from a local test server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameRuntime.hpp"
#include "content/prefabs/MoreGames.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/online/catalogue/AdsItem.hpp"
#include "game/online/catalogue/DataManager.hpp"
#include "game/online/catalogue/MoreGameIntroManager.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/online/HttpRemoteConfig.hpp"
#include "platform/online/ImageCache.hpp"
#include "platform/online/Json.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/online/TestServer.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::services {
namespace {
namespace fs = std::filesystem;

// Gives that many opening brackets and as many closing ones, so Deep(3) is [[[]]]: valid JSON with
// nothing to object to but its depth.
std::string Deep(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The real runtime started on a data folder and an icon folder the test filled beforehand, from
// the start-up scene to the title.
class StoredFilesStartup : public ::testing::Test {
protected:
    Recorder log{Recorder::CapturingLog{}};
    prefs::TempDir data, icons;

    // Runs after the test body, when its local game is already gone, so lines logged during
    // shutdown are printed too. Lines from before the last Clear are not.
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : log.Of(Recorder::Kind::Log)) std::cerr << line << '\n';
    }

    // Uses EXPECT because gtest's fatal assertions need a function returning void. A game that did
    // not reach the title is therefore still returned, and callers that depend on the scene check
    // it again themselves.
    std::unique_ptr<GameRuntime> StartToTitle(const std::string& settingsUrl = "") {
        RuntimeOptions o;
        o.assetRoot = SALON_ASSET_DIR;
        o.dataDir = data.Path();
        o.cacheDir = icons.Path();
        o.online.remoteConfigUrl = settingsUrl;
        // Reports the network as up whatever the machine's real connection is.
        o.networkUp = [] { return true; };
        auto game = std::make_unique<GameRuntime>(o);
        EXPECT_TRUE(game->LoadScene(std::string(content::kHomeLoadingScene)));
        EXPECT_TRUE(Until(*game, [&] { return game->world().scenes().activeName() == content::kHomeScene; }));
        // The title's catalogue manager has read its list once it names it.
        EXPECT_TRUE(Until(*game, [&] { return log.Contains(Recorder::Kind::Log, " Root count "); }));
        return game;
    }
    // Tests the condition before running a frame, so one that already holds costs nothing. Each
    // pass hands the game a sixtieth of a second however long the pass really took, while the
    // limit of ten seconds is clock time.
    template <class Done>
    static bool Until(GameRuntime& game, Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            game.Frame({}, false, 1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Past the start's own line that says where the folders are.
    std::vector<std::string> LinesNaming(const fs::path& file) const {
        // Matches the path as a substring, so a line giving the full path of a set-aside copy
        // would count as well, since that name begins with the file's own.
        std::vector<std::string> out;
        for (const std::string& line : log.Of(Recorder::Kind::Log))
            if (line.find(file.string()) != std::string::npos && !line.starts_with("assets: ")) out.push_back(line);
        return out;
    }
    static void Write(const fs::path& file, const std::string& bytes) { prefs::WriteBytes(file, bytes); }
    // What an earlier run would have kept: one remote setting.
    static std::string KeptSettings(const std::string& moreGameList) {
        // The list goes in as a text value, so its brackets are plain characters to the outer
        // file. That file stays one level deep however deep the list is, and the depth matters
        // once the text itself is parsed.
        return engine::json_detail::Dump(engine::json_detail::Json{{"more_game_list", moreGameList}}, 1);
    }
};

TEST_F(StoredFilesStartup, AKeptFileThatCannotBeReadBackIsSetAsideAndTheGameStarts) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(const fs::path&)> plant;
        const char* line;  // part of the one line that names the file; null: none is needed
        bool setAside;     // else left where it is
    };
    // Bad files are expected to be renamed with a ".damaged-" suffix, while a folder in a file's
    // place is expected to stay put. In the deep case 100000 brackets sit inside one object,
    // making 100001 levels against the limit of 64 that the log line names.
    const std::vector<Case> cases = {
        {"settings: garbage", engine::HttpRemoteConfig::kFileName, [](const fs::path& f) { Write(f, "\x01\x02 not json"); },
         "is damaged (", true},
        {"settings: nested too deep", engine::HttpRemoteConfig::kFileName,
         [](const fs::path& f) { Write(f, R"({"more_game_list":)" + Deep(100000) + R"(,"b":"x"})"); },
         "nested deeper than 64", true},
        {"settings: wrong types", engine::HttpRemoteConfig::kFileName,
         [](const fs::path& f) { Write(f, R"({"more_game_list":{"moreDatas":[]}})"); }, "not text", true},
        {"settings: a folder", engine::HttpRemoteConfig::kFileName, [](const fs::path& f) { fs::create_directory(f); },
         "is a folder", false},
        {"preferences: garbage", engine::PlayerPrefs::kFileName, [](const fs::path& f) { Write(f, "{\"IsSound\":"); },
         "is damaged (", true},
        {"preferences: a folder", engine::PlayerPrefs::kFileName, [](const fs::path& f) { fs::create_directory(f); },
         "is a folder", false},
        // A whole file whose values are not of the kinds the game asks for: each reads as its default.
        {"preferences: wrong types", engine::PlayerPrefs::kFileName,
         [](const fs::path& f) {
             // A real PlayerPrefs does the writing, so the file is well formed and just the kinds
             // are off, such as the text "loud" under a key that is read as an integer.
             engine::PlayerPrefs p;
             p.Open(f);
             p.SetString(std::string(kIsSound), "loud");
             p.SetInt(std::string(kMoveGameCache), 7);
             p.SetString(StarKey(kFirstLevel), "three");
         },
         nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder between cases, as a copy set aside by the previous case of the same
        // file would be counted again below.
        fs::remove_all(data.Path());
        fs::create_directories(data.Path());
        const fs::path file = data.Path() / c.file;
        c.plant(file);
        // Cleared after planting, so what planting itself logged is not taken for a line of the
        // start.
        log.Clear();
        {
            // The inner scope ends the game before the log and the folder are inspected, so
            // whatever it logs or writes while closing is covered too.
            auto game = StartToTitle();
            ASSERT_EQ(game->world().scenes().activeName(), content::kHomeScene);
            const RootData* catalogue = DataManager::Catalogue_();
            ASSERT_NE(catalogue, nullptr);
            // Both sides are compared as text: with no usable settings the catalogue has to equal
            // the built-in one in full, not merely be present.
            EXPECT_EQ(WriteCatalogue(*catalogue), content::BuiltInCatalogue());
        }
        const std::vector<std::string> lines = LinesNaming(file);
        if (!c.line) {
            // Calling front() on an empty list does no harm here, because gtest evaluates the
            // streamed message only when the expectation fails.
            EXPECT_TRUE(lines.empty()) << lines.front();
            EXPECT_TRUE(fs::is_regular_file(file));
            continue;
        }
        // Exactly one line: silence would hide the problem from whoever reads the log, and a
        // second line would mean it was reported twice.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        std::vector<std::string> aside;
        for (const std::string& name : prefs::ListNames(data.Path()))
            if (name.starts_with(std::string(c.file) + ".damaged-")) aside.push_back(name);
        if (c.setAside) {
            // One copy, not several, and the log line must give its name so that it can be found
            // again.
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_NE(lines[0].find(aside[0]), std::string::npos) << "the line says where it went: " << lines[0];
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(fs::is_directory(file)) << "left alone";
        }
    }
}

// The deep text arrived as a remote setting and was kept: every later start, offline too, read it.
TEST_F(StoredFilesStartup, ADeepCatalogueInTheKeptSettingsIsRefusedAtEveryStart) {
    online::TestServer server;
    // The brackets sit under an object, an array and another object, so the text is 80003 levels
    // deep against a limit of 64.
    const std::string deep = R"({"moreDatas":[{"x":)" + Deep(80000) + R"(}],"y":1})";
    server.Put("/settings.json", KeptSettings(deep), "application/json");
    {
        auto game = StartToTitle(server.Url("/settings.json"));
        // Waits until the setting has arrived before the scope closes the game; the starts below
        // have no settings address and depend on what this run kept.
        ASSERT_TRUE(Until(*game, [&] { return log.Contains(Recorder::Kind::Log, "Remote data loaded and ready"); }));
    }
    // Two starts, because refusing the text does not remove it: the second has to meet the same
    // kept setting and refuse it again.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        log.Clear();
        auto game = StartToTitle();
        ASSERT_EQ(game->world().scenes().activeName(), content::kHomeScene);
        EXPECT_EQ(log.Count(Recorder::Kind::Log, " Bi Ex nested deeper than 64 levels, refused unread (in the remote "
                                                 "setting 'more_game_list')"),
                  1);
        ASSERT_NE(DataManager::Catalogue_(), nullptr);
        EXPECT_EQ(WriteCatalogue(*DataManager::Catalogue_()), content::BuiltInCatalogue());
        // The bracket run alone is 160000 characters, so a line quoting the refused text whole
        // would go far past this bound.
        for (const std::string& line : log.Of(Recorder::Kind::Log)) EXPECT_LT(line.size(), 1500u) << "cut in the log";
    }
}

// The strip's icons: one cached copy is garbage, the other's name is taken by a folder. Both are
// downloaded again and shown.
TEST_F(StoredFilesStartup, BadCachedIconsAreFetchedAgain) {
    online::TestServer server;
    // The catalogue is planted as a kept setting, so the icons are what this test has the server
    // deliver.
    Write(data.Path() / engine::HttpRemoteConfig::kFileName, KeptSettings(server.CatalogueWithIcons()));
    const std::string cake = server.Url("/icons/cake.png"), vet = server.Url("/icons/vet.png");
    // FileNameFor turns the link into the cache's own file name, so the bad entries sit exactly
    // where the cache will look for these two icons.
    Write(icons.Path() / engine::ImageCache::FileNameFor(cake), "not a picture");
    fs::create_directory(icons.Path() / engine::ImageCache::FileNameFor(vet));
    auto game = StartToTitle();
    auto* strip = game->world().FindObjectOfType<MoreGameIntroManager>();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(Until(*game, [&] {
        // The size is checked first, since an empty list would slip through the loop below and
        // count as done.
        if (strip->adsItems_().size() != 2) return false;
        for (const auto& ad : strip->adsItems_())
            if (!ad->iconGame->sprite) return false;
        return true;
    }));
    for (const auto& ad : strip->adsItems_()) {
        SCOPED_TRACE(ad->iconLink_());
        // Having a sprite is not proof of a download, as a failed one may show loadFailIcon; the
        // textures are therefore compared by pointer.
        EXPECT_NE(ad->iconGame->sprite->texture.get(), ad->loadFailIcon.get()) << "the downloaded picture";
        EXPECT_EQ(ad->iconGame->sprite->texture->width(), 8);
    }
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "cached copy of '" + cake + "' was unusable"));
    // At least one request, not exactly one, so a repeated download does not fail the test.
    EXPECT_GE(server.Hits("/icons/cake.png"), 1);
    EXPECT_GE(server.Hits("/icons/vet.png"), 1);
    EXPECT_EQ(prefs::ReadBytes(icons.Path() / engine::ImageCache::FileNameFor(cake)), online::TestServer::SolidPng(8, online::TestServer::kCakePixel))
        << "the good copy took the bad one's place";
}

}  // namespace
}  // namespace salon::testing::services
