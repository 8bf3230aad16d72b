// The photo's two costs, apart: on the main thread, the frame of the first level rendered once into
// the scenes' photo target (916x1504, her layers only), read back into the photo and cut for the
// frame (software renderer, and SDL's on the dummy driver); on the store's worker, the framed cut
// (864x1144) and the whole free-mode picture encoded as PNG and written as a new file (synced and
// named), into a temporary folder.
// Run with --benchmark_repetitions=9 --benchmark_report_aggregates_only=true for the medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameRuntime.hpp"
#include "game/photo/PhotoShot.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MainThreadQueue.hpp"
#include "platform/core/World.hpp"
#include "platform/io/NewFile.hpp"
#include "platform/io/PhotoStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/render/SoftwareRenderer.hpp"

namespace {
namespace fs = std::filesystem;

constexpr const char* kLevel = "NV_Datrang1";
// What the level's photo camera draws.
const std::string kPhotoLayers[] = {"Background", "Default"};

std::shared_ptr<engine::RenderTexture> PhotoTarget() {
    return std::make_shared<engine::RenderTexture>(salon::photo::kTargetWidth, salon::photo::kTargetHeight);
}

// The first level as it starts, its main camera being the photo camera.
void Capture(benchmark::State& state, engine::IRenderer& renderer) {
    salon::RuntimeOptions o;
    o.assetRoot = SALON_ASSET_DIR;
    o.renderer = &renderer;
    salon::GameRuntime game(o);
    if (!game.LoadScene(kLevel)) {
        state.SkipWithError("the first level could not be built");
        return;
    }
    game.Frame({}, false, 1.0 / 60);
    engine::Camera* camera = engine::Camera::Main(game.world());
    auto target = PhotoTarget();
    const float density = salon::photo::DensityOf(*target);
    for (auto _ : state) {
        auto shot = salon::photo::Shoot(game.world(), camera, target, "bench", kPhotoLayers);
        auto sprite = salon::photo::Cut(shot, salon::photo::Scaled(salon::photo::kStoryCut, density), density);
        benchmark::DoNotOptimize(sprite);
    }
}

void BM_CaptureSoftware(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::SoftwareRenderer renderer;
    Capture(state, renderer);
}
BENCHMARK(BM_CaptureSoftware)->Unit(benchmark::kMillisecond);

void BM_CaptureSdl(benchmark::State& state) {
    engine::LogCapture quiet;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::SdlBackend backend;
    engine::BackendOptions options;
    options.hidden = true;
    options.vsync = false;
    options.audio = false;
    if (!backend.Open(options)) {
        state.SkipWithError("SDL cannot open a dummy window");
        return;
    }
    Capture(state, backend.Renderer());
}
BENCHMARK(BM_CaptureSdl)->Unit(benchmark::kMillisecond);

// A photo of the level, taken once, to be kept.
std::shared_ptr<engine::Texture2D> LevelPhoto() {
    engine::SoftwareRenderer renderer;
    salon::RuntimeOptions o;
    o.assetRoot = SALON_ASSET_DIR;
    o.renderer = &renderer;
    salon::GameRuntime game(o);
    if (!game.LoadScene(kLevel)) return nullptr;
    game.Frame({}, false, 1.0 / 60);
    return salon::photo::Shoot(game.world(), engine::Camera::Main(game.world()), PhotoTarget(), "bench", kPhotoLayers);
}

struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "salon-photo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// What the worker does for one photo, timed on its own: encode, then write a new file.
void BM_KeepOnWorker(benchmark::State& state) {
    engine::LogCapture quiet;
    const bool story = state.range(0) == 1;
    auto photo = LevelPhoto();
    TempFolder folder;
    if (!photo || folder.path.empty()) {
        state.SkipWithError("no photo or no temporary folder");
        return;
    }
    const engine::RectInt cut = salon::photo::Scaled(salon::photo::kStoryCut, salon::photo::kSharpness);
    const engine::RectInt area = story ? engine::RectInt{cut.x, photo->height() - cut.y - cut.h, cut.w, cut.h}
                                       : engine::RectInt{0, 0, photo->width(), photo->height()};
    std::vector<uint8_t> png;
    size_t bytes = 0;
    for (auto _ : state) {
        engine::EncodePng(*photo, area, png);
        const engine::NewFile f = engine::NewFile::Write(folder.path, "bench", ".png",
                                                         {reinterpret_cast<const char*>(png.data()), png.size()});
        if (!f.ok()) {
            state.SkipWithError(f.error.c_str());
            return;
        }
        bytes = png.size();
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
    state.SetLabel((story ? "story cut " : "free mode ") + std::to_string(area.w) + "x" + std::to_string(area.h));
}
BENCHMARK(BM_KeepOnWorker)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// What the frame of the save pays: handing the photo to the store.
void BM_SaveCallOnMainThread(benchmark::State& state) {
    engine::LogCapture quiet;
    auto photo = LevelPhoto();
    TempFolder folder;
    if (!photo || folder.path.empty()) {
        state.SkipWithError("no photo or no temporary folder");
        return;
    }
    auto queue = std::make_shared<engine::MainThreadQueue>();
    engine::PhotoStore store(folder.path, queue);
    for (auto _ : state) {
        store.HoldWorker();  // only the hand-over is timed; the writes happen outside the loop
        store.Save(photo, {0, 0, photo->width(), photo->height()});
        state.PauseTiming();
        store.WaitIdle();
        queue->Drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveCallOnMainThread)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
