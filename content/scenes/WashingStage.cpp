#include "content/scenes/WashingStage.hpp"

#include <utility>

#include "content/prefabs/HintHand.hpp"
#include "content/prefabs/WashingTools.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/character/CharControl.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/run/ControlLamtoc.hpp"
#include "game/sound/SoundNames.hpp"
#include "game/tools/BoxHelper.hpp"
#include "game/tools/DrapItem.hpp"
#include "game/washing/BubbleManager.hpp"
#include "game/washing/CleanDauxa.hpp"
#include "game/washing/Daugoi.hpp"
#include "game/washing/Dauxa.hpp"
#include "game/washing/ShowBubble.hpp"
#include "game/washing/Voisen.hpp"
#include "game/washing/Voisen2.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/tween/Tween.hpp"

namespace salon::content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The tools wait in a row along the bottom, in the order they are used.
constexpr float kWashRowY = -4.3f;
constexpr Vector3 kShower1Rest{-2.6f, -4.6f, 0}, kShampooRest{-0.9f, kWashRowY, 0};
constexpr Vector3 kShower2Rest{0.9f, -4.6f, 0}, kConditionerRest{2.6f, kWashRowY, 0};
// Rubbing areas lie in front of everything else that may be under the finger on the hair.
constexpr float kRubZ = -1;
// Tools slide up from below the screen's edge when their turn comes, and back down when done.
constexpr float kAppearFrom = 3.2f;
// The hair and head, world space, from the head centre (0, 1.2).
constexpr Vector3 kHairCentre{0, 1.1f, 0};
constexpr engine::Vector2 kHairArea{3.6f, 3.6f};

std::shared_ptr<const engine::AudioClip> Clip(SceneBuilder& b, const char* path) {
    return b.resources ? b.resources->Load<engine::AudioClip>(path) : nullptr;
}

GameObject* RubHand(SceneBuilder& b, engine::Transform* parent, const char* name) {
    return MakeHintHand(b, {
        .name = name,
        .parent = parent,
        .at = {0, 2.0f, 0},
        .motion = HintMotion::Rub,
        .active = false,
    });
}

GameObject* RubArea(SceneBuilder& b, engine::Transform* parent, const char* name) {
    GameObject* area = b.Object(name, parent, {kHairCentre.x, kHairCentre.y, kRubZ});
    auto* box = area->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = kHairArea;
    return area;
}

std::vector<GameObject*> Drops(SceneBuilder& b, engine::Transform* parent, const std::string& sprite, int count,
                               float y) {
    std::vector<GameObject*> drops;
    for (int i = 0; i < count; ++i) {
        // Spread along the crown, right to left as the bottle pours.
        const float x = 0.75f - 1.5f * static_cast<float>(i) / static_cast<float>(std::max(1, count - 1));
        GameObject* drop = b.Object("Drop" + std::to_string(i), parent, {x, y + 0.12f * static_cast<float>(i % 2), 0});
        b.Picture(drop, sprite, kLayerItem, 9);
        drop->SetActive(false);
        drops.push_back(drop);
    }
    return drops;
}

// Keeps every piece's tint in step with the wet target's: the shower darkens one picture, the
// whole head of hair shows it. Lives with the washing group; drying restores the normal tints.
void MirrorWetTint(GameObject* hairWet, const std::array<HairComponent*, 6>& pieces) {
    std::vector<engine::Ref<HairComponent>> refs(pieces.begin(), pieces.end());
    engine::Ref<engine::SpriteRenderer> wet = hairWet->GetComponent<engine::SpriteRenderer>();
    engine::Tween::Value(hairWet, 0.0f, 1.0f, 1.0f,
                         [refs, wet](float) {
                             const engine::SpriteRenderer* w = wet.Get();
                             if (!w) return;
                             for (const auto& ref : refs) {
                                 HairComponent* piece = ref.Get();
                                 if (!piece) continue;
                                 engine::Color c = piece->NormalTint();
                                 c.r *= w->color.r, c.g *= w->color.g, c.b *= w->color.b;
                                 if (auto* r = piece->gameObject()->GetComponent<engine::SpriteRenderer>()) r->color = c;
                                 if (GameObject* back = piece->BackHair.Get())
                                     if (auto* r = back->GetComponent<engine::SpriteRenderer>()) r->color = c;
                             }
                         })
        .SetLoops(engine::TweenHandle::kForever);
}

SalonToolConfig Tool(const std::string& name, engine::Transform* parent, Vector3 rest, const std::string& sprite) {
    SalonToolConfig c{
        .name = name,
        .parent = parent,
        .rest = rest,
        .sprite = sprite,
        .layer = kLayerItem,
        .appearFrom = kAppearFrom,
    };
    return c;
}

