// The game as a whole: the program's cold start to its first drawn frame (headless, and in a window:
// under xvfb-run when there is no display), the switch through the loading screen into a level, and
// all eighteen levels played in a row with the memory at their start and end (aim: flat).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameRuntime.hpp"
#include "app/InputScript.hpp"
#include "game/flow/Loading.hpp"
#include "game/flow/PrepareScene.hpp"
#include "platform/backend/Backend.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/PhotoStore.hpp"
#include "platform/render/SoftwareRenderer.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A line of /proc/self/status in kB ("VmHWM", "VmRSS"); 0 where there is none.
double StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1);
    return 0;
}

// What the allocator has handed out and not had back: unlike the resident size, blind to pages the
// allocator keeps for later.
double HeapInUseMb() {
    const struct mallinfo2 m = ::mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);  // the heap, and big blocks mapped apart
}

fs::path Scratch(const std::string& what) {
    return fs::temp_directory_path() / ("salon-bench-" + what + "-" + std::to_string(::getpid()));
}

// Runs the built program for one frame and reads the start-up it logs; nullopt if it did not say.
std::optional<double> FirstFrameMs(const std::string& prefix, const std::string& extra) {
    const fs::path dir = Scratch("start");
    fs::create_directories(dir);
    const std::string command = prefix + "'" SALON_BINARY_DIR "/app/salon' --mute --frames 1 --data-dir '" +
                                (dir / "data").string() + "' --pictures-dir '" + (dir / "pictures").string() + "' " +
                                extra + " 2>&1";
    std::optional<double> ms;
    if (FILE* out = ::popen(command.c_str(), "r")) {
        char buffer[512];
        static const std::regex said("first frame after ([0-9]+) ms");
        std::smatch m;
        while (std::fgets(buffer, sizeof buffer, out)) {
            const std::string line = buffer;
            if (std::regex_search(line, m, said)) ms = std::stod(m[1]);
        }
        if (::pclose(out) != 0) ms.reset();
    }
    fs::remove_all(dir);
    return ms;
}

void ColdStart(benchmark::State& state, const std::string& prefix, const std::string& extra) {
    constexpr int kRuns = 15;
    for (auto _ : state) {
        std::vector<double> runs;
        for (int i = 0; i < kRuns; ++i)
            if (auto ms = FirstFrameMs(prefix, extra)) runs.push_back(*ms);
        if (runs.size() != kRuns) {
            state.SkipWithError("the program did not report its first frame");
            return;
        }
        state.counters["median_ms"] = Median(runs);
        state.counters["max_ms"] = *std::max_element(runs.begin(), runs.end());
    }
}

