#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/prefabs/MoreGames.hpp"
#include "content/scenes/SceneBuilder.hpp"
#include "game/online/catalogue/DataManager.hpp"
#include "game/online/catalogue/MoreItem.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/online/HttpClient.hpp"
#include "platform/online/ImageCache.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/catalogue/FakeRemoteConfig.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::catalogue {

inline const char* const kThree =
    R"({"moreDatas":[{"name":"Ant","uri":"http://127.0.0.1:1/a.png","uriLink":"http://games.example/a"},)"
    R"({"name":"Bee","uri":"http://127.0.0.1:1/b.png","uriLink":"http://games.example/b"},)"
    R"({"name":"Cat","uri":"http://127.0.0.1:1/c.png","uriLink":"http://games.example/c"}]})";

// The headless world with an icon cache of its own in a temporary folder and remote settings a
// test fills in; network answers take real time, so waits pump frames against a real clock.
class CatalogueTest : public ::testing::Test {
protected:
    prefs::TempDir temp;
    TestWorld tw;
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();

    CatalogueTest() {
        engine::World& w = tw.world();
        engine::ImageCacheOptions options;
        options.folder = temp.Path() / "icons";
        options.http.totalTimeout = std::chrono::milliseconds(3000);
        http_ = std::make_shared<engine::HttpClient>(w.mainThreadQueue());
        w.Provide<engine::HttpClient>(http_);
        icons_ = std::make_shared<engine::ImageCache>(http_, w.mainThreadQueue(), options);
        w.Provide<engine::ImageCache>(icons_);
        w.Provide<engine::RemoteConfig>(remote);
    }
    ~CatalogueTest() override {
        icons_->Shutdown();
        http_->Shutdown();
    }

    engine::World& world() { return tw.world(); }
    engine::PlayerPrefs& prefs() { return *world().Get<engine::PlayerPrefs>(); }
    std::string Stored() { return prefs().GetString(std::string(kMoveGameCache), "<none>"); }

    // Steps frames until `done` holds or `seconds` of real time passed.
    template <class Done>
    bool StepUntil(Done done, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            tw.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // A catalogue manager that has read `list` as its remote value.
    DataManager* StartManager(const std::string& list) {
        remote->values["more_game_list"] = list;
        DataManager* manager = nullptr;
        tw.Build([&](engine::World& w) {
            content::SceneBuilder b(w);
            manager = content::MakeDataManager(b);
        });
        tw.Step();
        return manager;
    }

    int LogCount(std::string_view line) { return tw.recorder().Count(Recorder::Kind::Log, line); }
    bool Logged(std::string_view fragment) { return tw.log().Contains(fragment); }

private:
    std::shared_ptr<engine::HttpClient> http_;
    std::shared_ptr<engine::ImageCache> icons_;
};

// Names shown, icons' textures and links of a list's items, in order.
inline std::vector<std::string> Names(const std::vector<engine::Ref<MoreItem>>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item ? item->_name->text : "<gone>");
    return out;
}
inline std::vector<std::string> Links(const std::vector<engine::Ref<MoreItem>>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item ? item->link_() : "<gone>");
    return out;
}

}  // namespace salon::testing::catalogue
