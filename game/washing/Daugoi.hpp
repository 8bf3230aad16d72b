#pragma once
#include <vector>

#include "game/washing/PouringBottle.hpp"

namespace salon {

class ShowBubble;

// The shampoo bottle: pours its drops on the head, then switches on the lather area. It stays.
class Daugoi final : public engine::Cloneable<Daugoi, PouringBottle> {
public:
    std::vector<engine::Ref<engine::GameObject>> Giotdaugoi;
    engine::Ref<ShowBubble> ShowBubbleActive;

    // Called by the pouring animation, once per drop.
    void ShowBotdaugoi();
    // Called by the pouring animation at its end.
    void Done();

    const engine::MethodTable& Methods() const override;

private:
    void Next();
};

}  // namespace salon
