#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// The plain press feedback: a tap squashes the object to 0.8 and back, then sends
// `MessageCallback` to `OJCallback`; the next tap counts as soon as the message is sent. Unlike
// TweenPress it does not look at the time scale.
class TweenPress2 final : public engine::Cloneable<TweenPress2> {
public:
    bool EnableCallback = true;
    engine::Ref<engine::GameObject> OJCallback;
    std::string MessageCallback;
    float timeEff = 0.1f;
    bool DisableAnimator = false;

    void Press();

    void OnMouseUp() override;
    const engine::MethodTable& Methods() const override;

    bool IsPress_() const { return IsPress; }

private:
    void Grow_();
    void End_();

    bool IsPress = false;
};

}  // namespace salon