// Process start to the first frame of the terms screen, no window.
void BM_ColdStartHeadless(benchmark::State& state) { ColdStart(state, "", "--headless"); }
BENCHMARK(BM_ColdStartHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same in an SDL window on X11; without a display, on a virtual one.
void BM_ColdStartWindowed(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    const bool own = display && *display;
    if (!own && std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        state.SkipWithError("no display and no xvfb-run");
        return;
    }
    ColdStart(state, own ? "SDL_VIDEODRIVER=x11 " : "SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 720x1200x24' ", "");
}
BENCHMARK(BM_ColdStartWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the level list's door: the loading screen's frames, each timed, until the level is up; the
// frame that builds the level counted apart (the loading screen let go of the level's art, so it is
// read again, as after the level list), and the build on its own, first cold, then warm.
void BM_LoadingIntoTheFirstLevel(benchmark::State& state) {
    engine::LogCapture quiet;
    for (auto _ : state) {
        engine::SoftwareRenderer renderer;
        salon::RuntimeOptions o;
        o.assetRoot = SALON_ASSET_DIR;
        o.renderer = &renderer;
        o.preparationBudgetSeconds = salon::PrepareScene::kBudgetSeconds;  // as in a window
        salon::GameRuntime game(o);
        engine::World& w = game.world();
        // The art once in memory, as it is after the title: the loading screen is what is measured.
        const auto coldStart = Clock::now();
        if (!game.LoadScene("NV_Datrang1")) {
            state.SkipWithError("the level did not load");
            return;
        }
        const double cold = Ms(Clock::now() - coldStart);
        const auto buildStart = Clock::now();
        game.LoadScene("NV_Datrang1");
        const double build = Ms(Clock::now() - buildStart);

        salon::Loading::LevelLoad = "NV_Datrang1";
        game.LoadScene("Loading");
        double longest = 0, levelFrame = 0;
        int frames = 0;
        while (w.scenes().activeName() != "NV_Datrang1" && frames < 600) {
            const auto start = Clock::now();
            game.Frame({}, false, kFrame);
            const double ms = Ms(Clock::now() - start);
            ++frames;
            if (w.scenes().activeName() == "NV_Datrang1") levelFrame = ms;
            else longest = std::max(longest, ms);
        }
        if (w.scenes().activeName() != "NV_Datrang1") {
            state.SkipWithError("the loading screen never went on to the level");
            return;
        }
        state.counters["loading_frames"] = frames;
        state.counters["longest_loading_frame_ms"] = longest;
        state.counters["frame_that_builds_level_ms"] = levelFrame;
        state.counters["level_build_warm_ms"] = build;
        state.counters["level_build_cold_ms"] = cold;
    }
}
BENCHMARK(BM_LoadingIntoTheFirstLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

// All eighteen levels from the level list, as the end-to-end run plays them, drawn on the CPU
// every frame: game and wall time, the longest frame, the 99th percentile and how many frames
// missed 60 Hz (the five longest named on standard error, with their scenes), and the memory
// when the first level is up and after the last.
void BM_EighteenLevelsInARow(benchmark::State& state) {
    engine::LogCapture quiet;
    const fs::path pictures = Scratch("photos");
    for (auto _ : state) {
        fs::remove_all(pictures);
        engine::SoftwareRenderer renderer;
        salon::RuntimeOptions o;
        o.assetRoot = SALON_ASSET_DIR;
        o.renderer = &renderer;
        o.picturesDir = pictures;
        o.preparationBudgetSeconds = salon::PrepareScene::kBudgetSeconds;  // as in a window
        salon::GameRuntime game(o);
        auto script = salon::InputScript::Load(SALON_SOURCE_DIR "/tests/e2e/eighteen.input", engine::kLogicalScreenHeight);
        if (!script || !game.LoadScene("SelectLevel")) {
            state.SkipWithError("no script or no level list");
            return;
        }
        engine::World& w = game.world();
        std::vector<engine::PointerSample> samples;
        std::vector<std::string> shots;
        double rssFirst = 0, hwmFirst = 0, heapFirst = 0;
        std::vector<double> frameMs;
        struct Slow {
            double ms;
            size_t frame;
            std::string from, to;
        };
        std::vector<Slow> slowest;  // the five longest frames, to tell where the time goes
        int levels = 0, over = 0;
        std::string last = w.scenes().activeName();
        const auto start = Clock::now();
        while (w.time().unscaledTime < script->EndTime() + 0.5) {
            samples.clear();
            shots.clear();
            script->Advance(w.time().unscaledTime + kFrame, samples, shots);
            const auto frameStart = Clock::now();
            const std::string before = w.scenes().activeName();
            game.Frame(samples, script->TakeBack(), kFrame);
            frameMs.push_back(Ms(Clock::now() - frameStart));
            if (frameMs.back() > kFrame * 1000) ++over;
            if (slowest.size() < 5 || frameMs.back() > slowest.back().ms) {
                if (slowest.size() == 5) slowest.pop_back();
                slowest.push_back({frameMs.back(), frameMs.size(), before, w.scenes().activeName()});
                std::sort(slowest.begin(), slowest.end(), [](const Slow& a, const Slow& b) { return a.ms > b.ms; });
            }
            if (w.scenes().activeName() != last) {
                last = w.scenes().activeName();
                if (last.rfind("NV_", 0) == 0) {
                    ++levels;
                    // Each level's start, so a climb can be told from the art of new levels settling in.
                    std::fprintf(stderr, "level %2d %-12s rss %6.1f MB, heap in use %6.1f MB\n", levels, last.c_str(),
                                 StatusKb("VmRSS") / 1024, HeapInUseMb());
                    if (levels == 1) {
                        rssFirst = StatusKb("VmRSS");
                        hwmFirst = StatusKb("VmHWM");
                        heapFirst = HeapInUseMb();
                    }
                }
            }
        }
        if (auto* photos = w.Get<engine::PhotoStore>()) photos->Finish();
        for (const Slow& f : slowest)
            std::fprintf(stderr, "slow frame %6zu %-12s -> %-12s %6.1f ms\n", f.frame, f.from.c_str(), f.to.c_str(), f.ms);
        state.counters["levels"] = levels;
        state.counters["game_s"] = w.time().unscaledTime;
        state.counters["wall_s"] = Ms(Clock::now() - start) / 1000;
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["longest_frame_ms"] = frameMs.empty() ? 0 : frameMs.back();
        state.counters["p99_frame_ms"] = frameMs.empty() ? 0 : frameMs[frameMs.size() * 99 / 100];
        state.counters["frames_over_16ms"] = over;
        state.counters["rss_first_level_MB"] = rssFirst / 1024;
        state.counters["rss_end_MB"] = StatusKb("VmRSS") / 1024;
        state.counters["peak_first_level_MB"] = hwmFirst / 1024;
        state.counters["peak_end_MB"] = StatusKb("VmHWM") / 1024;
        state.counters["heap_first_level_MB"] = heapFirst;
        state.counters["heap_end_MB"] = HeapInUseMb();
        if (levels != 18) state.SkipWithError("the run did not reach all eighteen levels");
    }
    fs::remove_all(pictures);
}
BENCHMARK(BM_EighteenLevelsInARow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
