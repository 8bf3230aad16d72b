#include "content/scenes/SalonScene.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "content/art/HairLayout.hpp"
#include "content/scenes/HairPalette.hpp"
#include "content/scenes/SceneNames.hpp"
#include "content/sounds/SnipSound.hpp"
#include "game/dressup/CreatClone.hpp"
#include "game/dressup/SortingLayer.hpp"
#include "game/hair/BoxCheckHairSelect.hpp"
#include "game/hair/DragKeo.hpp"
#include "game/hair/GetSpriteFromResource.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {
namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;

constexpr const char* kPieceNames[6] = {"L1", "L2", "L3", "R1", "R2", "R3"};
constexpr const char* kPieceTags[6] = {"BoxL1_R1", "BoxL2", "BoxL3", "BoxL1_R1", "BoxR2", "BoxR3"};
// Back to front within the customer's layer.
enum Order { kChair = 0, kBackHair = 1, kBody = 2, kHead = 3, kFace = 4, kOuter = 5, kSide = 6, kTop = 7 };
constexpr int kPieceOrder[6] = {kTop, kSide, kOuter, kTop, kSide, kOuter};

struct Builder {
    World& world;
    engine::Resources* resources;

    GameObject* Object(const std::string& name, engine::Transform* parent = nullptr, Vector3 local = {}) {
        GameObject* go = world.CreateGameObject(name, parent);
        go->transform()->SetLocalPosition(local);
        return go;
    }

    engine::SpriteRenderer* Picture(GameObject* go, const std::string& path, const char* layer, int order) {
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        // An empty path: the behaviour on the object picks the picture.
        r->sprite = resources && !path.empty() ? resources->LoadSprite(path) : nullptr;
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
};

Vector3 HeadCentre() { return {art::kHeadCentre.x, art::kHeadCentre.y, 0}; }

// The drawn hair of an outer lock covers most of the side lock in front of it; where two boxes
// overlap, the one switched on last wins. So the outer lock's box stops at the side lock's middle,
// and the side lock keeps a finger-wide strip of its own.
art::Box SelectionArea(int slot, int length) {
    art::Box area = art::kSelectBox[slot - 1][length - 1];
    if (slot == 3 || slot == 6) {
        const art::Box& side = art::kSelectBox[slot - 2][length - 1];
        float left = area.Left(), right = area.Right();
        if (slot == 3) right = std::min(right, side.cx);
        else left = std::max(left, side.cx);
        area.cx = (left + right) * 0.5f;
        area.w = right - left;
    }
    return area;
}

// The selection boxes of a piece: child 0 holds them for lengths 4, 3, 2, 1 in that order.
void AddLengthBoxes(Builder& b, GameObject* piece, int slot, const char* tag) {
    GameObject* boxes = b.Object("Boxes", piece->transform());
    static constexpr const char* kBoxNames[4] = {"Box_D", "Box_V", "Box_N", "Box_SN"};
    for (int i = 0; i < 4; ++i) {
        int length = 4 - i;
        const art::Box area = SelectionArea(slot, length);
        GameObject* box = b.Object(kBoxNames[i], boxes->transform());
        box->tag = tag;
        auto* collider = box->AddComponent<engine::BoxCollider2D>();
        collider->isTrigger = true;
        collider->offset = {area.cx, area.cy};
        collider->size = {area.w, area.h};
        box->SetActive(false);  // the piece switches on the box of its length
    }
}

}  // namespace

const char* ToneName(SkinTone tone) {
    switch (tone) {
        case SkinTone::Golden: return "golden";
        case SkinTone::Deep: return "deep";
        default: return "light";
    }
}

