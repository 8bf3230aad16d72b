#pragma once
#include "game/washing/RubFrames.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

class BubbleManager;

// The lather area: each rubbing frame (RubFrames) fades the foam in and the dirt out; full foam hands over.
class ShowBubble final : public engine::Cloneable<ShowBubble> {
public:
    engine::Ref<BubbleManager> BubbleManagerShow;
    engine::Ref<BubbleManager> BubbleManagerClean;
    engine::Ref<engine::GameObject> NextItem;
    engine::Ref<engine::GameObject> Help;

    bool DoneAction_() const { return DoneAction; }

    void Start() override;
    void Update() override;
    void OnMouseDrag() override;

private:
    void RubOnce_();

    bool DoneAction = false;
    bool warnedNoFoam_ = false;
    RubFrames rubbed_;
};

}  // namespace salon
