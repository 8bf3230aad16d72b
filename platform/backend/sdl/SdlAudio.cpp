#include "platform/backend/sdl/SdlAudio.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <span>

#include "platform/core/Log.hpp"

namespace engine {

namespace {

// A steady clock never steps back, so differences between two readings cannot wrap below zero.
std::uint64_t NowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Only the device thread writes the figures; the game thread reads them.
bool KeepMax(std::atomic<std::uint64_t>& slot, std::uint64_t value) {
    if (value <= slot.load(std::memory_order_relaxed)) return false;
    slot.store(value, std::memory_order_relaxed);
    return true;
}

// ALSA's library writes "ALSA lib ..." lines to stderr while SDL looks for a device, which on a
// machine without sound is noise in the player's log: our own line says the game runs silent.
// SDL loads the library itself, so its error handler is set through a handle of our own.
#ifndef __EMSCRIPTEN__  // the browser's sound is no ALSA
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void QuietAlsa() {
#ifndef __EMSCRIPTEN__
    static void* const alsa = [] {
        void* lib = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return lib;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        if (auto set = reinterpret_cast<int (*)(Handler)>(::dlsym(lib, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
        return lib;  // kept open: the handler lives in the library SDL shares
    }();
    (void)alsa;
#endif
}

}  // namespace

// The device has to stop before the object goes, because its thread calls into this object and its
// mixer.
SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open(const SdlAudioOptions& options) {
    Close();
    QuietAlsa();
    if (!options.driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
    const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!options.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (init != 0) {
        Log::Warning(std::string("SDL audio: no sound (") + SDL_GetError() +
                     "); the game goes on silent. SDL_AUDIODRIVER=dummy gives a silent device");
        return false;
    }
    started_ = true;
    SDL_AudioSpec want{};
    want.freq = options.sampleRate > 0 ? options.sampleRate : Mixer::kDefaultRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(options.bufferFrames > 0 ? options.bufferFrames : 512);
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // Set before the device thread exists, so it reads them without a race.
    callbacks_ = late_ = lastCallbackNs_ = longestGapNs_ = longestGapAtNs_ = startGapNs_ = longestMixNs_ = 0;
    openedNs_ = NowNs();
    // No changes allowed: SDL converts to whatever the hardware wants, the mixer stays simple.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        Log::Warning(std::string("SDL audio: the sound device did not open (") + SDL_GetError() +
                     "); the game goes on silent");
        Close();
        return false;
    }
    bufferMs_ = 1000.0 * got.samples / want.freq;
    SDL_PauseAudioDevice(device_, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    char line[160];
    std::snprintf(line, sizeof line, "SDL audio: '%s' driver, %d Hz mono, %d-frame buffer (%.1f ms)",
                  driver ? driver : "?", want.freq, static_cast<int>(got.samples), bufferMs_);
    Log::Info(line);
    return true;
}

void SdlAudio::Close() {
    if (device_ != 0) {
        // Returns only when the callback can no longer run, so the figures read next are final.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        const Stats s = stats();
        char line[240];
        std::snprintf(line, sizeof line,
                      "SDL audio closed: %llu callbacks, %llu late, longest gap %.1f ms (%.1f s in; %.1f ms while "
                      "starting), longest mix %.3f ms",
                      static_cast<unsigned long long>(s.callbacks), static_cast<unsigned long long>(s.late),
                      s.longestGapMs, s.longestGapAtMs / 1000, s.startGapMs, s.longestMixMs);
        Log::Info(line);
    }
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
}

SdlAudio::Stats SdlAudio::stats() const {
    Stats s;
    // Each figure is loaded on its own, so while the device runs they may stem from different
    // callbacks.
    s.callbacks = callbacks_.load();
    s.late = late_.load();
    s.longestGapMs = static_cast<double>(longestGapNs_.load()) / 1e6;
    s.longestGapAtMs = static_cast<double>(longestGapAtNs_.load()) / 1e6;
    s.startGapMs = static_cast<double>(startGapNs_.load()) / 1e6;
    s.longestMixMs = static_cast<double>(longestMixNs_.load()) / 1e6;
    return s;
}

void SdlAudio::Callback(void* self, std::uint8_t* stream, int bytes) {
    static_cast<SdlAudio*>(self)->Pull(stream, bytes);
}

void SdlAudio::Pull(std::uint8_t* stream, int bytes) {
    const std::uint64_t start = NowNs();
    const std::uint64_t previous = lastCallbackNs_.exchange(start);
    // Zero means this is the first callback, which has no gap to measure.
    if (previous != 0) {
        const std::uint64_t gap = start - previous, since = start - openedNs_;
        // Gaps while the device settles are kept apart, so a slow start counts neither as late nor
        // as the longest gap.
        if (static_cast<double>(since) < kSettleMs * 1e6) {
            KeepMax(startGapNs_, gap);
        } else {
            if (KeepMax(longestGapNs_, gap)) longestGapAtNs_.store(since, std::memory_order_relaxed);
            // Late means over one and a half buffers: with 23.2 ms buffers, a gap above about 34.8
            // ms. The factor 1.5e6 also turns milliseconds into nanoseconds.
            if (static_cast<double>(gap) > bufferMs_ * 1.5e6) late_.fetch_add(1, std::memory_order_relaxed);
        }
    }
    // The format is 16-bit mono, so one sample is one frame and 1024 bytes are 512 frames.
    std::span<std::int16_t> frames(reinterpret_cast<std::int16_t*>(stream),
                                   static_cast<size_t>(bytes) / sizeof(std::int16_t));
    mixer().Mix(frames);
    callbacks_.fetch_add(1, std::memory_order_relaxed);
    // Includes any wait for the mixer's lock, not just the mixing itself.
    KeepMax(longestMixNs_, NowNs() - start);
}

}  // namespace engine
