#pragma once
#include <memory>

#include "game/handtools/SweepTool.hpp"

namespace salon {

// The growth spray: sprays in place for a second and the highlighted piece grows one length.
class DragBinhmoctoc final : public engine::Cloneable<DragBinhmoctoc, SweepTool> {
public:
    std::shared_ptr<const engine::AudioClip> audioBinhxit;

    static constexpr int kIdle = 0;
    static constexpr int kSpraying = 1;

    void PlayAudioBinhxit() { PlayLoop(audioBinhxit); }

protected:
    void PlaySweepSound() override { PlayAudioBinhxit(); }
    void BeginSweep(int i) override;
    void EndSweep() override;
    void Apply(HairComponent& piece) override;

private:
    void SetState(int state);
};

}  // namespace salon
