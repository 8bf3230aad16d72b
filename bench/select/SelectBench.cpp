// Building the level list ("SelectLevel") with its eighteen doors, headless (aim: under 30 ms).
// Coming back from a level is the usual way in: that level's art is all the cache holds, so the
// doors' portraits are read from the asset tree again; the warm figure is a second look at once.
#include <benchmark/benchmark.h>

#include "app/GameRuntime.hpp"
#include "platform/core/Log.hpp"

namespace {

salon::RuntimeOptions Options() {
    salon::RuntimeOptions o;
    o.assetRoot = SALON_ASSET_DIR;
    return o;
}

void BM_LevelListAfterALevel(benchmark::State& state) {
    engine::LogCapture quiet;
    salon::GameRuntime game(Options());
    for (auto _ : state) {
        state.PauseTiming();
        // The level goes first, as the loading screen lets it go before the list is built.
        const bool level = game.LoadScene("NV_Datrang1") && game.LoadScene("Loading");
        state.ResumeTiming();
        if (!level || !game.LoadScene("SelectLevel")) state.SkipWithError("a scene did not load");
    }
    state.counters["objects"] = static_cast<double>(game.world().objects().size());
}
BENCHMARK(BM_LevelListAfterALevel)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelListAgain(benchmark::State& state) {
    engine::LogCapture quiet;
    salon::GameRuntime game(Options());
    for (auto _ : state)
        if (!game.LoadScene("SelectLevel")) state.SkipWithError("the list did not load");
}
BENCHMARK(BM_LevelListAgain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
