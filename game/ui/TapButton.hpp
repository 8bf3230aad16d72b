#pragma once
#include <string>

#include "game/ui/HeldSquash.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// A scene button: a tap (press, then release over it) sends `message` to `receiver`, so the
// button does nothing of its own and any behaviour with that method can answer. Squashes a little
// while held; ignored while the game is paused.
class TapButton final : public engine::Cloneable<TapButton> {
public:
    static constexpr float kHeldScale = 0.9f;

    engine::Ref<engine::GameObject> receiver;
    std::string message;

    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDisable() override;

private:
    HeldSquash squash_;
};

}  // namespace salon
