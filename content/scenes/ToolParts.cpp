/*
 * Builds the parts of the haircut: the falling hair, a tray with the scissors icon, and the
 * scissors themselves. BuildScissors joins them, so the other two functions must run first and
 * their results be passed to it. It gives the icon the switched-off scissors as its Clone, and
 * tells both the scissors and the cut effect which icon and canvas they belong to. Until then the
 * icon and the effect are only half wired.
 */
#include "content/scenes/ToolParts.hpp"

#include <string>

#include "content/scenes/SceneNames.hpp"
#include "content/sounds/SnipSound.hpp"
#include "game/dressup/CreatClone.hpp"
#include "game/dressup/SortingLayer.hpp"
#include "game/hair/BoxCheckHairSelect.hpp"
#include "game/hair/DragKeo.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {

using engine::GameObject;

// Makes eight switched-off locks, one for each side and length, and the loose bits of hair. Icon
// and Canvas are still unset on return; BuildScissors fills them in.
KeoCutEffControl* BuildCutEffect(SceneBuilder& b) {
    GameObject* effects = b.Object("KeoCutEffControl");
    auto* cutEffect = effects->AddComponent<KeoCutEffControl>();
    effects->AddComponent<engine::AudioSource>();
    cutEffect->audioCut = MakeSnipSound();

    // Each lock template waits, switched off, where its lock falls from.
    static constexpr const char* kPrefixes[4] = {"SN", "N", "V", "D"};
    // Rows are the sides, left then right, and columns follow kPrefixes. Both orders must stay in
    // step, or a lock lands in the slot of another length.
    engine::Ref<GameObject>* slots[2][4] = {
        {&cutEffect->L_Eff_SN, &cutEffect->L_Eff_N, &cutEffect->L_Eff_V, &cutEffect->L_Eff_D},
        {&cutEffect->R_Eff_SN, &cutEffect->R_Eff_N, &cutEffect->R_Eff_V, &cutEffect->R_Eff_D}};
    for (int side = 0; side < 2; ++side)
        for (int length = 1; length <= 4; ++length) {
            // Side 1 with length 3 gives "R_V": the object Lock_R_V, the picture fx/lock_R_V, the
            // start kLockStart[1][2] and the slot R_Eff_V. Lengths count from 1, hence the - 1 in
            // each lookup.
            const std::string suffix = std::string(side == 0 ? "L_" : "R_") + kPrefixes[length - 1];
            art::Vec2 start = art::kLockStart[side][length - 1];
            GameObject* lock = b.Object("Lock_" + suffix, effects->transform(),
                                        HeadCentre() + engine::Vector3{start.x, start.y, 0});
            b.Picture(lock, "fx/lock_" + suffix, kLayerItem, 5);
            lock->SetActive(false);
            *slots[side][length - 1] = lock;
        }

    GameObject* bits = b.Object("HairBits", effects->transform());
    auto* particles = bits->AddComponent<engine::ParticleSystem>();
    particles->sprite = b.Load("fx/hair_bit");
    particles->emissionRate = 40;
    particles->burstCount = 8;
    particles->startLifetime = 0.7f;
    particles->duration = 1;
    particles->startSpeedMin = 0.3f;
    particles->startSpeedMax = 1.2f;
    // Strong beside the start speeds: even a bit thrown straight up at 1.2 turns after 1.2 / 5 =
    // 0.24 s, well within its 0.7 s life, so the hair is seen to fall.
    particles->gravity = {0, -5};
    auto* sorting = bits->AddComponent<SortingLayer>();
    sorting->IsSortLayer = true;  // empty layer name: the particle layer
    sorting->layer = 1;
    bits->SetActive(false);
    cutEffect->ParticleEffHair = bits;
    return cutEffect;
}

// Fills in the canvas and the scissors icon of the returned tray. The content is as large as the
// tray itself, so the single icon needs no scrolling.
ToolTray BuildToolTray(SceneBuilder& b) {
    ToolTray t;
    t.canvas = b.Object("Canvas");
    t.canvas->AddComponent<engine::Canvas>();
    GameObject* tray = b.Object("Tray", t.canvas->transform(), {art::kTray.cx, art::kTray.cy, 0});
    b.Picture(tray, "ui/tray", kLayerUI, 0);
    tray->AddComponent<engine::UIRect>()->size = {art::kTray.w, art::kTray.h};
    tray->AddComponent<engine::Graphic>();
    GameObject* content = b.Object("Content", tray->transform());
    content->AddComponent<engine::UIRect>()->size = {art::kTray.w, art::kTray.h};
    tray->AddComponent<engine::ScrollRect>()->content = content->transform();

    // Both centres are given in the canvas's space, while the icon is placed relative to the tray,
    // so the tray's centre is subtracted. An icon centred on the tray would get 0, 0.
    t.scissorsIcon = b.Object("IconKeo", content->transform(),
                              {art::kTrayIconCentre.x - art::kTray.cx, art::kTrayIconCentre.y - art::kTray.cy, 0});
    b.Picture(t.scissorsIcon, "ui/icon_scissors", kLayerUI, 1);
    t.scissorsIcon->AddComponent<engine::UIRect>()->size = {art::kTrayIconSize, art::kTrayIconSize};
    t.scissorsIcon->AddComponent<engine::Graphic>();
    // Has nothing to bring out until BuildScissors sets its Clone.
    t.scissorsIcon->AddComponent<CreatClone>();
    return t;
}

// The pieces must come as L1, L2, L3, R1, R2, R3. The tray's icon must carry a CreatClone, as
// BuildToolTray gives it, and cutEffect must not be null: both are used without a check.
void BuildScissors(SceneBuilder& b, const std::array<HairComponent*, 6>& pieces, const ToolTray& tray,
                   KeoCutEffControl* cutEffect) {
    GameObject* scissors = b.Object("Keo");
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
    // R1 moves from index 3 to the end, so the list takes pieces 0, 1, 2, 4, 5, 3. An index into
    // it is therefore not an index into pieces: 3 means R2 here but R1 there.
    auto* keo = scissors->AddComponent<DragKeo>();
    // The top pair first and last, as every tool's list has it.
    keo->HairComponents = {pieces[0], pieces[1], pieces[2], pieces[4], pieces[5], pieces[3]};
    keo->KeoIcon = tray.scissorsIcon;
    keo->Canvas = tray.canvas;
    scissors->SetActive(false);

    auto* clone = tray.scissorsIcon->GetComponent<CreatClone>();
    // The icon holds the scissors built above, still switched off, so they stay out of sight until
    // it is used.
    clone->Clone = scissors;
    clone->Canvas = tray.canvas;
    // Completes what BuildCutEffect left open, with the same icon and canvas as the scissors have.
    cutEffect->Icon = tray.scissorsIcon;
    cutEffect->Canvas = tray.canvas;
}

}  // namespace salon::content
