#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameRuntime.hpp"
#include "content/prefabs/MoreGames.hpp"
#include "game/online/catalogue/AdsItem.hpp"
#include "game/online/catalogue/LoadData.hpp"
#include "game/online/catalogue/MoreGameIntroManager.hpp"
#include "game/online/catalogue/MoreGameManager.hpp"
#include "game/online/catalogue/MoreItem.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/backend/Backend.hpp"
#include "platform/backend/sdl/SdlTextRasterizer.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/online/Json.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "tests/online/TestServer.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::e2e {
namespace {

namespace fs = std::filesystem;
using online::TestServer;

constexpr double kFrame = 1.0 / 60.0;

// The real game from its start-up scene, headless on the software renderer with text, its
// preferences and icon cache in folders the test keeps between runs, the catalogue's address on
// the test server, and the remote settings fetched from `settingsUrl` (kept in the data folder
// for a start without the server).
class CatalogueRun {
public:
    CatalogueRun(const fs::path& folder, const std::string& catalogueUrl, const std::string& settingsUrl) {
        fs::create_directories(folder / "data");
        RuntimeOptions options;
        options.assetRoot = SALON_ASSET_DIR;
        options.dataDir = folder / "data";
        options.cacheDir = folder / "icons";
        options.renderer = &renderer_;
        options.text = std::make_shared<engine::SdlTextRasterizer>();
        options.online.catalogueUrl = catalogueUrl;
        options.online.remoteConfigUrl = settingsUrl;
        // A machine with only loopback up would otherwise stop the services' check.
        options.networkUp = [] { return true; };
        game_ = std::make_unique<GameRuntime>(options);
    }

    engine::World& world() { return game_->world(); }

    void Frame(std::vector<engine::PointerSample> samples = {}) { game_->Frame(samples, false, kFrame); }
    // Frames until `done` holds, within `seconds` of real time (downloads take real time).
    template <class Done>
    bool Until(Done done, double seconds = 15) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Tap(const engine::GameObject* o) {
        const engine::Vector3 at = o->transform()->position();
        const engine::Vector2 screen = world().Get<engine::ScreenToWorld>()->ToScreen({at.x, at.y});
        Frame({{true, screen}});
        Frame({{false, screen}});
    }
    // The screen as a picture, kept under the build folder to look at.
    engine::Texture2D Shot(const std::string& name) {
        engine::Texture2D shot;
        EXPECT_TRUE(renderer_.ReadScreen(shot));
        const fs::path folder = fs::path(SALON_BINARY_DIR) / "catalogue-e2e";
        fs::create_directories(folder);
        EXPECT_TRUE(engine::SavePngFile(shot, folder / (name + ".png")));
        return shot;
    }
    // Colour of the screen (top-left origin) where a world point is drawn.
    const uint8_t* PixelAt(const engine::Texture2D& shot, const engine::Transform* t) {
        const engine::Vector3 at = t->position();
        engine::Vector2 s = world().Get<engine::ScreenToWorld>()->ToScreen({at.x, at.y});
        return shot.RowFromTop(engine::kLogicalScreenHeight - static_cast<int>(s.y)) + static_cast<int>(s.x) * 4;
    }
    template <class T>
    T* Find() const {
        return game_->world().FindObjectOfType<T>();
    }

private:
    engine::SoftwareRenderer renderer_;
    std::unique_ptr<GameRuntime> game_;
};

bool Near(const uint8_t* p, const unsigned char (&rgba)[4]) {
    return std::abs(p[0] - rgba[0]) + std::abs(p[1] - rgba[1]) + std::abs(p[2] - rgba[2]) < 24;
}

class CatalogueEndToEnd : public ::testing::Test {
protected:
    Recorder log{Recorder::CapturingLog{}};
    prefs::TempDir folder;
    std::unique_ptr<TestServer> server = std::make_unique<TestServer>();