void BuildSalonScene(World& world, const CustomerLook& look) {
    Builder b{world, world.Get<engine::Resources>()};

    GameObject* cameraObject = b.Object("Main Camera", nullptr, {0, 0, -10});
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>();

    GameObject* backdrop = b.Object("Backdrop", nullptr, {art::kBackdropCentre.x, art::kBackdropCentre.y, 0});
    b.Picture(backdrop, "salon/backdrop", kLayerBackground, 0);

    // The customer: every layer shares the head centre as its pivot.
    const std::string tone = ToneName(look.skin);
    GameObject* customer = b.Object("Customer", nullptr, HeadCentre());
    b.Picture(b.Object("Chair", customer->transform()), "customer/chair", kLayerDefault, kChair);
    b.Picture(b.Object("Body", customer->transform()), "customer/body_" + tone, kLayerDefault, kBody);
    b.Picture(b.Object("Head", customer->transform()), "customer/head_" + tone, kLayerDefault, kHead);
    b.Picture(b.Object("Face", customer->transform()), "customer/face", kLayerDefault, kFace);

    // The falling-hair effect and its templates, placed where each lock falls from.
    GameObject* effects = b.Object("KeoCutEffControl");
    auto* cutEffect = effects->AddComponent<KeoCutEffControl>();
    effects->AddComponent<engine::AudioSource>();
    cutEffect->audioCut = MakeSnipSound();
    static constexpr const char* kPrefixes[4] = {"SN", "N", "V", "D"};
    std::array<std::array<GameObject*, 4>, 2> locks{};
    for (int side = 0; side < 2; ++side)
        for (int length = 1; length <= 4; ++length) {
            const char* sideName = side == 0 ? "L" : "R";
            std::string name = std::string("Lock_") + sideName + "_" + kPrefixes[length - 1];
            art::Vec2 start = art::kLockStart[side][length - 1];
            GameObject* lock = b.Object(name, effects->transform(),
                                        HeadCentre() + Vector3{start.x, start.y, 0});
            b.Picture(lock, std::string("fx/lock_") + sideName + "_" + kPrefixes[length - 1], kLayerItem, 5);
            lock->SetActive(false);
            locks[static_cast<size_t>(side)][static_cast<size_t>(length - 1)] = lock;
        }
    cutEffect->L_Eff_SN = locks[0][0];
    cutEffect->L_Eff_N = locks[0][1];
    cutEffect->L_Eff_V = locks[0][2];
    cutEffect->L_Eff_D = locks[0][3];
    cutEffect->R_Eff_SN = locks[1][0];
    cutEffect->R_Eff_N = locks[1][1];
    cutEffect->R_Eff_V = locks[1][2];
    cutEffect->R_Eff_D = locks[1][3];

    GameObject* bits = b.Object("HairBits", effects->transform());
    auto* particles = bits->AddComponent<engine::ParticleSystem>();
    particles->sprite = b.resources ? b.resources->LoadSprite("fx/hair_bit") : nullptr;
    particles->emissionRate = 40;
    particles->burstCount = 8;
    particles->startLifetime = 0.7f;
    particles->duration = 1;
    particles->startSpeedMin = 0.3f;
    particles->startSpeedMax = 1.2f;
    particles->gravity = {0, -5};
    auto* sorting = bits->AddComponent<SortingLayer>();
    sorting->IsSortLayer = true;  // empty layer name: the particle layer
    sorting->layer = 1;
    bits->SetActive(false);
    cutEffect->ParticleEffHair = bits;

    // The six hair pieces, on the head.
    GameObject* hair = b.Object("Hair", nullptr, HeadCentre());
    std::array<HairComponent*, 6> pieces{};
    for (int i = 0; i < 6; ++i) {
        int slot = i + 1;
        GameObject* go = b.Object(kPieceNames[i], hair->transform());
        b.Picture(go, {}, kLayerDefault, kPieceOrder[i]);
        auto* piece = go->AddComponent<HairComponent>();
        go->AddComponent<GetSpriteFromResource>();
        AddLengthBoxes(b, go, slot, kPieceTags[i]);
        piece->Color = HairColours();
        piece->ColorSelect = HairHighlights();
        piece->DefaultType = look.style[i];
        piece->DefaultSize = look.length[i];
        piece->DefaultPosition = slot;
        piece->ColorValue = look.colour[i];
        piece->KeoCutEffControl = cutEffect;
        // One piece per selection group makes falling hair; for the top pair, the left one.
        piece->IsCreatCutEff = i != 3;
        piece->IsRightHair = i >= 3;
        go->GetComponent<engine::SpriteRenderer>()->color = piece->NormalTint();
        pieces[static_cast<size_t>(i)] = piece;
    }
    for (int i : {2, 5}) {
        const char* name = i == 2 ? "BackHair_L3" : "BackHair_R3";
        GameObject* back = b.Object(name, customer->transform());
        auto* r = b.Picture(back, i == 2 ? "customer/backhair_L3" : "customer/backhair_R3", kLayerDefault, kBackHair);
        r->color = pieces[static_cast<size_t>(i)]->NormalTint();
        pieces[static_cast<size_t>(i)]->BackHair = back;
    }

    // The tool tray and its scissors icon.
    GameObject* canvas = b.Object("Canvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 0;
    GameObject* tray = b.Object("Tray", canvas->transform(), {art::kTray.cx, art::kTray.cy, 0});
    b.Picture(tray, "ui/tray", kLayerUI, 0);
    auto* trayRect = tray->AddComponent<engine::UIRect>();
    trayRect->size = {art::kTray.w, art::kTray.h};
    tray->AddComponent<engine::Graphic>();
    GameObject* content = b.Object("Content", tray->transform());
    auto* contentRect = content->AddComponent<engine::UIRect>();
    contentRect->size = {art::kTray.w, art::kTray.h};
    auto* scroll = tray->AddComponent<engine::ScrollRect>();
    scroll->content = content->transform();

    GameObject* icon = b.Object("IconKeo", content->transform(),
                                {art::kTrayIconCentre.x - art::kTray.cx, art::kTrayIconCentre.y - art::kTray.cy, 0});
    b.Picture(icon, "ui/icon_scissors", kLayerUI, 1);
    icon->AddComponent<engine::UIRect>()->size = {art::kTrayIconSize, art::kTrayIconSize};
    icon->AddComponent<engine::Graphic>();
    auto* clone = icon->AddComponent<CreatClone>();

    // The scissors, waiting in the tray until an upward flick brings them out.
    GameObject* scissors = b.Object("Keo", nullptr, {0, 0, -1});
    b.Picture(scissors, "tools/scissors", kLayerItem, 10);
    auto* probeArea = scissors->AddComponent<engine::BoxCollider2D>();
    probeArea->isTrigger = true;
    // The cutting point, not the whole blade: a finger-sized probe would touch two locks at once.
    probeArea->size = {art::kScissorsCutRadius, art::kScissorsCutRadius};
    auto* probe = scissors->AddComponent<BoxCheckHairSelect>();
    probe->HairL1 = pieces[0];
    probe->HairL2 = pieces[1];
    probe->HairL3 = pieces[2];
    probe->HairR1 = pieces[3];
    probe->HairR2 = pieces[4];
    probe->HairR3 = pieces[5];
    auto* keo = scissors->AddComponent<DragKeo>();
    // The top pair first and last, as every tool's list has it.
    keo->HairComponents = {pieces[0], pieces[1], pieces[2], pieces[4], pieces[5], pieces[3]};
    keo->KeoIcon = icon;
    keo->Canvas = canvas;
    scissors->SetActive(false);

    clone->Clone = scissors;
    clone->Canvas = canvas;
    cutEffect->Icon = icon;
    cutEffect->Canvas = canvas;
}

}  // namespace salon::content
