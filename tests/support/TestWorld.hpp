#pragma once
#include <string>
#include <vector>

#include "app/GameRuntime.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon::testing {

// The headless game world for tests: every engine system installed, a camera, preferences in
// memory, the generated art; frames of a fixed length; the pointer driven in world coordinates.
class TestWorld {
public:
    explicit TestWorld(double frameSeconds = 1.0 / 60.0, engine::IRenderer* renderer = nullptr);

    engine::World& world() { return runtime_.world(); }
    GameRuntime& runtime() { return runtime_; }
    void Build(const engine::SceneBuilder& builder) { world().Build(builder); }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of game time have passed.
    void StepSeconds(double seconds);

    void Press(engine::Vector2 worldPoint);
    // Moves the held (or hovering) pointer there in `frames` even steps, one frame each.
    void DragTo(engine::Vector2 worldPoint, int frames = 5);
    void Release();

    const engine::LogCapture& log() const { return log_; }
    const std::vector<std::string>& playedClips() { return world().Get<engine::AudioSystem>()->played(); }
    // "Target.Method" for every message sent by name.
    const std::vector<std::string>& sentMessages() const { return messages_; }
    double frameSeconds() const { return frame_; }

private:
    void Frame();
    engine::Vector2 ToScreen(engine::Vector2 worldPoint);

    engine::LogCapture log_;
    GameRuntime runtime_;
    double frame_;
    bool down_ = false;
    engine::Vector2 screen_;
    std::vector<engine::PointerSample> pending_;
    std::vector<std::string> messages_;
};

}  // namespace salon::testing
