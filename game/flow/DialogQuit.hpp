#pragma once
#include "platform/core/Component.hpp"

namespace salon {

// The pause dialog: quit, or go back to the game with every touch working again.
class DialogQuit final : public engine::Cloneable<DialogQuit> {
public:
    void QuitGame();
    void ContinueGame();

    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
