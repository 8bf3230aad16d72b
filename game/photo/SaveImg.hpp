#pragma once
#include "game/photo/Capture.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// The story photo screen's save button: keeps the photo and closes the frame.
class SaveImg final : public engine::Cloneable<SaveImg> {
public:
    engine::Ref<Capture> cap;
    engine::Ref<engine::GameObject> Khunghih;

    void Save();
    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
