/*
 * Scores the hair against the wanted look, then leaves the level by one of two ways. Check copies
 * each piece's state into MyOutput, compares that with OutputNeed, adds the crown, and turns the
 * total into stars that are shown and stored. PlayAgain and LoadScreenSelect both clear
 * Target::IsShow, which is static and would otherwise stay raised after the scene load, and leave
 * flags in SaveUltil.
 */
#include "game/level/CheckCompare.hpp"

#include "game/hair/HairComponent.hpp"
#include "game/level/Target.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/state/SaveUltil.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/prefs/PlayerPrefs.hpp"

namespace salon {

const engine::MethodTable& CheckCompare::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<CheckCompare>({
        {"Check", &CheckCompare::Check},
        {"PlayAgain", &CheckCompare::PlayAgain},
        {"LoadScreenSelect", &CheckCompare::LoadScreenSelect},
    });
    return table;
}

int CheckCompare::StarsFor(float total) {
    // The lower bound is inclusive for one star and the upper for three: 2.0 gives one, 2.333 two,
    // 5.999 two and 6.0 three.
    if (total <= kOneStarAtMost) return 1;
    return total < kThreeStarsFrom ? 2 : 3;
}

void CheckCompare::Check() {
    // Each finish scores the look as it is now: a look finished again after its result is closed
    // is not added to the last one.
    Total = 0;
    if (MyOutput.size() < HairComponent.size()) MyOutput.resize(HairComponent.size());
    for (size_t i = 0; i < HairComponent.size(); ++i) {
        const salon::HairComponent* piece = HairComponent[i].Get();
        if (!piece) {
            engine::Log::Warning("result '" + gameObject()->name + "': hair piece " + std::to_string(i) +
                                 " is missing; it counts as nothing right");
            MyOutput[i] = HairElement{};
            continue;
        }
        MyOutput[i].type = piece->DefaultType;
        MyOutput[i].size = piece->DefaultSize;
        MyOutput[i].Color = piece->NormalTint();
    }
    // A wanted entry with no matching output adds nothing.
    for (size_t i = 0; i < OutputNeed.size() && i < MyOutput.size(); ++i) {
        const HairElement& need = OutputNeed[i];
        const HairElement& got = MyOutput[i];
        const bool colour = engine::Color::Same(need.Color, got.Color), style = need.type == got.type, length = need.size == got.size;
        // Fully right is a case of its own because three parts add up to only 0.999: six perfect
        // pieces would reach 5.994 and miss the third star.
        if (colour && style && length) {
            Total += 1.0f;
        } else {
            Total += kPartPoint * static_cast<float>(int{colour} + int{style} + int{length});
        }
    }
    // The crown counts by sprite identity, and only when one is asked for: a bare head where none
    // is wanted earns no point.
    if (const engine::SpriteRenderer* worn = VuongmienOutput.Get(); worn && worn->sprite && VuongmienNeed &&
                                                                    worn->sprite == VuongmienNeed)
        Total += 1.0f;

    const int stars = StarsFor(Total);
    // StarsFor returns 1 to 3, which keeps the index within the three pictures.
    if (engine::SpriteRenderer* r = renderStar.Get()) r->sprite = imgStar[static_cast<size_t>(stars - 1)];
    engine::Log::Info("result: score " + std::to_string(Total) + ", " + std::to_string(stars) + " stars");
    if (auto* prefs = world().Require<engine::PlayerPrefs>()) {
        // The newest result replaces the stored one, even when it is lower.
        prefs->SetInt(StarKey(world().scenes().activeName()), stars);
        // The story's last level opens nothing; that is its end, not a fault.
        if (NextLevelUnlock.empty()) engine::Log::Info("result '" + gameObject()->name + "': no next level to unlock");
        else prefs->SetInt(NextLevelUnlock, 1);
    }
}

void CheckCompare::PlayAgain() {
    Target::IsShow = false;
    // She stays in the level: a raised flag would open the list on her next visit, even from the title.
    SaveUltil::ShowWhenBackMenusValue = false;
    world().scenes().Load(world().scenes().activeIndex());
}

void CheckCompare::LoadScreenSelect() {
    Target::IsShow = false;
    SaveUltil::ShowWhenBackMenusValue = true;
    // Taken before Load is called, while the active scene is still this level.
    SaveUltil::LastSelectedScene = world().scenes().activeName();
    SaveUltil::ShowWhenBackMenusValue_MoveTo = true;
    world().scenes().Load(kSelectLevelScene);
}

void CheckCompare::OnEnable() {
    if (engine::GameObject* back = BackGlobal.Get()) back->SetActive(false);
}

void CheckCompare::OnDisable() {
    if (engine::GameObject* back = BackGlobal.Get()) back->SetActive(true);
}

}  // namespace salon
