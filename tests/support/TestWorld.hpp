#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/GameRuntime.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing {

// The headless game world for tests: every engine system installed, a camera, preferences in
// memory, the generated art; frames of a fixed length; the pointer driven in world coordinates.
// Its recorder takes every log line and sent message from construction on, and the clips played,
// collected after each frame.
class TestWorld {
public:
    explicit TestWorld(double frameSeconds = 1.0 / 60.0, engine::IRenderer* renderer = nullptr);
    // With the folders (and anything else) of `options`; the asset root is the built one when empty.
    explicit TestWorld(RuntimeOptions options, double frameSeconds = 1.0 / 60.0);

    engine::World& world() { return runtime_.world(); }
    GameRuntime& runtime() { return runtime_; }
    void Build(const engine::SceneBuilder& builder) { world().scenes().Build(builder); }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of game time have passed.
    void StepSeconds(double seconds);

    void Press(engine::Vector2 worldPoint);
    // Moves the held (or hovering) pointer there in `frames` even steps, one frame each.
    void DragTo(engine::Vector2 worldPoint, int frames = 5);
    // Moves the held pointer by the same step of screen pixels (y up) in each of `frames` frames.
    void DragBy(engine::Vector2 pixelsPerFrame, int frames);
    void Release();
    // One frame with the back key pressed (Escape, Android's back), the pointer as it is.
    void Back();
    // Called after every frame the world steps, whichever call stepped it.
    void OnEachFrame(std::function<void()> watch) { watch_ = std::move(watch); }

    // The log lines, with the calls the old capture had.
    class LogLines {
    public:
        explicit LogLines(const Recorder& r) : r_(r) {}
        const std::vector<std::string>& Lines() const { return r_.Of(Recorder::Kind::Log); }
        bool Contains(std::string_view fragment) const { return r_.Contains(Recorder::Kind::Log, fragment); }

    private:
        const Recorder& r_;
    };

    Recorder& recorder() { return recorder_; }
    LogLines log() const { return LogLines(recorder_); }
    const std::vector<std::string>& playedClips() { return world().Get<engine::AudioSystem>()->played(); }
    // "Target.Method" for every message sent by name.
    const std::vector<std::string>& sentMessages() const { return recorder_.Of(Recorder::Kind::Message); }
    double frameSeconds() const { return frame_; }

private:
    void Frame(bool back = false);
    engine::Vector2 ToScreen(engine::Vector2 worldPoint);

    // First, so that it hears the runtime to its end.
    Recorder recorder_;
    GameRuntime runtime_;
    double frame_;
    bool down_ = false;
    engine::Vector2 screen_;
    std::vector<engine::PointerSample> pending_;
    std::function<void()> watch_;
};

}  // namespace salon::testing
