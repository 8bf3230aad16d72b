// The program's start to its first drawn frame, each case over many launches: headless on a fresh
// start (the terms screen) and for a player who accepted them (start-up, then the title), and in
// a window on X11 (a virtual display under xvfb-run when there is none); also how many shared
// libraries a start loads. Reported: the median of what the program logs ("first frame after N
// ms", from main), its spread, and the median from launch to that line as seen from outside
// (the loader and the shell included).
//
// SALON_BENCH_PROGRAM names another build's program to measure (before/after); SALON_BENCH_CPUS
// ("2,3") pins every launch to those cores with taskset, as fair on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/state/PrefKeys.hpp"
#include "platform/prefs/PlayerPrefs.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kLaunches = 15;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string Program() {
    const std::string own = Env("SALON_BENCH_PROGRAM");
    return own.empty() ? SALON_BINARY_DIR "/app/salon" : own;
}

std::string Pinning() {
    const std::string cpus = Env("SALON_BENCH_CPUS");
    return cpus.empty() ? "" : "taskset -c " + cpus + " ";
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Launch {
    double logged = 0;   // what the program says
    double outside = 0;  // launch to that line
    std::string scene;   // the first one loaded
};

// One run of one frame; nullopt when it did not say when its first frame was drawn.
std::optional<Launch> Run(const std::string& prefix, const std::string& options, const fs::path& data,
                          const fs::path& scratch) {
    const std::string command = prefix + "'" + Program() + "' " + options + " --frames 1 --data-dir '" + data.string() +
                                "' --pictures-dir '" + (scratch / "pictures").string() + "' --state-dir '" +
                                (scratch / "state").string() + "' 2>&1";
    static const std::regex said("first frame after ([0-9]+) ms"), loaded("scene '([^']*)' loaded");
    std::optional<Launch> out;
    std::string scene;
    const auto start = Clock::now();
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        std::smatch m;
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            const std::string line = buffer;
            if (scene.empty() && std::regex_search(line, m, loaded)) scene = m[1];
            if (!out && std::regex_search(line, m, said))
                out = Launch{std::stod(m[1]), std::chrono::duration<double, std::milli>(Clock::now() - start).count(), scene};
        }
        if (::pclose(pipe) != 0) out.reset();
    }
    return out;
}

fs::path Scratch() { return fs::temp_directory_path() / ("salon-bench-startup-" + std::to_string(::getpid())); }

// A data folder whose player has accepted the terms, as after a first start.
void AcceptTerms(const fs::path& data) {
    fs::create_directories(data);
    engine::PlayerPrefs prefs;  // gone, with its lock on the folder, before the game starts
    prefs.OpenInDataDir(data);
    prefs.SetInt(std::string(salon::kTermsAccepted), 1);
    prefs.Flush();
}

void FirstFrame(benchmark::State& state, const std::string& prefix, const std::string& options, bool accepted) {
    const fs::path scratch = Scratch();
    for (auto _ : state) {
        std::vector<double> logged, outside;
        for (int i = 0; i < kLaunches; ++i) {
            fs::remove_all(scratch);
            fs::create_directories(scratch);
            const fs::path data = scratch / "data";
            if (accepted) AcceptTerms(data);
            if (auto run = Run(prefix, options, data, scratch)) {
                if (run->scene != (accepted ? "HomeLoading" : "Terms")) {
                    state.SkipWithError(("the program opened '" + run->scene + "'").c_str());
                    break;
                }
                logged.push_back(run->logged);
                outside.push_back(run->outside);
            }
        }
        if (state.error_occurred()) break;
        if (logged.size() != kLaunches) {
            state.SkipWithError("the program did not report its first frame");
            break;
        }
        state.counters["median_ms"] = Median(logged);
        state.counters["min_ms"] = *std::min_element(logged.begin(), logged.end());
        state.counters["max_ms"] = *std::max_element(logged.begin(), logged.end());
        state.counters["launch_median_ms"] = Median(outside);
    }
    fs::remove_all(scratch);
}

void BM_FirstFrameHeadless(benchmark::State& state) {
    FirstFrame(state, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + Pinning(), "--headless", state.range(0) == 1);
}
BENCHMARK(BM_FirstFrameHeadless)->ArgName("terms_accepted")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstFrameWindow(benchmark::State& state) {
    const std::string display = Env("DISPLAY");
    if (display.empty() && std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        state.SkipWithError("no display and no xvfb-run");
        return;
    }
    const std::string server = display.empty() ? "xvfb-run -a -s '-screen 0 720x1200x24' " : "";
    FirstFrame(state, "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " + server + Pinning(), "", state.range(0) == 1);
}
BENCHMARK(BM_FirstFrameWindow)->ArgName("terms_accepted")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The loader names each library it starts ("calling init:"), the program's own included.
void BM_LibrariesLoaded(benchmark::State& state) {
    const fs::path scratch = Scratch();
    for (auto _ : state) {
        fs::create_directories(scratch);
        const std::string command = "LD_DEBUG=files SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + Program() +
                                    "' --frames 1 --data-dir '" + (scratch / "data").string() + "' --pictures-dir '" +
                                    (scratch / "pictures").string() + "' --state-dir '" + (scratch / "state").string() +
                                    "' 2>&1 | grep -c 'calling init:'";
        FILE* pipe = ::popen(command.c_str(), "r");
        int count = 0;
        if (pipe) {
            if (std::fscanf(pipe, "%d", &count) != 1) count = 0;
            ::pclose(pipe);
        }
        if (count <= 0) state.SkipWithError("the loader said nothing");
        state.counters["libraries"] = count;
    }
    fs::remove_all(scratch);
}
BENCHMARK(BM_LibrariesLoaded)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
