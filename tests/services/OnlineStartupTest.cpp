#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/GameRuntime.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/online/services/RemoteConfigManager.hpp"
#include "platform/online/HttpRemoteConfig.hpp"
#include "platform/online/RemoteConfig.hpp"
#include "tests/online/TestServer.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::services {
namespace {

// The whole start-up path in the real runtime: the scene's manager, the desktop's services check
// and the HTTP settings against a local server; then a start without an address.
class OnlineStartup : public ::testing::Test {
protected:
    Recorder recorder{Recorder::CapturingLog{}};
    online::TestServer server;
    prefs::TempDir data;

    std::unique_ptr<GameRuntime> Start(std::string url) {
        RuntimeOptions o;
        o.assetRoot = SALON_ASSET_DIR;
        o.dataDir = data.Path();
        o.online.remoteConfigUrl = std::move(url);
        // A machine with no network interface but loopback would otherwise stop the check.
        o.networkUp = [] { return true; };
        return std::make_unique<GameRuntime>(o);
    }
    bool FramesUntil(GameRuntime& game, const char* line) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!recorder.Contains(Recorder::Kind::Log, line)) {
            if (std::chrono::steady_clock::now() > end) return false;
            game.Frame({}, false, 1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(OnlineStartup, FetchedValuesReachTheWorldAndStayForTheNextOfflineStart) {
    server.Put("/settings.json", R"({"more_game_list":"{\"moreDatas\":[]}"})", "application/json");
    {
        auto game = Start(server.Url("/settings.json"));
        ASSERT_TRUE(game->LoadScene(std::string(content::kHomeLoadingScene)));
        ASSERT_TRUE(FramesUntil(*game, "Remote data loaded and ready (last fetch time "));
        const RemoteConfigManager* manager = RemoteConfigManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->isFirebaseInitialized);
        EXPECT_TRUE(manager->isFetchData);
        EXPECT_EQ(game->world().Get<engine::RemoteConfig>()->GetString("more_game_list"), R"({"moreDatas":[]})");
        EXPECT_EQ(game->world().Get<engine::RemoteConfig>()->GetString("config_test_string"), "default local string");
    }
    recorder.Clear();
    auto offline = Start("");
    ASSERT_TRUE(offline->LoadScene(std::string(content::kHomeLoadingScene)));
    ASSERT_TRUE(FramesUntil(*offline, "Could not resolve all Firebase dependencies: UnavailableNotConfigured"));
    EXPECT_EQ(offline->world().Get<engine::RemoteConfig>()->GetString("more_game_list"), R"({"moreDatas":[]})");
    EXPECT_EQ(server.Hits("/settings.json"), 1);
}

// The server never answers until it goes: a frame that waited on it would never end. The game
// reaches the title while the fetch is still out.
TEST_F(OnlineStartup, AHangingServerNeverHoldsAFrame) {
    auto game = Start(server.Url("/hang"));
    ASSERT_TRUE(game->LoadScene(std::string(content::kHomeLoadingScene)));
    ASSERT_TRUE(FramesUntil(*game, "Fetching data..."));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Hanging() < 1 && std::chrono::steady_clock::now() < end) game->Frame({}, false, 1.0 / 60);
    ASSERT_EQ(server.Hanging(), 1) << "the request reached the server";
    for (int i = 0; i < 90; ++i) game->Frame({}, false, 1.0 / 60);
    EXPECT_EQ(game->world().scenes().activeName(), content::kHomeScene);
    EXPECT_FALSE(RemoteConfigManager::instance->isFetchData);
    EXPECT_EQ(game->world().Get<engine::RemoteConfig>()->Info().lastFetchStatus, engine::FetchInfo::kPending);
}

}  // namespace
}  // namespace salon::testing::services
