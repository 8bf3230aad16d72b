#pragma once
#include <functional>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// The photo screen's close button. Its object's animator plays the closing animation at "state"
// 1, and that animation calls CloseCap when it ends.
class CloseCapture final : public engine::Cloneable<CloseCapture> {
public:
    static constexpr int kOpeningState = 0;
    static constexpr int kClosingState = 1;

    engine::Ref<engine::GameObject> gr;
    engine::Ref<engine::GameObject> gr_button1;
    engine::Ref<engine::GameObject> gr_button2;
    // What the scene does once the screen is closed (a story level puts its salon back).
    std::function<void()> closed_;

    void RunAniClose();
    // Does nothing while the game is paused.
    void CloseCap();
    // Each opening plays from the start: the last closing left "state" at 1.
    void OnEnable() override;
    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
