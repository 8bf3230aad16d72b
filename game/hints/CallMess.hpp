#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// A configured message, sent when the scene calls Send by name (an animation event, a tween's
// arrival, a popup's end). The receiver need not answer it.
class CallMess final : public engine::Cloneable<CallMess> {
public:
    engine::Ref<engine::GameObject> ObjectReceiveMess;
    std::string mess;

    const engine::MethodTable& Methods() const override;

private:
    void Send();
};

}  // namespace salon
