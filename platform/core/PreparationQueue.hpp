#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// What a scene's first frame would otherwise do (reading its pictures, shaping from them), cut
// into small steps that a screen runs a few at a time between its own frames.
class PreparationQueue {
public:
    // A step may queue further steps (after the ones already waiting).
    using Step = std::function<void()>;

    void Add(Step step);
    // Runs steps in order until `budgetSeconds` of wall time are spent, at least one when any
    // waits; returns how many ran.
    int Run(double budgetSeconds);
    // For a running step that finds it would take a frame's budget alone: unless it is the first
    // of this frame's run (or the run has no limit), `later` is put first for the next frame and
    // this run ends after the step (true); else false, and the step goes ahead.
    bool PutOffToNextFrame(Step later);
    bool empty() const { return steps_.empty(); }
    size_t pending() const { return steps_.size(); }
    uint64_t ran() const { return ran_; }
    // Holds what the steps got ready for as long as the queue lives: nothing lets go of it
    // before the scene it is for has taken it.
    void Keep(std::shared_ptr<const void> made) {
        if (made) kept_.push_back(std::move(made));
    }

private:
    std::deque<Step> steps_;
    std::vector<std::shared_ptr<const void>> kept_;
    uint64_t ran_ = 0;
    bool firstOfRun_ = false;
    bool limitedRun_ = false;
    bool putOff_ = false;
};

// How much wall time a frame may spend on preparation, for the whole run. A run at a fixed frame
// time (headless, the tests) prepares a scene whole in one frame, so what it does at each moment of
// game time never depends on the machine's speed; a window keeps its frames smooth with a few ms.
struct PreparationBudget {
    double seconds = 0.004;
};

}  // namespace engine
