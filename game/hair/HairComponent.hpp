#pragma once
#include <vector>

#include "game/hair/HairChangeListener.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"

namespace salon {

class HairGlow;
class KeoCutEffControl;

// One hair piece of the customer: its length, style, colour and selection, and the tools' operations.
class HairComponent final : public engine::Cloneable<HairComponent> {
public:
    std::vector<engine::Color> Color;        // normal tint per colour index
    std::vector<engine::Color> ColorSelect;  // highlight tint per colour index
    int DefaultSize = 4;                     // length 1..4
    int DefaultType = 3;                     // style = sprite folder
    int DefaultPosition = 1;                 // slot, the number in the sprite name
    int ColorValue = 0;
    bool IsSelect = false;
    bool IsCreatCutEff = false;
    bool IsRightHair = false;
    engine::Ref<salon::KeoCutEffControl> KeoCutEffControl;
    engine::Ref<engine::GameObject> BackHair;
    // Told of every operation that changes the piece's look; may be empty.
    engine::Ref<HairChangeListener> changeListener_;

    // The styles the straightener and the four curlers make.
    static constexpr int kStraightStyle = 3;
    static constexpr int kCurlStyles[4] = {1, 5, 6, 4};

    void Start() override;
    const engine::MethodTable& Methods() const override;

    void SetColor_IsSelect();
    void SetColor_IsNormal();
    void Cattoc() { Cut(); }
    // The scissors' cut; says whether a lock started falling.
    bool Cut();
    void Moctoc();
    void Lamthangtoc();
    void Lamxoan1();
    void Lamxoan2();
    void Lamxoan3();
    void Lamxoan4();
    void SetColor(int c);

    // Color[ColorValue], or white when the index names no colour.
    engine::Color NormalTint() const;

private:
    void UpdateSprite();
    void ApplyTint(const std::vector<engine::Color>& palette);
    void Restyle(int style);
    void Tell_(HairChange change);

    void ShowGlow_();

    bool warnedColour_ = false;  // a bad colour index is said once, not on every highlight
    engine::Ref<HairGlow> glow_;  // the light round the piece while it is selected
};

}  // namespace salon
