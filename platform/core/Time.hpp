#pragma once

namespace engine {

// Game time, advanced only by World::Step: nothing here reads a clock.
struct Time {
    static constexpr double kFixedDeltaTime = 0.02;

    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;
    double timeScale = 1;      // 0 means paused
    double unscaledDeltaTime = 0;
    double frameDeltaTime = 0;  // scaled length of the current frame
    bool inFixedStep = false;
    long long frameCount = 0;

    // The frame's scaled length; inside a fixed step, the length of one step.
    float deltaTime() const { return static_cast<float>(inFixedStep ? kFixedDeltaTime : frameDeltaTime); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
    bool paused() const { return timeScale == 0; }
};

}  // namespace engine
