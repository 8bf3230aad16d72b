#include "content/scenes/SalonScene.hpp"

#include <algorithm>
#include <array>
#include <iterator>

#include "content/levels/LevelFile.hpp"
#include "content/prefabs/CameraAndWall.hpp"
#include "content/prefabs/ChangeReward.hpp"
#include "content/prefabs/CustomerFace.hpp"
#include "content/prefabs/EffectPlayer.hpp"
#include "content/prefabs/CutEffect.hpp"
#include "content/prefabs/Customer.hpp"
#include "content/prefabs/HairPiece.hpp"
#include "content/prefabs/HandTool.hpp"
#include "content/prefabs/HintHand.hpp"
#include "content/prefabs/HoldRing.hpp"
#include "content/prefabs/Hints.hpp"
#include "content/prefabs/MirrorSteam.hpp"
#include "content/prefabs/PauseDialog.hpp"
#include "content/prefabs/Pet.hpp"
#include "content/prefabs/SettingsGroup.hpp"
#include "content/prefabs/TalkPopup.hpp"
#include "content/prefabs/TargetCard.hpp"
#include "content/prefabs/Wardrobe.hpp"
#include "game/flow/btback.hpp"
#include "game/flow/PrepareScene.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "content/scenes/FinishStage.hpp"
#include "content/scenes/HairAreas.hpp"
#include "content/scenes/HairPalette.hpp"
#include "content/scenes/SceneNames.hpp"
#include "content/scenes/StylingMenu.hpp"
#include "content/scenes/StylingStage.hpp"
#include "content/scenes/WashingStage.hpp"
#include "content/sounds/SnipSound.hpp"
#include "game/character/CharControl.hpp"
#include "game/character/Mouth.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "game/hints/DelayActive.hpp"
#include "game/hints/ShowNextStep.hpp"
#include "game/pickers/CreatColorClone.hpp"
#include "game/pickers/HiddenUnderPanels.hpp"
#include "game/pickers/IconVuongmien.hpp"
#include "game/run/ControlLamtoc.hpp"
#include "game/sound/SetSoundBG.hpp"
#include "game/sound/SoundEffect.hpp"
#include "game/sound/SoundNames.hpp"
#include "game/styling/Maysaytoc.hpp"
#include "game/talk/WakeOnMess.hpp"
#include "game/tools/DrapItem.hpp"
#include "game/ui/TapButton.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/PreparationQueue.hpp"
#include "platform/render/Camera.hpp"