    // A failure shows the story of the run that failed.
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : log.All()) std::cerr << line << '\n';
    }

    // Start-up scene, then the title with its lists filled and every icon answered.
    static void ToHome(CatalogueRun& run) {
        ASSERT_TRUE(run.world().scenes().LoadNow("HomeLoading"));
        ASSERT_TRUE(run.Until([&] { return run.world().scenes().activeName() == "Home"; }));
        ASSERT_TRUE(run.Until([&] {
            auto* panel = run.Find<MoreGameManager>();
            if (!panel || panel->moreItems_().empty()) return false;
            for (const auto& item : panel->moreItems_())
                if (!item || !item->_image->sprite) return false;
            return true;
        }));
        run.Frame();
    }
    // The loader's list, as the parents' corner holds it, until its download was answered.
    static LoadData* StartLoader(CatalogueRun& run) {
        LoadData* loader = nullptr;
        run.world().scenes().Build([&](engine::World& w) {
            content::SceneBuilder b(w);
            engine::GameObject* slot = b.Object("CatalogueSlot", nullptr, {0, 0, -20});
            loader = content::MakeCatalogueList(b, slot->transform());
            slot->transform()->SetLocalScale({0.5f, 0.5f, 1});
        });
        return loader;
    }
    bool Logged(std::string_view line) const { return log.Count(Recorder::Kind::Log, line) > 0; }
    static std::vector<std::string> Names(const std::vector<engine::Ref<MoreItem>>& items) {
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(i->_name->text);
        return out;
    }
    // Both title lists show the two games with their own downloaded (or cached) pictures.
    void ExpectTwoGamesWithIcons(CatalogueRun& run, const std::string& shotPrefix) {
        auto* strip = run.Find<MoreGameIntroManager>();
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(run.Until([&] {
            for (const auto& ad : strip->adsItems_())
                if (!ad->iconGame->sprite) return false;
            return strip->adsItems_().size() == 2;
        }));
        run.Frame();
        const engine::Texture2D title = run.Shot(shotPrefix + "_title");
        EXPECT_TRUE(Near(run.PixelAt(title, strip->adsItems_()[0]->iconGame->transform()), TestServer::kCakePixel));
        EXPECT_TRUE(Near(run.PixelAt(title, strip->adsItems_()[1]->iconGame->transform()), TestServer::kVetPixel));

        run.Tap(run.world().Find("BtMoreGame"));
        auto* panel = run.Find<MoreGameManager>();
        ASSERT_TRUE(panel->morePanel->activeSelf());
        for (int i = 0; i < 20; ++i) run.Frame();  // the card has popped up
        const engine::Texture2D open = run.Shot(shotPrefix + "_panel");
        const auto& items = panel->moreItems_();
        EXPECT_EQ(Names(items), (std::vector<std::string>{"Cake Shop", "Pet Vet"}));
        ASSERT_EQ(items.size(), 2u);
        EXPECT_TRUE(Near(run.PixelAt(open, items[0]->_image->transform()), TestServer::kCakePixel));
        EXPECT_TRUE(Near(run.PixelAt(open, items[1]->_image->transform()), TestServer::kVetPixel));
    }
};

TEST_F(CatalogueEndToEnd, OnlineThenOfflineThenNeitherCacheNorNetwork) {
    const std::string served = server->CatalogueWithIcons();
    const std::string url = server->Url("/catalogue-icons.json");
    server->Put("/settings.json", nlohmann::json{{"more_game_list", served}}.dump(), "application/json");
    const std::string settings = server->Url("/settings.json");
    {
        SCOPED_TRACE("online");
        CatalogueRun run(folder.Path(), url, settings);
        ToHome(run);
        // The panel's catalogue came with the remote settings fetched during the start-up scene.
        EXPECT_TRUE(Logged("Fetch completed successfully!"));
        ExpectTwoGamesWithIcons(run, "online");
        LoadData* loader = StartLoader(run);
        ASSERT_TRUE(run.Until([&] { return Logged("Online;") || Logged("Offline"); }));
        EXPECT_TRUE(Logged("Online;"));
        EXPECT_EQ(Names(loader->moreItems_()), (std::vector<std::string>{"Cake Shop", "Pet Vet"}));
        EXPECT_EQ(run.world().Get<engine::PlayerPrefs>()->GetString(std::string(kMoveGameCache)), served);
    }
    server.reset();
    log.Clear();
    {
        SCOPED_TRACE("offline");
        CatalogueRun run(folder.Path(), url, settings);
        ToHome(run);
        // No server: the settings kept from the last run still name the two games.
        EXPECT_TRUE(Logged("Fetch encountered an error."));
        ExpectTwoGamesWithIcons(run, "offline");  // nothing to download from: the disk cache's pictures
        LoadData* loader = StartLoader(run);
        ASSERT_TRUE(run.Until([&] { return Logged("Online;") || Logged("Offline"); }));
        EXPECT_TRUE(Logged("Offline"));
        EXPECT_EQ(Names(loader->moreItems_()), (std::vector<std::string>{"Cake Shop", "Pet Vet"}));
        EXPECT_EQ(run.world().Get<engine::PlayerPrefs>()->GetString(std::string(kMoveGameCache)), served);
    }
    log.Clear();
    {
        SCOPED_TRACE("neither");
        prefs::TempDir fresh;
        CatalogueRun run(fresh.Path(), url, settings);
        ToHome(run);
        EXPECT_TRUE(Logged(" Bi Ex the catalogue text is empty (in the remote setting 'more_game_list')"));
        run.Tap(run.world().Find("BtMoreGame"));
        auto* panel = run.Find<MoreGameManager>();
        const auto& items = panel->moreItems_();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(WriteCatalogue(RootData{{items[0]->moreData_()}}), content::BuiltInCatalogue());
        EXPECT_EQ(items[0]->_image->sprite->texture.get(), items[0]->error.get());
        for (int i = 0; i < 20; ++i) run.Frame();
        run.Shot("builtin_panel");
        LoadData* loader = StartLoader(run);
        ASSERT_TRUE(run.Until([&] { return Logged("Online;") || Logged("Offline"); }));
        EXPECT_TRUE(Logged("Offline"));
        EXPECT_EQ(loader->cacheData_(), content::BuiltInCatalogue());
        EXPECT_EQ(loader->moreItems_().size(), 1u);
    }
}

}  // namespace
}  // namespace salon::testing::e2e
