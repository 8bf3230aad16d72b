#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// On the scene's camera: keeps the design aspect, and the back key opens and closes the pause
// dialog, also while paused.
class FullScreen final : public engine::Cloneable<FullScreen> {
public:
    static constexpr float kAspect = 0.6f;

    // May be empty: then the back key does nothing here.
    engine::Ref<engine::GameObject> DialogQuit;
    bool isFullScreen = true;

    void Start() override;
    void Update() override;
    void showQuitDialog();

    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
