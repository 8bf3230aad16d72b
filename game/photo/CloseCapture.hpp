#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// The photo screen's close button. Its object's animator plays the closing animation at "state"
// 1, and that animation calls CloseCap when it ends.
class CloseCapture final : public engine::Cloneable<CloseCapture> {
public:
    static constexpr int kClosingState = 1;

    engine::Ref<engine::GameObject> gr;
    engine::Ref<engine::GameObject> gr_button1;
    engine::Ref<engine::GameObject> gr_button2;

    void RunAniClose();
    // Does nothing while the game is paused.
    void CloseCap();
    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
