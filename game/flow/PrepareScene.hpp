#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/PreparationQueue.hpp"

namespace salon {

// Gets a scene ready while this one is on screen: the reading and shaping its build would do in
// its first frame is done here a few steps a frame, within a small budget, so this scene's own
// frames stay smooth.
class PrepareScene final : public engine::Cloneable<PrepareScene> {
public:
    static constexpr double kBudgetSeconds = 0.004;

    // Begun `delaySeconds_` after the object starts, if set; else whoever owns the screen calls Begin.
    std::string scene_;
    float delaySeconds_ = 0;
    // Negative: the run's budget (engine::PreparationBudget), else kBudgetSeconds.
    double budgetSeconds_ = -1;

    void Begin(const std::string& scene);
    // Begun, and nothing left to do (or nothing to prepare for that scene).
    bool ready() const { return begun_ && queue_.empty(); }
    // Steps finished in the last frame.
    int lastFrameSteps() const { return lastFrameSteps_; }

    void Start() override;
    void Update() override;

private:
    engine::PreparationQueue queue_;
    bool begun_ = false;
    float waited_ = 0;
    int lastFrameSteps_ = 0;
};

}  // namespace salon
