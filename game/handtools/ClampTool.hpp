#pragma once
#include <memory>
#include <vector>

#include "game/handtools/SweepTool.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

// A styling iron: its two halves (the first two children) close around the piece for the sweep.
class ClampTool : public SweepTool {
public:
    std::shared_ptr<const engine::AudioClip> audioeff;
    std::vector<engine::Vector3> PosRunEffBegin;
    std::vector<engine::Vector3> PosRunEffEnd;

    static constexpr const char* kRestLayer = "Item";

    void Awake() override;
    void ChangeLayer(int pos);
    void BackupLayer();
    void MoveEff(int indexPos);
    void PlayAudioEff() { PlayLoop(audioeff); }

    engine::SpriteRenderer* frontHalf() const { return renderChild1.Get(); }
    engine::SpriteRenderer* backHalf() const { return renderChild2.Get(); }

protected:
    void PlaySweepSound() override { PlayAudioEff(); }
    void BeginSweep(int i) override;
    void EndSweep() override { BackupLayer(); }

private:
    bool HasHalves();

    engine::Ref<engine::SpriteRenderer> renderChild1;
    engine::Ref<engine::SpriteRenderer> renderChild2;
    bool warnedHalves_ = false;
};

// The straightener: the piece comes out straight.
class DungcuLamthangtoc final : public engine::Cloneable<DungcuLamthangtoc, ClampTool> {
protected:
    void Apply(HairComponent& piece) override;
};

// A curler; its flag says which curl, the lowest-numbered one if several are set.
class DungcuLamxoan final : public engine::Cloneable<DungcuLamxoan, ClampTool> {
public:
    bool IsDungcu1 = false;
    bool IsDungcu2 = false;
    bool IsDungcu3 = false;
    bool IsDungcu4 = false;

protected:
    void Apply(HairComponent& piece) override;
};

}  // namespace salon
