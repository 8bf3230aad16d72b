#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// A scene button: a tap (press, then release over it) sends `message` to `receiver`, so the
// button does nothing of its own and any behaviour with that method can answer. Squashes a little
// while held; ignored while the game is paused.
class TapButton final : public engine::Cloneable<TapButton> {
public:
    engine::Ref<engine::GameObject> receiver;
    std::string message;

    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDisable() override;

private:
    void Unsquash_();

    bool held_ = false;
    engine::Vector3 scale_{1, 1, 1};
};

}  // namespace salon
