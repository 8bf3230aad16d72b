#pragma once
#include <memory>
#include <span>
#include <vector>

#include "game/handtools/HandSweep.hpp"
#include "platform/core/Coroutine.hpp"

namespace salon {

// A hand tool that works on one highlighted piece (and the top pair's partner, the last entry,
// when it is the first) for one second, with a looping sound, before the piece changes.
class SweepTool : public HandSweep {
public:
    engine::Ref<engine::GameObject> Icon;
    std::vector<engine::Ref<HairComponent>> Hair;
    engine::Ref<engine::GameObject> BoxCheck;
    engine::Ref<engine::GameObject> Canvas;

    static constexpr double kSweepSeconds = 1.0;

    void UpdateHair();

protected:
    std::span<const engine::Ref<HairComponent>> Pieces() const override { return Hair; }
    void Release() override { UpdateHair(); }
    void TakenAway_() override;

    // The tool's looping sound for the sweep.
    virtual void PlaySweepSound() = 0;
    // Around the second of work on Hair[i]: the tool's own motion or animation.
    virtual void BeginSweep(int i) = 0;
    virtual void EndSweep() {}
    virtual void Apply(HairComponent& piece) = 0;

private:
    engine::Coroutine UpdateHair_(int i);
    void ApplyTo(size_t index);
};

// The sweep along a piece from its start point to its end point.
void MoveAlong(engine::Transform* tool, const std::vector<engine::Vector3>& begin,
               const std::vector<engine::Vector3>& end, int index, float seconds);

}  // namespace salon
