// One frame of a painted 512x512 surface: the disc painted in Update, then the changed part sent
// to the renderer (the software renderer's premultiplied copy, or an SDL texture on the dummy
// driver). The paint colour alternates, so every frame rewrites the whole disc: the worst case.
// The picture is drawn into an 8x8 target so the figure is the paint and the upload, not the fill.
// Run with --benchmark_repetitions=9 for the median.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/GameRuntime.hpp"
#include "game/paint/Paint.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/resources/Resources.hpp"

namespace {

constexpr int kSide = 512;

struct Surface {
    std::unique_ptr<salon::GameRuntime> game;
    salon::Paint* paint = nullptr;
};

Surface MakeSurface(int rect, salon::Paint::PaintType type) {
    salon::RuntimeOptions o;
    o.assetRoot = SALON_ASSET_DIR;
    Surface s;
    s.game = std::make_unique<salon::GameRuntime>(o);
    s.game->world().scenes().Build([&](engine::World& w) {
        auto picture = std::make_shared<engine::Texture2D>(kSide, kSide, engine::Color{0.6f, 0.7f, 0.8f, 1});
        engine::GameObject* tool = w.CreateGameObject("Sponge");
        engine::GameObject* go = w.CreateGameObject("Mirror");
        go->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(picture);
        s.paint = go->AddComponent<salon::Paint>();
        s.paint->myType = type;
        s.paint->RectPaint = rect;
        s.paint->R = rect / 2.0f;
        s.paint->SetTargetBegin(tool->transform());
    });
    s.game->Frame({}, false, 1.0 / 60);
    return s;
}

// Paint, then give the renderer the picture as a frame would.
template <class Render>
void PaintFrames(benchmark::State& state, Render&& render) {
    Surface s = MakeSurface(static_cast<int>(state.range(0)), salon::Paint::PaintType::Draw);
    const engine::Color colours[2] = {{1, 0.2f, 0.3f, 1}, {0.3f, 0.2f, 1, 1}};
    const std::vector<engine::DrawItem> items = {engine::DrawItem::Whole(*s.paint->Texture())};
    render(items);
    int frame = 0;
    for (auto _ : state) {
        s.paint->cPaint = colours[++frame & 1];
        s.game->Frame({}, false, 1.0 / 60);
        render(items);
    }
}

void BM_DrawFrameSoftware(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::SoftwareRenderer renderer;
    PaintFrames(state, [&](const std::vector<engine::DrawItem>& items) {
        renderer.Render(8, 8, engine::Color::Clear(), items, nullptr);
    });
}
BENCHMARK(BM_DrawFrameSoftware)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_DrawFrameSdl(benchmark::State& state) {
    engine::LogCapture quiet;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::SdlBackend backend;
    engine::BackendOptions options;
    options.hidden = true;
    options.vsync = false;
    if (!backend.Open(options)) {
        state.SkipWithError("SDL cannot open a dummy window");
        return;
    }
    PaintFrames(state, [&](const std::vector<engine::DrawItem>& items) {
        backend.Renderer().Render(8, 8, engine::Color::Clear(), items, nullptr);
    });
}
BENCHMARK(BM_DrawFrameSdl)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// The same frame when the whole picture is sent, as before uploads knew the changed part.
void BM_DrawFrameSoftwareWholeUpload(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::SoftwareRenderer renderer;
    Surface s = MakeSurface(static_cast<int>(state.range(0)), salon::Paint::PaintType::Draw);
    const std::vector<engine::DrawItem> items = {engine::DrawItem::Whole(*s.paint->Texture())};
    int frame = 0;
    for (auto _ : state) {
        s.paint->cPaint = (++frame & 1) ? engine::Color{1, 0.2f, 0.3f, 1} : engine::Color{0.3f, 0.2f, 1, 1};
        s.game->Frame({}, false, 1.0 / 60);
        s.paint->Texture()->Apply();
        renderer.Render(8, 8, engine::Color::Clear(), items, nullptr);
    }
}
BENCHMARK(BM_DrawFrameSoftwareWholeUpload)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// A frame of the steamed mirror under the dryer: its own 464x604 picture cleared under a disc of
// radius 70 that moves every frame, the changed part sent to the software renderer, and (argument 1)
// the share left counted too, which the mist does a few times a second. The disc is put back between frames, untimed,
// so every frame clears a full disc.
void BM_MistClearFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::SoftwareRenderer renderer;
    salon::RuntimeOptions o;
    o.assetRoot = SALON_ASSET_DIR;
    salon::GameRuntime game(o);
    salon::Paint* paint = nullptr;
    engine::Transform* air = nullptr;
    game.world().scenes().Build([&](engine::World& w) {
        air = w.CreateGameObject("WarmAir")->transform();
        engine::GameObject* go = w.CreateGameObject("MirrorSteam");
        go->AddComponent<engine::SpriteRenderer>()->sprite = w.Get<engine::Resources>()->LoadSprite("fx/mirror_steam");
        paint = go->AddComponent<salon::Paint>();
        paint->myType = salon::Paint::PaintType::Clear;
        paint->R = 70;
        paint->RectPaint = 142;
        paint->SetTargetBegin(air);
    });
    game.Frame({}, false, 1.0 / 60);
    if (!paint->Texture()) {
        state.SkipWithError("no mist picture in the asset tree");
        return;
    }
    engine::Texture2D& t = *paint->Texture();
    const std::vector<uint8_t> fresh = t.Pixels();
    const std::vector<engine::DrawItem> items = {engine::DrawItem::Whole(t)};
    renderer.Render(8, 8, engine::Color::Clear(), items, nullptr);
    int frame = 0;
    float left = 0;
    for (auto _ : state) {
        air->SetLocalPosition({static_cast<float>(frame++ % 20) * 0.1f - 1.0f, 0.5f, 0});
        game.Frame({}, false, 1.0 / 60);
        if (state.range(0)) left += paint->CheckPixel();
        renderer.Render(8, 8, engine::Color::Clear(), items, nullptr);
        state.PauseTiming();
        t.Pixels() = fresh;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(left);
}
BENCHMARK(BM_MistClearFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CheckPixel(benchmark::State& state) {
    engine::LogCapture quiet;
    Surface s = MakeSurface(64, salon::Paint::PaintType::Default);
    for (auto _ : state) benchmark::DoNotOptimize(s.paint->CheckPixel());
}
BENCHMARK(BM_CheckPixel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
