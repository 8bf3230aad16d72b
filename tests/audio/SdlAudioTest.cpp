/*
 * Checks SDL audio with a driver that does not exist, with the dummy driver and with ALSA, reading
 * messages from a Recorder created before the device is opened. The driver is chosen by
 * environment variable when the whole backend opens, or by name in SdlAudioOptions. A device that
 * fails leaves the backend with a null audio pointer, and the game's own clock then carries
 * playback to its end. Text that libraries print themselves bypasses the Recorder, so file
 * descriptor 2 is redirected to catch it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

#include "app/GameRuntime.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/backend/sdl/SdlAudio.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/core/Log.hpp"
#include "tests/audio/AudioClips.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::audio {
namespace {
using namespace engine;

// Puts an environment variable back as it was.
class ScopedEnv {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. The
    // name is kept as a pointer, so it must outlive this object; the string literals used here do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_.empty()) unsetenv(name_);
        else setenv(name_, old_.c_str(), 1);
    }

private:
    const char* name_;
    std::string old_;
};

TEST(SdlAudioTest, AFailingDeviceSaysSoOnceAndTheGameGoesOnSilent) {
    // Both are declared before the backend, so they are destroyed after it and the drivers stay
    // forced for its whole life.
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
    SdlBackend backend;
    BackendOptions options;
    options.hidden = true;
    options.vsync = false;
    Recorder log{Recorder::CapturingLog{}};
    if (!backend.Open(options)) GTEST_SKIP() << "SDL cannot open a dummy window here";
    EXPECT_EQ(backend.Audio(), nullptr);
    int audioLines = 0;
    for (const auto& line : log.Of(Recorder::Kind::Log))
        if (line.find("audio") != std::string::npos) ++audioLines;
    EXPECT_EQ(audioLines, 1);
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "silent"));

    salon::RuntimeOptions runtimeOptions;
    runtimeOptions.assetRoot = SALON_ASSET_DIR;
    runtimeOptions.audio = backend.Audio();
    salon::GameRuntime game(runtimeOptions);
    AudioSource* source = nullptr;
    game.world().scenes().Build([&](World& w) { source = w.CreateGameObject("BG")->AddComponent<AudioSource>(); });
    source->clip = Constant("music", 0.2f, 0.1f);
    source->Play();
    // Twenty steps of 1/60 advance the game by about 0.33 seconds without any real waiting.
    for (int i = 0; i < 20; ++i) game.Frame({}, false, 1.0 / 60);
    EXPECT_FALSE(source->isPlaying()) << "silent, but the clock still ends the clip";
    EXPECT_EQ(game.world().Get<AudioSystem>()->played(), std::vector<std::string>{"music"});
}

TEST(SdlAudioTest, TheDeviceThreadPullsTheMixer) {
    SdlAudio audio;
    SdlAudioOptions options;
    options.driver = "dummy";
    Recorder log{Recorder::CapturingLog{}};
    if (!audio.Open(options)) GTEST_SKIP() << "SDL's dummy audio driver is missing: " << (log.Of(Recorder::Kind::Log).empty() ? std::string() : log.Of(Recorder::Kind::Log)[0]);
    EXPECT_GT(audio.bufferMs(), 0.0);
    audio.Start(1, Constant("click", 0.05f, 0.2f), 1, false);
    // Real time, bounded: the device runs on its own clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for both the end of the clip and four callbacks. The deadline turns a stalled device
    // into failed expectations below instead of a hang.
    while ((audio.mixer().IsPlaying(1) || audio.stats().callbacks < 4) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(audio.mixer().IsPlaying(1)) << "the click was mixed to its end";
    EXPECT_GE(audio.stats().callbacks, 4u);
    audio.Close();
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "callbacks")) << "closing reports how the device kept up";
}

// What the process writes to stderr (fd 2) while alive, libraries' own lines included.
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()), saved_(::dup(2)) {
        // Text still buffered belongs to the old stderr, so it is flushed before descriptor 2 is
        // switched.
        std::fflush(stderr);
        if (file_) ::dup2(::fileno(file_), 2);
    }
    ~StderrCapture() { Restore(); }
    std::string Restore() {
        std::string text;
        // saved_ is -1 after the first call, so the destructor does nothing more once a test has
        // called Restore itself.
        if (saved_ < 0) return text;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
        if (!file_) return text;
        // Descriptor 2 shared its offset with file_, which therefore stands after the last text
        // written.
        std::rewind(file_);
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text += static_cast<char>(c);
        std::fclose(file_);
        return text;
    }

private:
    std::FILE* file_;
    int saved_;
};

// Without a sound card ALSA's library complains line by line while SDL probes it; the player's log
// gets only the game's one line.
TEST(SdlAudioTest, AlsaWithoutACardAddsNothingToTheLogButTheGamesLine) {
    SdlAudio audio;
    SdlAudioOptions options;
    options.driver = "alsa";
    Recorder log{Recorder::CapturingLog{}};
    StderrCapture capture;
    const bool opened = audio.Open(options);
    // Closed before the capture ends, so that lines printed while closing count too.
    audio.Close();
    const std::string written = capture.Restore();
    EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
    if (!opened) {
        EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "silent"));
    }
}

}  // namespace
}  // namespace salon::testing::audio
