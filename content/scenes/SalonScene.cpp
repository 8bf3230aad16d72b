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
#include "content/prefabs/Hints.hpp"
#include "content/prefabs/MirrorSteam.hpp"
#include "content/prefabs/PauseDialog.hpp"
#include "content/prefabs/Pet.hpp"
#include "content/prefabs/TalkPopup.hpp"
#include "content/prefabs/TargetCard.hpp"
#include "content/prefabs/Wardrobe.hpp"
#include "content/prefabs/SettingsGroup.hpp"
#include "game/flow/btback.hpp"
#include "game/shell/TapButton.hpp"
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
#include "game/level/ControlLamtoc.hpp"
#include "game/pickers/CreatColorClone.hpp"
#include "game/pickers/HiddenUnderPanels.hpp"
#include "game/pickers/IconVuongmien.hpp"
#include "game/shell/SoundNames.hpp"
#include "game/sound/SetSoundBG.hpp"
#include "game/sound/SoundEffect.hpp"
#include "game/styling/Maysaytoc.hpp"
#include "game/talk/WakeOnMess.hpp"
#include "game/tools/DrapItem.hpp"
#include "platform/core/Log.hpp"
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
// The music object's salon track.
constexpr int kSalonTrack = 0;

engine::Vector3 InHeadSpace(art::Vec2 p) { return HeadCentre() + engine::Vector3{p.x, p.y, 0}; }

