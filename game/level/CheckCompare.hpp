#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/hair/HairElement.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

class HairComponent;

// The result of a story level: the customer's hair, piece by piece, and her crown against the look
// the level asked for. The score gives one to three stars, shown on the photo screen and stored
// under the level's name; the next level is unlocked. Its two buttons play the level again or go
// back to the level list.
class CheckCompare final : public engine::Cloneable<CheckCompare> {
public:
    // Each piece fully right is worth 1; otherwise each of colour, style and length that is right
    // is worth this (not a third: two right give 0.666, never 1).
    static constexpr float kPartPoint = 0.333f;
    static constexpr float kOneStarAtMost = 2.0f;
    static constexpr float kThreeStarsFrom = 6.0f;
    static constexpr const char* kSelectLevelScene = "SelectLevel";

    std::vector<HairElement> OutputNeed;
    // The target's crown; empty when the target has none.
    std::shared_ptr<const engine::Sprite> VuongmienNeed;
    std::vector<HairElement> MyOutput;
    // The crown she wears; no sprite, no crown.
    engine::Ref<engine::SpriteRenderer> VuongmienOutput;
    std::vector<engine::Ref<salon::HairComponent>> HairComponent;
    engine::Ref<engine::SpriteRenderer> renderStar;
    std::array<std::shared_ptr<const engine::Sprite>, 3> imgStar;
    engine::Ref<engine::GameObject> BackGlobal;
    std::string NextLevelUnlock;

    void Check();
    void PlayAgain();
    void LoadScreenSelect();
    void OnEnable() override;
    void OnDisable() override;
    const engine::MethodTable& Methods() const override;

    float total() const { return Total; }
    // 1, 2 or 3 for a score.
    static int StarsFor(float total);

private:
    float Total = 0;
};

}  // namespace salon
