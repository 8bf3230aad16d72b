#pragma once
#include <vector>

#include "game/washing/PouringBottle.hpp"

namespace salon {

// The conditioner bottle: pours its drops on the head, then switches on the rubbing that the
// second drop carries, and removes itself.
class Dauxa final : public engine::Cloneable<Dauxa, PouringBottle> {
public:
    // Outside the bottle's own object, since the bottle removes itself; [1] carries the CleanDauxa.
    std::vector<engine::Ref<engine::GameObject>> Giotdauxa;

    void ShowBotdauxa();
    void Done();

    const engine::MethodTable& Methods() const override;

private:
    void Next();
};

}  // namespace salon
