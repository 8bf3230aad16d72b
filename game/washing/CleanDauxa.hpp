#pragma once
#include "game/washing/RubFrames.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

class BubbleManager;
class CharControl;
class ControlLamtoc;

// The conditioner on the hair: rubbed in until its lather is full, then rubbed off again; the
// last washing step, so it hands the level over to styling. Rubbed in frames of RubFrames.
class CleanDauxa final : public engine::Cloneable<CleanDauxa> {
public:
    static constexpr double kNextGroupDelay = 2.0;

    engine::Ref<BubbleManager> BubbleManagerShow;
    engine::Ref<BubbleManager> BubbleManagerClean;
    engine::Ref<engine::GameObject> Help;
    engine::Ref<engine::GameObject> EffDone;
    engine::Ref<CharControl> Char;
    engine::Ref<ControlLamtoc> Control;

    bool DoneAction1_() const { return DoneAction1; }
    bool DoneAction2_() const { return DoneAction2; }

    void Start() override;
    void Update() override;
    void OnMouseDrag() override;
    const engine::MethodTable& Methods() const override;

private:
    void NextGr();
    void RubOnce_(BubbleManager& lather);

    bool DoneAction1 = false;
    bool DoneAction2 = false;
    bool warnedNoLather_ = false;
    RubFrames rubbed_;
};

}  // namespace salon
