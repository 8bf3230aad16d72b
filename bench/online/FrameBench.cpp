// The longest frame of the real game while its online services wait on a server that hangs, or
// on one that sends a body far over the cap, next to the same run with nothing configured. The
// run goes through the start-up scene (the settings fetch), the title (the catalogue and its
// icons) and the parents' page (the catalogue download); every address points at the same case.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/online/GameAtAddress.hpp"
#include "content/scenes/SceneNames.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "tests/online/TestServer.hpp"

namespace {

using salon::testing::online::TestServer;

enum Case { kNoneConfigured, kServerHangs, kBodyOverCap };

double FrameMs(salon::GameRuntime& game) {
    const auto start = std::chrono::steady_clock::now();
    game.Frame({}, false, 1.0 / 60);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_LongestFrameWhileTheServerMisbehaves(benchmark::State& state) {
    engine::LogCapture quiet;
    TestServer server;
    std::string url;
    if (state.range(0) == kServerHangs) url = server.Url("/hang");
    if (state.range(0) == kBodyOverCap) url = server.Url("/big");
    engine::SoftwareRenderer renderer;
    double longest = 0;
    for (auto _ : state) {
        // The check would stop at a machine without a network interface; the requests must go out.
        auto game = salon::bench::GameAtAddress(url, &renderer, [] { return true; });
        for (const auto scene : {salon::content::kHomeLoadingScene, salon::content::kHomeScene,
                                 salon::content::kParentsCornerScene}) {
            game->LoadScene(std::string(scene));
            // The scene's first frame builds it; the frames after it are where waiting would show.
            FrameMs(*game);
            for (int i = 0; i < 90; ++i) {
                const std::string before = game->world().scenes().activeName();
                const double ms = FrameMs(*game);
                // The start-up scene moves on to the title by itself: that frame builds a scene,
                // which the scene benchmarks measure; waiting on the network is what counts here.
                if (game->world().scenes().activeName() == before) longest = std::max(longest, ms);
            }
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_LongestFrameWhileTheServerMisbehaves)
    ->ArgName("case")
    ->Arg(kNoneConfigured)
    ->Arg(kServerHangs)
    ->Arg(kBodyOverCap)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
