#pragma once
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/core/World.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/input/Input.hpp"
#include "platform/online/OnlineSettings.hpp"
#include "platform/render/IRenderer.hpp"
#include "platform/render/ITextRasterizer.hpp"

namespace engine {
class AppServices;
class HttpClient;
class ImageCache;
class RemoteConfig;
class ReviewService;
class PhotoStore;
class PlayerPrefs;
class Resources;
class PreparationQueue;
}  // namespace engine

namespace salon {

struct RuntimeOptions {
    std::filesystem::path assetRoot;
    // Where the preferences live; empty keeps them in memory only.
    std::filesystem::path dataDir;
    // Where photos are kept; empty keeps none.
    std::filesystem::path picturesDir;
    engine::IRenderer* renderer = nullptr;  // null: nothing is drawn
    engine::IAudioOutput* audio = nullptr;  // null: silent
    std::shared_ptr<engine::ITextRasterizer> text;  // null: no text is drawn
    // Addresses of the online services; all empty: offline.
    engine::OnlineSettings online;
    // Where downloaded icons are kept; empty: the user's cache folder.
    std::filesystem::path cacheDir;
    // Whether a network is up, for the services' check; empty: asks the kernel for an interface.
    std::function<bool()> networkUp;
    // Wall time a frame may spend preparing the next scene. Unlimited by default: a run at a fixed
    // frame time then does the same at every moment of game time on any machine. A window sets a
    // few ms (PrepareScene::kBudgetSeconds) so its frames stay smooth.
    double preparationBudgetSeconds = std::numeric_limits<double>::infinity();
    // The renderer, the sound and the budget come later, through Attach: the program opens its
    // window meanwhile, while the first scene's files decode.
    bool attachLater = false;
};

// The game without a window: the world with every engine system and service installed and the
// game's scenes registered. The program and the end-to-end tests both drive this.
class GameRuntime {
public:
    explicit GameRuntime(const RuntimeOptions& options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // One frame: this frame's pointer samples, then the world advances by `seconds`.
    void Frame(std::span<const engine::PointerSample> samples, bool back, double seconds);
    // Loads at once, its files first decoded side by side (as its preparation would), rather than
    // one after another inside the build.
    bool LoadScene(const std::string& name);
    // Starts decoding the scene's files on worker threads and returns; its LoadScene takes them.
    void PrefetchScene(const std::string& name);
    // With attachLater: the systems that draw and play, installed once, before the first frame.
    void Attach(engine::IRenderer* renderer, engine::IAudioOutput* audio, double preparationBudgetSeconds);

    // Every system and service is reached through the world, as the behaviours reach them.
    engine::World& world() { return world_; }

private:
    class PrefsFlush;

    engine::World world_;
    std::shared_ptr<engine::Input> input_;
    std::shared_ptr<engine::PlayerPrefs> prefs_;
    std::shared_ptr<engine::Resources> resources_;
    std::shared_ptr<engine::PhotoStore> photos_;
    std::shared_ptr<engine::HttpClient> http_;
    std::shared_ptr<engine::ImageCache> icons_;
    std::shared_ptr<engine::RemoteConfig> remoteConfig_;
    std::shared_ptr<engine::AppServices> appServices_;
    std::shared_ptr<engine::ReviewService> review_;
    std::unique_ptr<PrefsFlush> prefsFlush_;
    // What PrefetchScene started, for that scene's load.
    std::string prefetched_;
    std::unique_ptr<engine::PreparationQueue> prefetch_;
    bool attached_ = false;
};

}  // namespace salon