namespace salon::content {
namespace {

// Back to front within the customer's layer.
// The face takes four orders (brows, eyes and mouth, pupils, lids); the frizz sits just over its lock.
enum Order { kChair = 0, kBackHair = 1, kBody = 2, kHead = 3, kFace = 4, kOuter = 8, kFrizz = 9, kSide = 10, kTop = 11 };
constexpr int kPieceOrder[6] = {kTop, kSide, kOuter, kTop, kSide, kOuter};
// How far a cut-off lock falls while it slides away.
constexpr float kLockDrop = 1.2f;
constexpr float kFringeDrop = 0.8f;
// The top-left corner, clear of the face, the bird on the mirror and the target card's corner.
constexpr engine::Vector3 kSettingsAt{-2.8f, 5.2f, 0};
// Seconds into a level before the level list is readied for the way back.
constexpr float kListPreparedAfter = 3;
// The music object's salon track.
constexpr int kSalonTrack = 0;

// A hair's width more than half the probe: a probe on a front piece never reaches the one behind.
constexpr float kAreaMargin = art::kScissorsCutRadius * 0.5f + 0.01f;

std::array<int, 6> StylesOf(const CustomerLook& look) {
    std::array<int, 6> styles{};
    std::copy(std::begin(look.style), std::end(look.style), styles.begin());
    return styles;
}

engine::Vector3 InHeadSpace(art::Vec2 p) { return HeadCentre() + engine::Vector3{p.x, p.y, 0}; }

// The falling hair of one piece: its templates wait where that piece is cut.
KeoCutEffControl* MakePieceCutEffect(SceneBuilder& b, int slot, const std::shared_ptr<const engine::AudioClip>& snip) {
    const bool top = slot == 1 || slot == 4;
    const size_t side = slot >= 4 ? 1 : 0;
    CutEffectConfig config{
        .name = "KeoCutEffControl_" + std::string(kPieceNames[static_cast<size_t>(slot - 1)]),
        .snip = snip,
        .hairBitSprite = std::string(sprites::kHairBit),
        .lockLayer = kLayerItem,
    };
    for (int length = 1; length <= 4; ++length) {
        FallingLockConfig lock{
            .at = InHeadSpace(CutSpot(slot, length)),
            // A fringe loses only a short tuft, whatever its length.
            .sprite = sprites::FallingLock(static_cast<int>(side), top ? 1 : length),
            .drop = top ? kFringeDrop : kLockDrop,
            .rim = sprites::FallingLockRim(static_cast<int>(side), top ? 1 : length),
        };
        config.locks[side][static_cast<size_t>(length - 1)] = lock;
    }
    return MakeCutEffect(b, config);
}

}  // namespace

const char* ToneName(SkinTone tone) {
    switch (tone) {
        case SkinTone::Golden: return "golden";
        case SkinTone::Deep: return "deep";
        default: return "light";
    }
}

void PrepareSalonScene(engine::World& world, const SalonSceneConfig& config, engine::PreparationQueue& queue) {
    engine::Resources* resources = world.Get<engine::Resources>();
    // Hair pieces, hers and the target card's, pick their pictures only when they wake, which a
    // listing does not do.
    auto pieces = [&](const int (&style)[6], const int (&length)[6]) {
        for (int slot = 1; slot <= 6; ++slot) {
            std::string path = HairSpritePath(style[slot - 1], slot, length[slot - 1]);
            if (resources) queue.Add([&queue, resources, path] { queue.Keep(resources->LoadSprite(path)); });
        }
    };
    pieces(config.look.style, config.look.length);
    if (config.target) pieces(config.target->style, config.target->length);
    QueueOutlineShaping(queue, resources, StylesOf(config.look), kAreaMargin);
}

void BuildSalonScene(engine::World& world, const SalonSceneConfig& scene) {
    SceneBuilder b(world);
    const CustomerLook& look = scene.look;

    engine::GameObject* camera = MakeCameraAndWall(b);
    MakePauseDialog(b, camera);
    // A bird keeps the customer company on top of the mirror.
    MakePet(b, {
        .at = {1.55f, 4.36f, 0},
        .layer = kLayerBackground,
        .facesLeft = true,
    });

    CustomerConfig customerConfig{
        .tone = ToneName(look.skin),
        .at = HeadCentre(),
        .layer = kLayerDefault,
        .chairOrder = kChair,
        .bodyOrder = kBody,
        .headOrder = kHead,
        .faceOrder = kFace,
        .wholeFace = false,
        .variant = look.variant,
    };
    engine::GameObject* customer = MakeCustomer(b, customerConfig);
    const CustomerFace face = MakeCustomerFace(b, customer, {
        .tone = customerConfig.tone,
        .layer = kLayerDefault,
        .order = kFace,
        .variant = look.variant,
    });

    engine::GameObject* hair = b.Object("Hair", nullptr, HeadCentre());
    const PieceOutlines outlines = VisibleOutlines(b.resources, StylesOf(look), kAreaMargin);
    std::array<HairComponent*, 6> pieces{};
    std::vector<KeoCutEffControl*> effects;
    const auto snip = LoadSnipSound(b.resources);
    for (size_t i = 0; i < 6; ++i) {
        const int slot = static_cast<int>(i) + 1;
        HairPieceConfig config{
            .name = std::string(kPieceNames[i]),
            .slot = slot,
            .tag = std::string(kPieceTags[i]),
            .parent = hair->transform(),
            .style = look.style[i],
            .length = look.length[i],
            .colour = look.colour[i],
            .colours = HairColours(),
            .highlights = HairHighlights(),
            .areas = outlines[i],
            .layer = kLayerDefault,
            .order = kPieceOrder[i],
            // One piece per selection group makes falling hair; for the top pair, the left one.
            .makesFallingHair = i != 3,
            .rightHand = i >= 3,
        };
        if (config.makesFallingHair) {
            config.cutEffect = MakePieceCutEffect(b, slot, snip);
            effects.push_back(config.cutEffect);
        }
        pieces[i] = MakeHairPiece(b, config);
    }
    for (size_t i : {size_t{2}, size_t{5}})
        AddBackHair(b, pieces[i], customer->transform(), sprites::BackHair(kPieceNames[i]), kLayerDefault, kBackHair);
    // Every change of her hair is answered at once: a sparkle on the lock and a happy sound.
    ChangeRewardConfig rewardConfig;
    rewardConfig.pieces = pieces;
    MakeChangeReward(b, rewardConfig);

    const StylingMenu menu = MakeStylingMenu(b, {
        .pieces = pieces,
        .uiLayer = kLayerUI,
        .toolLayer = kLayerItem,
        .effectLayer = kLayerParticle,
        .freeMode = scene.freeMode,
    });
    const ToolTray& tray = menu.tray;
    // The look the level asks for, in the top-right corner; free mode has none.
    if (scene.target && !scene.freeMode) {
        MakeTargetCard(b, {
            .look = *scene.target,
            .tone = ToneName(look.skin),
            .canvas = tray.canvas,
            .colours = HairColours(),
        });
    }
    // An open panel covers the icons the hand points at: it waits out of sight meanwhile.
    auto* underPanels = tray.canvas->AddComponent<HiddenUnderPanels>();
    for (engine::Behaviour* icon : menu.panelIcons) underPanels->panels.emplace_back(icon);
    SoundEffect* soundEffect = MakeEffectPlayer(b);
    // The result's way back opens the level list at once, not through the loading screen: it is
    // readied a little into the level, once the level's own start is over.
    auto* list = b.Object("PrepareList")->AddComponent<PrepareScene>();
    list->scene_ = std::string(kSelectLevelScene);
    list->delaySeconds_ = kListPreparedAfter;
    auto* music = b.Object("SetSoundBG")->AddComponent<SetSoundBG>();
    music->SetSound = true;
    music->index = kSalonTrack;
    auto* control = b.Object("ControlLamtoc")->AddComponent<ControlLamtoc>();

    const WashingStage wash = MakeWashingStage(b, {
        .pieces = pieces,
        .eyes = face.eyeAnimator,
        .customer = face.character,
        .control = control,
    });
    // The story first, without words: the helper's bubble shows the messy hair, then the shower,
    // and the first shower comes up only once the bubble has gone. A held washing tool shows an
    // arrow to where it works. Free mode, washed already, gets a welcome from mum a moment in.
    {
        wash.voisen.animator->SetEnabled(false);
        auto* wake = b.Object("StoryDone", wash.group->transform())->AddComponent<WakeOnMess>();
        wake->behaviours.emplace_back(wash.voisen.animator);
        MakeMollyTalk(b, {
            .parent = wash.group->transform(),
            .at = {-2.3f, -4.1f, 0},
            .bubble = {.pictures = {talk::kMessyHair, talk::kShower}},
            .voice = sounds::kVoiceOoh,
            .growSound = sounds::kDrop,
            .shrinkSound = sounds::kClick,
            .receiver = wake->gameObject(),
            .message = "Wake",
        });
        for (const SalonTool* tool : {&wash.voisen, &wash.daugoi, &wash.voisen2, &wash.dauxa}) {
            AddArrowHint(b, tool->object, {
                .name = "Arrow" + tool->object->name,
                .parent = wash.group->transform(),
                .at = {0, 3.1f, 0},
                .scale = 0.8f,
            });
        }
        if (scene.freeMode) {
            const ChatPopupConfig welcome{
                .at = {-2.3f, 2.9f, 0},  // up by the shelf, clear of her face
                .bubble = {.pictures = {talk::kHeart}},
                .voice = sounds::kVoiceYay,
                .growSound = sounds::kDrop,
                .shrinkSound = sounds::kClick,
                .receiver = face.character ? face.character->gameObject() : nullptr,
                .message = "Smile",
                .active = false,
            };
            b.Object("Welcome")->AddComponent<DelayActive>()->activeObj = MakeChatPopup(b, welcome)->gameObject();
        }
    }

    StylingStageConfig styling{
        .pieces = pieces,
        .sounds = soundEffect,
        .frizzOrder = kFrizz,
        .next = tray.canvas,
    };
    if (const auto tint = HairColour(look.colour[0])) styling.tangleTint = *tint;
    const StylingStage style = MakeStylingStage(b, styling);
    // What she wears: the crown over the hair, a dress over her top, in free mode her skin; the
    // menu's entries put them on.
    const Wardrobe wardrobe = MakeWardrobe(b, {
        .customer = customer,
        .tone = customerConfig.tone,
        .layer = kLayerDefault,
        .crownOrder = kTop + 1,
        .bodyOrder = kBody,
        .freeMode = scene.freeMode,
        .sounds = soundEffect,
        .effects = style.effects,
        .mood = face.character,
    });
    WireWardrobe(b, menu, wardrobe);
    // The tray and the scissors come after the combing.
    tray.canvas->transform()->SetParent(style.group->transform());
    tray.canvas->SetActive(false);
    control->GrGoidau = wash.group;
    control->GrLamtoc = style.group;
    // The shower steams the mirror up; the dryer's warm air, a little ahead of its nozzle, clears it.
    MakeMirrorSteam(b, {
        .shower = wash.voisen.drap,
        .dryer = style.dryer.drap,
        .drying = style.dryer.object->GetComponent<Maysaytoc>(),
        .warmAir = (style.dryer.effect ? style.dryer.effect : style.dryer.object)->transform(),
        .clearAt = {-0.9f, 0, 0},
    });

    engine::GameObject* scissorsTool = MakeScissors(b, {
        .sprite = std::string(sprites::kScissors),
        .layer = kLayerItem,
        .probeSize = art::kScissorsCutRadius,
        .pieces = pieces,
    }, tray);
    scissorsTool->transform()->SetParent(style.group->transform());
    for (engine::GameObject* tool : {menu.dye, menu.straightener, menu.curlers[0], menu.curlers[1], menu.curlers[2],
                                     menu.curlers[3], menu.spray})
        tool->transform()->SetParent(style.group->transform());
    for (KeoCutEffControl* effect : effects) {
        effect->Icon = tray.scissorsIcon;
        effect->Canvas = tray.canvas;
    }
    // After the combing a hand shows what is still to do: the tool the look needs next, the lock
    // that tool should work on once it is out, the done button when all is right.
    HintHandConfig nextHint;
    nextHint.name = "HelpNext";
    nextHint.parent = style.group->transform();
    nextHint.active = false;
    engine::GameObject* nextHand = MakeHintHand(b, nextHint);
    nextHand->transform()->SetLocalEulerZ(180);  // taps down: the screen's edge is below the tray
    underPanels->covered = nextHand;
    auto* next = b.Object("ShowNextStep", style.group->transform())->AddComponent<ShowNextStep>();
    next->hand = nextHand;
    next->menu = tray.canvas;
    next->tapOffset = {0.15f, 0.35f, 0};
    using Fix = ShowNextStep::Fix;
    next->tools.push_back({tray.scissorsIcon, scissorsTool, Fix::Shorter, 0});
    next->tools.push_back({tray.Icon(kIconSpray), menu.spray, Fix::Longer, 0});
    next->tools.push_back({tray.Icon(kIconStraightener), menu.straightener, Fix::Style, HairComponent::kStraightStyle});
    for (size_t n = 0; n < 4; ++n)
        next->tools.push_back({tray.Icon(kIconCurler[n]), menu.curlers[n], Fix::Style, HairComponent::kCurlStyles[n]});
    next->tools.push_back({tray.Icon(kIconDye), menu.dye, Fix::Colour, 0});
    for (HairComponent* piece : pieces) next->pieces.emplace_back(piece);
    if (scene.target && !scene.freeMode) {
        for (size_t i = 0; i < pieces.size(); ++i)
            next->need.push_back({scene.target->style[i], scene.target->length[i],
                                  HairColour(scene.target->colour[i]).value_or(engine::Color::White())});
        next->crownWorn = wardrobe.crownRenderer;
        if (scene.target->crown != TargetLook::kNoCrown) next->crownNeed = b.Load(CrownPath(scene.target->crown));
        next->crownIcon = tray.Icon(kIconCrown);
    }

    SettingsGroupConfig settingsConfig{
        .at = kSettingsAt,
        .layer = kLayerUI,
        .dropFrom = 1.6f,
    };
    const SettingsGroup settings = MakeSettingsGroup(b, settingsConfig);
    // The way back to the level list before the end, under the gear: it hides with the settings
    // while a tool is held and while the photo is taken.
    engine::GameObject* back = b.Object("BtBack", settings.group->transform(), {0, -kSettingsButtonSize - 0.2f, 0.1f});
    b.Picture(back, "ui/select_arrow", kLayerUI, settingsConfig.order)->flipX = true;
    back->transform()->SetLocalScale({0.75f, 0.75f, 1});
    auto* backArea = back->AddComponent<engine::BoxCollider2D>();
    backArea->isTrigger = true;
    backArea->size = {kSettingsButtonSize / 0.75f, kSettingsButtonSize / 0.75f};
    back->AddComponent<btback>();
    // Leaving throws the look away: a stray tap must not, so the arrow is held while its ring fills.
    HoldRingConfig backHold;
    backHold.message = "BackToSelect";
    backHold.order = settingsConfig.order;
    MakeHoldRing(b, back, backHold);
    // Every draggable tool of the level, waiting or not, hides the settings while it is held.
    for (const auto& object : world.objects())
        if (!object->destroying())
            for (DrapItem* drap : object->GetComponents<DrapItem>()) drap->GrButtonSetting = settings.group;

    next->done = MakeFinishStage(b, {
        .tray = tray.canvas,
        .settings = settings.group,
        .camera = camera->GetComponent<engine::Camera>(),
        .control = control,
        .customer = face.characterAnimator,
        .eyes = face.eyeAnimator,
        .pieces = pieces,
        .crown = wardrobe.crownRenderer,
        .target = scene.target,
        .tone = ToneName(look.skin),
        .nextLevel = scene.nextLevel,
        .freeMode = scene.freeMode,
    }).done;

    // Free mode comes in with clean hair and the tray out.
    if (scene.freeMode) SkipToTheTray(world);
}

bool SkipToTheTray(engine::World& world) {
    const auto controls = world.FindObjectsOfType<ControlLamtoc>();
    engine::GameObject* styling = controls.empty() ? nullptr : controls.front()->GrLamtoc.Get();
    if (!styling) {
        engine::Log::Warning("salon: no stage controller with a styling group; nothing to skip");
        return false;
    }
    controls.front()->DoneGrGoidau();
    engine::Transform* group = styling->transform();
    if (engine::Transform* tools = group->Find("GrDungcu")) world.Destroy(tools->gameObject());
    if (engine::Transform* tray = group->Find("Canvas")) tray->gameObject()->SetActive(true);
    // What the comb leaves: no frizz on the outer locks, every piece in its own colour.
    for (auto* piece : world.FindObjectsOfType<HairComponent>()) {
        if (engine::Transform* frizz = piece->transform()->Find("Frizz")) world.Destroy(frizz->gameObject());
        piece->SetColor_IsNormal();
    }
    // Washed and combed, she is happy again; her mouth starts a frown that the washing turns.
    for (auto* customer : world.FindObjectsOfType<CharControl>()) customer->Stand();
    for (auto* mouth : world.FindObjectsOfType<Mouth>()) {
        mouth->mstate = Mouth::MyState::_Vuive;
        mouth->ChangeState(Mouth::MyState::_Vuive);
    }
    return true;
}

}  // namespace salon::content
