#include "app/GameRuntime.hpp"

#include <limits>

#include "content/SceneRegistry.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/PreparationQueue.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/PointerPicker.hpp"
#include "platform/io/NewFile.hpp"
#include "platform/io/PhotoStore.hpp"
#include "platform/online/AppServices.hpp"
#include "platform/online/DesktopReviewService.hpp"
#include "platform/online/HttpClient.hpp"
#include "platform/online/HttpRemoteConfig.hpp"
#include "platform/online/ImageCache.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/tween/TweenSystem.hpp"
#include "platform/ui/EventSystem.hpp"

namespace salon {

// Puts what the frame wrote on disk before the next frame starts.
class GameRuntime::PrefsFlush final : public engine::WorldSystem {
public:
    explicit PrefsFlush(engine::PlayerPrefs& prefs) : prefs_(prefs) {}
    void OnPhase(engine::Phase phase, engine::World&) override {
        if (phase == engine::Phase::EndOfFrame) prefs_.Flush();
    }

private:
    engine::PlayerPrefs& prefs_;
};

GameRuntime::GameRuntime(const RuntimeOptions& options)
    : input_(std::make_shared<engine::Input>()),
      prefs_(std::make_shared<engine::PlayerPrefs>()),
      resources_(std::make_shared<engine::Resources>(options.assetRoot)) {
    prefs_->OpenInDataDir(options.dataDir);
    // Where things are, once, so a maintainer reading the log knows which files were used.
    engine::Log::Info("assets: " + options.assetRoot.string() + "; preferences: " +
                      (prefs_->IsPersistent() ? prefs_->File().string() : std::string("in memory only")));
    world_.Provide<engine::Input>(input_);
    world_.Provide<engine::PlayerPrefs>(prefs_);
    world_.Provide<engine::Resources>(resources_);
    world_.Provide<engine::PreparationBudget>(
        std::make_shared<engine::PreparationBudget>(engine::PreparationBudget{options.preparationBudgetSeconds}));
    if (!options.picturesDir.empty()) {
        photos_ = std::make_shared<engine::PhotoStore>(options.picturesDir, world_.mainThreadQueue());
        world_.Provide<engine::PhotoStore>(photos_);
        engine::Log::Info("photos: " + options.picturesDir.string());
        // A second copy of the game may be writing a photo right now; only the lock holder clears.
        if (prefs_->HoldsFolderLock())
            if (const int removed = engine::NewFile::RemoveStaleTemporaries(options.picturesDir); removed > 0)
                engine::Log::Info("photos: removed " + std::to_string(removed) + " half-written file(s) a crash left");
    }
    // The network lives on worker threads: nothing here waits on it, and offline costs nothing.
    http_ = std::make_shared<engine::HttpClient>(world_.mainThreadQueue());
    engine::ImageCacheOptions iconOptions;
    iconOptions.folder = options.cacheDir;
    icons_ = std::make_shared<engine::ImageCache>(http_, world_.mainThreadQueue(), iconOptions);
    world_.Provide<engine::HttpClient>(http_);
    world_.Provide<engine::ImageCache>(icons_);
    world_.Provide<engine::OnlineSettings>(std::make_shared<engine::OnlineSettings>(options.online));
    // The remote settings remember the last values they activated, so an offline start still has them.
    remoteConfig_ = std::make_shared<engine::HttpRemoteConfig>(
        http_, world_.mainThreadQueue(),
        engine::HttpRemoteConfigOptions{.url = options.online.remoteConfigUrl, .dataDir = options.dataDir});
    world_.Provide<engine::RemoteConfig>(remoteConfig_);
    appServices_ = std::make_shared<engine::DesktopAppServices>(
        engine::DesktopAppServices::Probe{.addressConfigured = !options.online.remoteConfigUrl.empty(),
                                          .httpStarted = http_ != nullptr,
                                          .network = options.networkUp},
        world_.mainThreadQueue());
    world_.Provide<engine::AppServices>(appServices_);
    review_ = std::make_shared<engine::DesktopReviewService>(world_.mainThreadQueue());
    world_.Provide<engine::ReviewService>(review_);
    world_.Provide<engine::Screen>(std::make_shared<engine::Screen>());
    if (options.text) world_.Provide<engine::ITextRasterizer>(options.text);
    engine::Physics2D::Install(world_);
    engine::PointerPicker::Install(world_);
    engine::EventSystem::Install(world_);  // before the render system: it sets scroll views' clips
    engine::TweenSystem::Install(world_);
    content::RegisterScenes(world_);
    if (!options.attachLater) Attach(options.renderer, options.audio, options.preparationBudgetSeconds);
}

void GameRuntime::Attach(engine::IRenderer* renderer, engine::IAudioOutput* audio, double preparationBudgetSeconds) {
    if (attached_) {
        engine::Log::Error("game: the renderer and sound were attached twice; the first stay");
        return;
    }
    attached_ = true;
    world_.Get<engine::PreparationBudget>()->seconds = preparationBudgetSeconds;
    engine::AudioSystem::Install(world_, audio);
    engine::RenderSystem::Install(world_, renderer);
    prefsFlush_ = std::make_unique<PrefsFlush>(*prefs_);
    world_.AddSystem(prefsFlush_.get());
}

GameRuntime::~GameRuntime() {
    // A photo the child saved is on disk before the game ends.
    if (photos_) photos_->Finish();
    // A hanging server must not hold the exit.
    icons_->Shutdown();
    http_->Shutdown();
    if (prefsFlush_) world_.RemoveSystem(prefsFlush_.get());
    prefs_->Flush();
}

void GameRuntime::PrefetchScene(const std::string& name) {
    prefetched_ = name;
    prefetch_ = std::make_unique<engine::PreparationQueue>();
    // Its first step lists the files and starts them decoding; the steps that take them wait.
    if (world_.scenes().QueuePreparation(name, *prefetch_)) prefetch_->Run(0);
}

bool GameRuntime::LoadScene(const std::string& name) {
    if (!attached_) {
        engine::Log::Error("game: scene '" + name + "' loaded before the renderer and sound were attached; it is neither drawn nor heard");
        Attach(nullptr, nullptr, std::numeric_limits<double>::infinity());
    }
    // Holds what it read until the build has taken it.
    auto queue = name == prefetched_ && prefetch_ ? std::move(prefetch_) : std::make_unique<engine::PreparationQueue>();
    prefetch_.reset();
    prefetched_.clear();
    if (queue->ran() > 0 || world_.scenes().QueuePreparation(name, *queue))
        while (!queue->empty()) queue->Run(std::numeric_limits<double>::infinity());
    return world_.scenes().LoadNow(name);
}

void GameRuntime::Frame(std::span<const engine::PointerSample> samples, bool back, double seconds) {
    input_->BeginFrame(samples, back);
    world_.Step(seconds);
}

}  // namespace salon