// A bottle of the row: its pouring picture is its own with "_pour"; it tips over the crown and
// pours `drops` drops along it, calling `dropMethod` for each.
SalonTool Bottle(SceneBuilder& b, SalonToolConfig tool, engine::Vector2 area, const char* dropMethod, int drops) {
    tool.area = area;
    const std::string pour = tool.sprite + "_pour";
    return MakeBottle(b, {.tool = std::move(tool),
                          .pourSprite = pour,
                          .dropMethod = dropMethod,
                          .drops = drops,
                          .pourFrom = {1.0f, 3.3f, 0},
                          .pourTo = {-0.2f, 3.35f, 0}});
}

}  // namespace

WashingStage MakeWashingStage(SceneBuilder& b, const WashingStageConfig& config) {
    WashingStage s;
    s.group = b.Object("GrGoidau");
    engine::Transform* g = s.group->transform();

    s.hairWet = b.Object("HairWet", g, kHairCentre);
    b.Picture(s.hairWet, "", kLayerDefault, 0);
    auto* wetArea = s.hairWet->AddComponent<engine::BoxCollider2D>();
    wetArea->isTrigger = true;
    wetArea->size = kHairArea;
    MirrorWetTint(s.hairWet, config.pieces);

    s.head = b.Object("HeadTarget", g, {0, 1.3f, 0});
    auto* headArea = s.head->AddComponent<engine::CircleCollider2D>();
    headArea->isTrigger = true;
    headArea->radius = 1.1f;

    // Later tools wait asleep where they will appear; each goes as its tool comes.
    GameObject* sleepShampoo = MakeSleepingTool(b, "SleepDaugoi", g, kShampooRest, "tools/shampoo", kLayerItem, 10);
    GameObject* sleepShower2 = MakeSleepingTool(b, "SleepVoisen2", g, kShower2Rest, "tools/shower_2", kLayerItem, 10);
    GameObject* sleepConditioner =
        MakeSleepingTool(b, "SleepDauxa", g, kConditionerRest, "tools/conditioner", kLayerItem, 10);

    // Dirt is there from the start: this customer has not been washed yet.
    s.dirt = MakeFadingGroup(b, {
        .name = "Dirt",
        .parent = g,
        .at = kHairCentre,
        .childName = "Dirt",
        .pictures = {{"fx/dirt_1", {-0.9f, 1.05f, 0}}, {"fx/dirt_2", {0.5f, 1.25f, 0}}, {"fx/dirt_3", {1.25f, 0.3f, 0}},
                     {"fx/dirt_1", {-1.35f, -0.4f, 0}, 0.8f}, {"fx/dirt_3", {1.4f, -1.0f, 0}, 0.9f}},
        .alpha = 1,
    });
    s.dirt->gameObject()->AddComponent<BoxHelper>()->box = sleepShower2;

    s.foam = MakeFadingGroup(b, {
        .name = "Foam",
        .parent = g,
        .at = kHairCentre,
        .childName = Voisen2::kFoamName,
        .pictures = {{"fx/foam_1", {-0.7f, 1.2f, 0}}, {"fx/foam_1", {0.7f, 1.25f, 0}},  {"fx/foam_2", {0, 1.45f, 0}},
                     {"fx/foam_2", {-1.3f, 0.4f, 0}}, {"fx/foam_2", {1.3f, 0.45f, 0}}, {"fx/foam_3", {-1.45f, -0.5f, 0}},
                     {"fx/foam_3", {1.45f, -0.45f, 0}}, {"fx/foam_3", {0.05f, 0.9f, 0}}},
        .colliderRadius = 0.4f,
        .order = 9,
    });

    // Both shower heads: a tall area round the spray, eyes shut under the water, the shower's loop.
    auto shower = [&](const char* name, engine::Vector3 rest, const char* sprite, const char* water) {
        SalonToolConfig c = Tool(name, g, rest, sprite);
        c.area = {1.5f, 2.2f};
        c.areaOffset = {0, -0.1f};
        c.closesEyes = true;
        c.eyes = config.eyes;
        c.dragSound = Clip(b, sounds::kShower);
        c.effect = water;
        return MakeSalonTool(b, c);
    };

    // 1. The first shower wets the hair.
    s.voisen = shower("Voisen", kShower1Rest, "tools/shower_1", "fx/shower_water_1");
    s.voisen.object->AddComponent<BoxHelper>()->box = sleepShampoo;

    // 2. The shampoo pours its drops on the crown.
    s.daugoi = Bottle(b, Tool("Daugoi", g, kShampooRest, "tools/shampoo"), {1.3f, 1.9f}, "ShowBotdaugoi",
                      config.shampooDrops);
    GameObject* shampooDrops = b.Object("Giotdaugoi", g);
    s.shampooDrops = Drops(b, shampooDrops->transform(), "fx/shampoo_drop", config.shampooDrops, 2.35f);

    // 3. Rubbing the hair lathers the shampoo and lifts the dirt.
    GameObject* latherArea = RubArea(b, g, "ShowBubble");
    s.lather = latherArea->AddComponent<ShowBubble>();
    s.lather->BubbleManagerShow = s.foam;
    s.lather->BubbleManagerClean = s.dirt;
    s.lather->Help = RubHand(b, g, "HelpShowBubble");
    s.lather->SetEnabled(false);

    // 4. The second shower rinses the foam away.
    s.voisen2 = shower("Voisen2", kShower2Rest, "tools/shower_2", "fx/shower_water_2");
    s.voisen2.object->AddComponent<BoxHelper>()->box = sleepConditioner;

    // 5. The conditioner pours, is rubbed in until its lather is full, then rubbed off.
    const int conditionerDrops = std::max(2, config.conditionerDrops);
    s.dauxa = Bottle(b, Tool("Dauxa", g, kConditionerRest, "tools/conditioner"), {1.3f, 2.0f}, "ShowBotdauxa",
                     conditionerDrops);

    s.conditionerLather = MakeFadingGroup(b, {
        .name = "Botdauxa",
        .parent = g,
        .at = kHairCentre,
        .childName = "Lather",
        .pictures = {{"fx/lather_1", {-0.75f, 1.15f, 0}}, {"fx/lather_1", {0.75f, 1.2f, 0}},
                     {"fx/lather_2", {0, 1.5f, 0}},       {"fx/lather_2", {-1.35f, 0.1f, 0}},
                     {"fx/lather_2", {1.35f, 0.15f, 0}}},
        .order = 9,
    });

    GameObject* conditionerDropGroup = b.Object("Giotdauxa", g, {0, 0, kRubZ});
    s.conditionerDrops = Drops(b, conditionerDropGroup->transform(), "fx/conditioner_drop", conditionerDrops, 2.3f);
    auto* dropFade = conditionerDropGroup->AddComponent<BubbleManager>();
    // The second drop is the rubbing area: its box covers the hair, wherever the drop itself is.
    GameObject* rubDrop = s.conditionerDrops[1];
    auto* rubBox = rubDrop->AddComponent<engine::BoxCollider2D>();
    rubBox->isTrigger = true;
    rubBox->size = kHairArea;
    const Vector3 dropAt = rubDrop->transform()->localPosition();
    rubBox->offset = {kHairCentre.x - dropAt.x, kHairCentre.y - dropAt.y};
    s.conditioner = rubDrop->AddComponent<CleanDauxa>();
    s.conditioner->BubbleManagerShow = s.conditionerLather;
    s.conditioner->BubbleManagerClean = dropFade;
    s.conditioner->Help = RubHand(b, g, "HelpCleanDauxa");
    s.conditioner->Char = config.customer;
    s.conditioner->Control = config.control;
    s.conditioner->SetEnabled(false);
    GameObject* done = b.Object("EffDoneWash", g, {0, 2.0f, 0});
    b.Picture(done, "fx/done_burst", kLayerParticle, 0);
    done->SetActive(false);
    s.conditioner->EffDone = done;

    // The chain, as each step names the next.
    auto* voisen = s.voisen.object->AddComponent<Voisen>();
    voisen->HairColorNew = config.wetTint;
    voisen->Target = wetArea;
    voisen->mydrap = s.voisen.drap;
    voisen->NextItem = s.daugoi.object;
    voisen->audioshow = Clip(b, sounds::kRinse);
    voisen->Help = s.voisen.hint;

    auto* daugoi = s.daugoi.object->AddComponent<Daugoi>();
    daugoi->audioshow = Clip(b, sounds::kPour);
    daugoi->audiotaobot = Clip(b, sounds::kDrop);
    daugoi->TargetHead = headArea;
    daugoi->ShowBubbleActive = s.lather;
    for (GameObject* d : s.shampooDrops) daugoi->Giotdaugoi.push_back(d);
    s.lather->NextItem = s.voisen2.object;

    auto* voisen2 = s.voisen2.object->AddComponent<Voisen2>();
    voisen2->mydrap = s.voisen2.drap;
    voisen2->audioshow = Clip(b, sounds::kRinse);
    voisen2->NextItem = s.dauxa.object;
    voisen2->Help = s.voisen2.hint;

    auto* dauxa = s.dauxa.object->AddComponent<Dauxa>();
    dauxa->audioshow = Clip(b, sounds::kPour);
    dauxa->audiotaobot = Clip(b, sounds::kDrop);
    dauxa->TargetHead = headArea;
    for (GameObject* d : s.conditionerDrops) dauxa->Giotdauxa.push_back(d);

    for (SalonTool* later : {&s.daugoi, &s.voisen2, &s.dauxa}) later->object->SetActive(false);
    return s;
}

}  // namespace salon::content
