#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.hpp"

namespace {
using namespace engine;

std::shared_ptr<AudioClip> Tone(float hz, float seconds, int rate) {
    auto c = std::make_shared<AudioClip>();
    c->name = "tone";
    c->sampleRate = rate;
    c->samples.resize(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = 0.1f * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate));
    return c;
}

// One game frame's worth of sound (1/60 s at 22050 Hz, 368 frames) with `n` looping voices.
// The second argument is the clips' rate: 22050 mixes straight, 44100 resamples every voice.
void BM_MixFrame(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    const auto rate = static_cast<int>(state.range(1));
    Mixer mixer(22050);
    for (int v = 0; v < voices; ++v) mixer.Start(static_cast<VoiceId>(v + 1), Tone(220.0f + 55.0f * v, 2.0f, rate), 0.8f, true);
    std::vector<std::int16_t> out(368);
    for (auto _ : state) {
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_MixFrame)->Args({1, 22050})->Args({8, 22050})->Args({32, 22050})->Args({8, 44100});

// A tap from the game thread: start and stop a voice, then mix its fade away, with 8 loops playing.
void BM_StartStop(benchmark::State& state) {
    Mixer mixer(22050);
    auto clip = Tone(440, 0.2f, 22050);
    for (int v = 0; v < 8; ++v) mixer.Start(static_cast<VoiceId>(100 + v), clip, 0.5f, true);
    VoiceId id = 1;
    for (auto _ : state) {
        mixer.Start(id, clip, 1, false);
        mixer.Stop(id);
        ++id;
        std::int16_t drain[Mixer::kReleaseFrames + 1];
        mixer.Mix(drain);
    }
}
BENCHMARK(BM_StartStop);

}  // namespace

BENCHMARK_MAIN();
