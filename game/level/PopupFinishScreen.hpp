#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// The finish popup's stars: the third one shows two times in three, drawn once per popup.
class PopupFinishScreen final : public engine::Cloneable<PopupFinishScreen> {
public:
    // Of the draws 0..2, this one hides the third star.
    static constexpr int kNoThirdStar = 2;

    engine::Ref<engine::GameObject> Star3;

    void Start() override;
};

}  // namespace salon
