#pragma once
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Coroutine.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

class Capture;

// Runs a level's stages: the washing group first, then the styling group, then, when the child
// says the look is done, the finish: perfume, her reaction, the done effect and the photo.
class ControlLamtoc final : public engine::Cloneable<ControlLamtoc> {
public:
    // The customer's reacting pose, and her eyes closed with it.
    static constexpr int kReacting = 1;
    static constexpr int kNormal = 0;
    static constexpr double kPerfumeSeconds = 2.0;
    static constexpr double kReactionSeconds = 2.0;
    static constexpr double kEffectSeconds = 3.0;

    engine::Ref<engine::GameObject> GrGoidau;
    engine::Ref<engine::GameObject> GrLamtoc;
    engine::Ref<engine::GameObject> Nuochoa;
    engine::Ref<engine::Animator> CharAni;
    engine::Ref<engine::Animator> EyeAni;
    engine::Ref<Capture> cap;
    engine::Ref<engine::GameObject> EffDone;

    // The washing is over. Its group is destroyed, not hidden: a level washes once per load.
    void DoneGrGoidau();
    // The look is done: the menu and the target card go, and the finish runs; the photo 7 s later.
    void DoneLamtoc();
    // The result was closed: the salon as it was before the finish (perfume and sparkles gone, the
    // menu and the target card back), so the look can be changed and finished again.
    void Again_();

    bool finishing() const { return finishing_; }
    const engine::MethodTable& Methods() const override;

private:
    engine::Coroutine Finish_();
    void Pose_(int state);

    bool finishing_ = false;
    // What the finish put away, to bring back after the result.
    std::vector<engine::Ref<engine::GameObject>> hidden_;
};

}  // namespace salon
