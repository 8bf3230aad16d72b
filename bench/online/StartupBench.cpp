// Start-up to the first drawn frame of the start-up scene, in process: with no online service
// configured, and with the remote settings pointed at a server that cannot be reached (a port
// where nothing listens, and one whose connections are never accepted). The services check and
// the fetch run off the frame, so the three should cost the same.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/online/GameAtAddress.hpp"
#include "content/scenes/SceneNames.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "tests/online/TestServer.hpp"

namespace {

using salon::testing::online::TestServer;

enum Case { kNoneConfigured, kClosedPort, kStalledConnect };

void BM_StartupToFirstFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    TestServer server;
    std::string url;
    switch (state.range(0)) {
        case kClosedPort: url = TestServer::ClosedPortUrl(); break;
        case kStalledConnect: url = server.StalledConnectUrl(); break;
        default: break;
    }
    engine::SoftwareRenderer renderer;
    for (auto _ : state) {
        auto game = salon::bench::GameAtAddress(url, &renderer);
        game->LoadScene(std::string(salon::content::kHomeLoadingScene));
        // The services ask for their check at the end of the first frame; the second sends the fetch.
        game->Frame({}, false, 1.0 / 60);
        game->Frame({}, false, 1.0 / 60);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)
    ->ArgName("case")
    ->Arg(kNoneConfigured)
    ->Arg(kClosedPort)
    ->Arg(kStalledConnect)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
