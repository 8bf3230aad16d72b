#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// The simple finish of a look: a checklist popup first when there is one, then the finish popup.
class FinishScreen final : public engine::Cloneable<FinishScreen> {
public:
    static constexpr double kFinishDelay = 1.0;

    engine::Ref<engine::GameObject> btNext;
    engine::Ref<engine::GameObject> PopupChecklist;
    engine::Ref<engine::GameObject> PopupFinish;

    // Bound to the finish control.
    void Finish();
    // Bound to the checklist popup's control: the finish popup follows a second later.
    void Call_ShowPopupFinish();

    const engine::MethodTable& Methods() const override;

private:
    void ShowPopupFinish();
};

}  // namespace salon