// The falling hair of one piece: its templates wait where that piece is cut.
KeoCutEffControl* MakePieceCutEffect(SceneBuilder& b, int slot, const std::shared_ptr<const engine::AudioClip>& snip) {
    const bool top = slot == 1 || slot == 4;
    const size_t side = slot >= 4 ? 1 : 0;
    CutEffectConfig config;
    config.name = "KeoCutEffControl_" + std::string(kPieceNames[static_cast<size_t>(slot - 1)]);
    config.snip = snip;
    config.hairBitSprite = std::string(sprites::kHairBit);
    config.lockLayer = kLayerItem;
    for (int length = 1; length <= 4; ++length) {
        FallingLockConfig lock;
        lock.at = InHeadSpace(CutSpot(slot, length));
        // A fringe loses only a short tuft, whatever its length.
        lock.sprite = sprites::FallingLock(static_cast<int>(side), top ? 1 : length);
        lock.rim = sprites::FallingLockRim(static_cast<int>(side), top ? 1 : length);
        lock.drop = top ? kFringeDrop : kLockDrop;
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

void BuildSalonScene(engine::World& world, const SalonSceneConfig& scene) {
    SceneBuilder b(world);
    const CustomerLook& look = scene.look;

    engine::GameObject* camera = MakeCameraAndWall(b);
    MakePauseDialog(b, camera);
    // A bird keeps the customer company on top of the mirror.
    PetConfig pet;
    pet.at = {1.55f, 4.36f, 0};
    pet.layer = kLayerBackground;
    pet.facesLeft = true;
    MakePet(b, pet);

    CustomerConfig customerConfig;
    customerConfig.tone = ToneName(look.skin);
    customerConfig.at = HeadCentre();
    customerConfig.layer = kLayerDefault;
    customerConfig.chairOrder = kChair;
    customerConfig.bodyOrder = kBody;
    customerConfig.headOrder = kHead;
    customerConfig.faceOrder = kFace;
    customerConfig.wholeFace = false;
    customerConfig.variant = look.variant;
    engine::GameObject* customer = MakeCustomer(b, customerConfig);
    CustomerFaceConfig faceConfig;
    faceConfig.tone = customerConfig.tone;
    faceConfig.layer = kLayerDefault;
    faceConfig.order = kFace;
    faceConfig.variant = look.variant;
    const CustomerFace face = MakeCustomerFace(b, customer, faceConfig);

    engine::GameObject* hair = b.Object("Hair", nullptr, HeadCentre());
    std::array<int, 6> styles{};
    std::copy(std::begin(look.style), std::end(look.style), styles.begin());
    // A hair's width more than half the probe: a probe on a front piece never reaches the one behind.
    const PieceOutlines outlines = VisibleOutlines(b.resources, styles, art::kScissorsCutRadius * 0.5f + 0.01f);
    std::array<HairComponent*, 6> pieces{};
    std::vector<KeoCutEffControl*> effects;
    const auto snip = LoadSnipSound(b.resources);
    for (size_t i = 0; i < 6; ++i) {
        const int slot = static_cast<int>(i) + 1;
        HairPieceConfig config;
        config.name = std::string(kPieceNames[i]);
        config.slot = slot;
        config.tag = std::string(kPieceTags[i]);
        config.parent = hair->transform();
        config.style = look.style[i];
        config.length = look.length[i];
        config.colour = look.colour[i];
        config.colours = HairColours();
        config.highlights = HairHighlights();
        for (int length = 1; length <= 4; ++length)
            config.areas[static_cast<size_t>(length - 1)] = outlines[i][static_cast<size_t>(length - 1)];
        config.layer = kLayerDefault;
        config.order = kPieceOrder[i];
        // One piece per selection group makes falling hair; for the top pair, the left one.
        config.makesFallingHair = i != 3;
        config.rightHand = i >= 3;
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

    StylingMenuConfig menuConfig;
    menuConfig.pieces = pieces;
    menuConfig.uiLayer = kLayerUI;
    menuConfig.toolLayer = kLayerItem;
    menuConfig.effectLayer = kLayerParticle;
    menuConfig.freeMode = scene.freeMode;
    const StylingMenu menu = MakeStylingMenu(b, menuConfig);
    const ToolTray& tray = menu.tray;
    // The look the level asks for, in the top-right corner; free mode has none.
    if (scene.target && !scene.freeMode) {
        TargetCardConfig card;
        card.look = *scene.target;
        card.tone = ToneName(look.skin);
        card.canvas = tray.canvas;
        card.colours = HairColours();
        MakeTargetCard(b, card);
    }
    // An open panel covers the icons the hand points at: it waits out of sight meanwhile.
    auto* underPanels = tray.canvas->AddComponent<HiddenUnderPanels>();
    for (engine::Behaviour* icon : menu.panelIcons) underPanels->panels.emplace_back(icon);
    SoundEffect* soundEffect = MakeEffectPlayer(b);
    auto* music = b.Object("SetSoundBG")->AddComponent<SetSoundBG>();
    music->SetSound = true;
    music->index = kSalonTrack;
    auto* control = b.Object("ControlLamtoc")->AddComponent<ControlLamtoc>();

    WashingStageConfig washing;
    washing.pieces = pieces;
    washing.eyes = face.eyeAnimator;
    washing.customer = face.character;
    washing.control = control;
    const WashingStage wash = MakeWashingStage(b, washing);
    // The story first, without words: the helper's bubble shows the messy hair, then the shower,
    // and the first shower comes up only once the bubble has gone. A held washing tool shows an
    // arrow to where it works. Free mode, washed already, gets a welcome from mum a moment in.
    {
        wash.voisen.animator->SetEnabled(false);
        auto* wake = b.Object("StoryDone", wash.group->transform())->AddComponent<WakeOnMess>();
        wake->behaviours.emplace_back(wash.voisen.animator);
        MollyTalkConfig story;
        story.parent = wash.group->transform();
        story.at = {-2.3f, -4.1f, 0};
        story.bubble.pictures = {talk::kMessyHair, talk::kShower};
        story.voice = sounds::kVoiceOoh;
        story.growSound = sounds::kDrop;
        story.shrinkSound = sounds::kClick;
        story.receiver = wake->gameObject();
        story.message = "Wake";
        MakeMollyTalk(b, story);
        for (const SalonTool* tool : {&wash.voisen, &wash.daugoi, &wash.voisen2, &wash.dauxa}) {
            HintArrowConfig arrow;
            arrow.name = "Arrow" + tool->object->name;
            arrow.parent = wash.group->transform();
            arrow.at = {0, 3.1f, 0};
            arrow.scale = 0.8f;
            AddArrowHint(b, tool->object, arrow);
        }
        if (scene.freeMode) {
            ChatPopupConfig welcome;
            welcome.at = {-2.3f, 2.9f, 0};  // up by the shelf, clear of her face
            welcome.bubble.pictures = {talk::kHeart};
            welcome.voice = sounds::kVoiceYay;
            welcome.growSound = sounds::kDrop;
            welcome.shrinkSound = sounds::kClick;
            welcome.receiver = face.character ? face.character->gameObject() : nullptr;
            welcome.message = "Smile";
            welcome.active = false;
            b.Object("Welcome")->AddComponent<DelayActive>()->activeObj = MakeChatPopup(b, welcome)->gameObject();
        }
    }

    StylingStageConfig styling;
    styling.pieces = pieces;
    styling.sounds = soundEffect;
    if (const auto tint = HairColour(look.colour[0])) styling.tangleTint = *tint;
    styling.next = tray.canvas;
    styling.frizzOrder = kFrizz;
    const StylingStage style = MakeStylingStage(b, styling);
    // What she wears: the crown over the hair, a dress over her top, in free mode her skin; the
    // menu's entries put them on.
    WardrobeConfig wear;
    wear.customer = customer;
    wear.tone = customerConfig.tone;
    wear.layer = kLayerDefault;
    wear.crownOrder = kTop + 1;
    wear.bodyOrder = kBody;
    wear.freeMode = scene.freeMode;
    wear.sounds = soundEffect;
    wear.effects = style.effects;
    wear.mood = face.character;
    const Wardrobe wardrobe = MakeWardrobe(b, wear);
    WireWardrobe(b, menu, wardrobe);
    // The tray and the scissors come after the combing.
    tray.canvas->transform()->SetParent(style.group->transform());
    tray.canvas->SetActive(false);
    control->GrGoidau = wash.group;
    control->GrLamtoc = style.group;
    // The shower steams the mirror up; the dryer's warm air, a little ahead of its nozzle, clears it.
    MirrorSteamConfig steam;
    steam.shower = wash.voisen.drap;
    steam.dryer = style.dryer.drap;
    steam.drying = style.dryer.object->GetComponent<Maysaytoc>();
    steam.warmAir = (style.dryer.effect ? style.dryer.effect : style.dryer.object)->transform();
    steam.clearAt = {-0.9f, 0, 0};
    MakeMirrorSteam(b, steam);

    HandToolConfig scissors;
    scissors.sprite = std::string(sprites::kScissors);
    scissors.layer = kLayerItem;
    scissors.probeSize = art::kScissorsCutRadius;
    scissors.pieces = pieces;
    engine::GameObject* scissorsTool = MakeScissors(b, scissors, tray);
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

    SettingsGroupConfig settingsConfig;
    settingsConfig.at = kSettingsAt;
    settingsConfig.layer = kLayerUI;
    settingsConfig.dropFrom = 1.6f;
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
    auto* backTap = back->AddComponent<TapButton>();
    backTap->receiver = back;
    backTap->message = "BackToSelect";
    // Every draggable tool of the level, waiting or not, hides the settings while it is held.
    for (const auto& object : world.objects())
        if (!object->destroying())
            for (DrapItem* drap : object->GetComponents<DrapItem>()) drap->GrButtonSetting = settings.group;

    FinishStageConfig finish;
    finish.tray = tray.canvas;
    finish.settings = settings.group;
    finish.camera = camera->GetComponent<engine::Camera>();
    finish.control = control;
    finish.customer = face.characterAnimator;
    finish.eyes = face.eyeAnimator;
    finish.pieces = pieces;
    finish.crown = wardrobe.crownRenderer;
    finish.target = scene.target;
    finish.tone = ToneName(look.skin);
    finish.nextLevel = scene.nextLevel;
    finish.freeMode = scene.freeMode;
    next->done = MakeFinishStage(b, finish).done;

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
