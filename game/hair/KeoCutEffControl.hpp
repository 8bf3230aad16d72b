#pragma once
#include <memory>
#include <optional>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"

namespace salon {

// The falling lock of a cut: a copy of the lock of that side and length slides 1.3 units left
// trailing hair bits, with the snip sound; then the scissors' icon and the tray come back. The
// lock's hair pictures (those of its FallingLock objects) take the piece's colour; any other
// picture in it (the rim that sets it off) keeps its own.
class KeoCutEffControl final : public engine::Cloneable<KeoCutEffControl> {
public:
    engine::Ref<engine::GameObject> R_Eff_D, R_Eff_V, R_Eff_N, R_Eff_SN;
    engine::Ref<engine::GameObject> L_Eff_D, L_Eff_V, L_Eff_N, L_Eff_SN;
    std::shared_ptr<const engine::AudioClip> audioCut;
    engine::Ref<engine::GameObject> Icon;
    engine::Ref<engine::GameObject> ParticleEffHair;
    engine::Ref<engine::GameObject> Canvas;
    engine::Color ctmp;

    static constexpr float kSlideDistance = 1.3f;
    static constexpr float kSlideSeconds = 1.0f;

    // Each says whether a lock started falling.
    bool CreatEff_R(int size, engine::Color c);
    bool CreatEff_L(int size, engine::Color c);

    // Where the blades closed (world space): the next effect's lock hangs from that point
    // instead of waiting at its template's place, so the hair falls from where it was cut.
    void CutAt(engine::Vector3 blades) { cutAt_ = blades; }

    // How many effects have started; lets the scissors tell whether a cut started one.
    int effectsStarted() const { return effectsStarted_; }
    engine::GameObject* currentLock() const { return g.Get(); }

private:
    void Choose(int size, engine::Ref<engine::GameObject>& D, engine::Ref<engine::GameObject>& V,
                engine::Ref<engine::GameObject>& N, engine::Ref<engine::GameObject>& SN);
    bool StartEffect();

    engine::Ref<engine::GameObject> geff;
    engine::Ref<engine::GameObject> g;
    engine::Ref<engine::GameObject> geffcut;
    int effectsStarted_ = 0;
    std::optional<engine::Vector3> cutAt_;
};

}  // namespace salon
