#pragma once
#include <memory>
#include <vector>

#include "game/handtools/DyeColourTaker.hpp"
#include "game/handtools/SweepTool.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

// The dye bottle: launched with the picked colour, it sweeps along the highlighted piece and dyes it.
class Thuocnhuom final : public engine::Cloneable<Thuocnhuom, SweepTool>, public DyeColourTaker {
public:
    engine::Ref<engine::SpriteRenderer> renderMaunhuom;
    std::vector<std::shared_ptr<const engine::Sprite>> spriteMaunhuom;
    std::shared_ptr<const engine::AudioClip> audioeff;
    std::vector<engine::Vector3> PosRunEffBegin;
    std::vector<engine::Vector3> PosRunEffEnd;

    // A colour with no picture on the bottle is refused: the bottle keeps the colour it shows.
    void SetColor(int indexcolor) override;
    int colorValue() const { return ColorValue; }

    void MoveEff(int indexPos);
    void PlayAudioEff() { PlayLoop(audioeff); }

protected:
    void PlaySweepSound() override { PlayAudioEff(); }
    void BeginSweep(int i) override { MoveEff(i); }
    void Apply(HairComponent& piece) override;

private:
    int ColorValue = 0;
};

}  // namespace salon
