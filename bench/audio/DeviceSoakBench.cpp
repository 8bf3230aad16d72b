// How well SDL's audio thread keeps up while the game's frames start and stop sounds.
// SALON_SOAK_SECONDS sets the length (default 10); SDL_AUDIODRIVER picks the device.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/backend/sdl/SdlAudio.hpp"
#include "tools/soundgen/Catalog.hpp"

namespace {
using namespace engine;

std::shared_ptr<AudioClip> Clip(const soundgen::SoundRecipe& recipe) {
    auto c = std::make_shared<AudioClip>();
    c->name = recipe.path;
    c->samples = soundgen::Render(recipe);
    return c;
}

void BM_DeviceSoak(benchmark::State& state) {
    const char* env = std::getenv("SALON_SOAK_SECONDS");
    // Text that isn't a number makes atof return 0, so the frame loop below ends before its first
    // pass.
    const double seconds = env ? std::atof(env) : 10.0;
    std::vector<std::shared_ptr<AudioClip>> loops, shots;
    // Rendering happens before the timed loop, so synthesis stays out of the measurement. Every
    // kind other than Effect is played as a loop.
    for (const auto& recipe : soundgen::Sounds())
        (recipe.kind == soundgen::Kind::Effect ? shots : loops).push_back(Clip(recipe));
    for (auto _ : state) {
        SdlAudio audio;
        if (!audio.Open()) {
            state.SkipWithError("no audio device (try SDL_AUDIODRIVER=dummy)");
            return;
        }
        // Loops and effects draw from one counter, so no two starts in a run share an id.
        VoiceId next = 1;
        for (const auto& loop : loops) audio.Start(next++, loop, 0.5f, true);
        // Sixty frames a second; every sixth starts an effect, as a busy child would.
        const auto start = std::chrono::steady_clock::now();
        auto frame = start;
        for (int i = 0; std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds); ++i) {
            // Frame 0 plays shot 0, frame 6 shot 1, and so on, wrapping round at the end of the
            // list.
            if (i % 6 == 0) audio.Start(next++, shots[static_cast<size_t>(i / 6) % shots.size()], 1, false);
            // The deadline grows from the previous deadline, not from the present, so oversleeping
            // doesn't add up; a late frame is followed by shorter sleeps.
            frame += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(frame);
        }
        const SdlAudio::Stats s = audio.stats();
        state.counters["callbacks"] = static_cast<double>(s.callbacks);
        state.counters["late"] = static_cast<double>(s.late);
        state.counters["gap_ms"] = s.longestGapMs;
        state.counters["gap_at_s"] = s.longestGapAtMs / 1000;
        state.counters["start_gap_ms"] = s.startGapMs;
        state.counters["buffer_ms"] = audio.bufferMs();
        state.counters["mix_ms"] = s.longestMixMs;
    }
}
// One iteration already lasts the whole soak. The thread mostly sleeps, so CPU time would say
// little about its length.
BENCHMARK(BM_DeviceSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
