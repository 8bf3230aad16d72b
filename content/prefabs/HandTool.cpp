/*
 * Builds the tools the child holds: the scissors, and the styling tools that share one skeleton. A
 * styling tool starts as a bare root with a sound source, gets its pictures or other children,
 * then its probe, then the component that runs it, and is wired up last. Wiring hands over the
 * hair list, probe, icon and menu, ties the icon to the tool and switches the tool off. The hair
 * list and the sweep positions are matched by index, so their orders must change together.
 */
#include "content/prefabs/HandTool.hpp"

#include "game/dressup/CreatClone.hpp"
#include "game/dressup/SortingLayer.hpp"
#include "game/hair/BoxCheckHairSelect.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/handtools/BinhMoctocEffControl.hpp"
#include "game/handtools/ClampTool.hpp"
#include "game/handtools/DragBinhmoctoc.hpp"
#include "game/handtools/DragKeo.hpp"
#include "game/tools/StayOutOf.hpp"
#include "game/handtools/Thuocnhuom.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {
namespace {

// The array must be in the order L1, L2, L3, R1, R2, R3, since each index goes to a fixed field.
// The box is a trigger, so it detects hair without pushing against it.
void AddProbe(engine::GameObject* on, const std::array<HairComponent*, 6>& p, engine::Vector2 size) {
    auto* area = on->AddComponent<engine::BoxCollider2D>();
    area->isTrigger = true;
    area->size = size;
    auto* probe = on->AddComponent<BoxCheckHairSelect>();
    probe->HairL1 = p[0];
    probe->HairL2 = p[1];
    probe->HairL3 = p[2];
    probe->HairR1 = p[3];
    probe->HairR2 = p[4];
    probe->HairR3 = p[5];
}

// The icon's flick brings this tool out.
void LaunchFrom(engine::GameObject* icon, engine::GameObject* tool, engine::GameObject* canvas) {
    // Without an icon, or with one that carries no CreatClone, the tool is still built but no
    // launcher is tied to it here.
    if (!icon) return;
    if (auto* clone = icon->GetComponent<CreatClone>()) {
        clone->Clone = tool;
        clone->Canvas = canvas;
    }
}

// The probe goes last: the clamp tools take their halves from the first two children.
engine::GameObject* Root(SceneBuilder& b, const StylingToolConfig& config) {
    engine::GameObject* root = b.Object(config.name);
    root->AddComponent<engine::AudioSource>();
    return root;
}

// Call this after the tool's other children have been made, so that the probe stays the last
// child.
engine::GameObject* Probe(SceneBuilder& b, const StylingToolConfig& config, engine::GameObject* root) {
    engine::GameObject* probe = b.Object("BoxCheck", root->transform(), config.probeAt);
    AddProbe(probe, config.pieces, config.probeSize);
    return probe;
}

// Shared last step, run once the tool's component is on the root. The tool is switched off at the
// very end, so it waits hidden with its references already filled in.
template <class Tool>
void Wire(Tool* tool, const StylingToolConfig& config, engine::GameObject* probe) {
    for (HairComponent* piece : ToolHairList(config.pieces)) tool->Hair.push_back(piece);
    tool->BoxCheck = probe;
    tool->Icon = config.icon;
    tool->Canvas = config.canvas;
    LaunchFrom(config.icon, tool->gameObject(), config.canvas);
    tool->gameObject()->SetActive(false);
}

}  // namespace

// Only R1 moves: index 3 goes to the end, giving L1, L2, L3, R2, R3, R1. Entry 3 of a sweep
// therefore belongs to R2, not R1.
std::vector<HairComponent*> ToolHairList(const std::array<HairComponent*, 6>& p) {
    return {p[0], p[1], p[2], p[4], p[5], p[3]};
}

engine::GameObject* MakeScissors(SceneBuilder& b, const HandToolConfig& config, const ToolTray& tray) {
    engine::GameObject* scissors = b.Object(config.name);
    b.Picture(scissors, config.sprite, config.layer, config.order);
    // The probe is a square at the pivot, 0.3 by 0.3 units by default, so only hair at that point
    // is picked and not hair under the blades.
    AddProbe(b.Object("BoxCheck", scissors->transform()), config.pieces, {config.probeSize, config.probeSize});
    auto* keo = scissors->AddComponent<DragKeo>();
    for (HairComponent* piece : ToolHairList(config.pieces)) keo->HairComponents.push_back(piece);
    keo->KeoIcon = tray.scissorsIcon;
    keo->Canvas = tray.canvas;
    scissors->SetActive(false);
    LaunchFrom(tray.scissorsIcon, scissors, tray.canvas);
    return scissors;
}

engine::GameObject* MakeDyeBottle(SceneBuilder& b, const StylingToolConfig& config, const DyeBottleArt& art) {
    engine::GameObject* root = Root(b, config);
    b.Picture(root, art.body, config.layer, 10);
    engine::GameObject* window = b.Object("Maunhuom", root->transform());
    auto* tint = b.Picture(window, "", config.layer, 11);
    // The window starts on colour 0; with an empty list it keeps the blank picture, since front()
    // needs at least one entry.
    if (!art.windows.empty()) tint->sprite = art.windows.front();
    engine::GameObject* probe = Probe(b, config, root);
    auto* dye = root->AddComponent<Thuocnhuom>();
    dye->renderMaunhuom = tint;
    dye->spriteMaunhuom = art.windows;
    dye->audioeff = config.sound;
    dye->PosRunEffBegin = config.sweepBegin;
    dye->PosRunEffEnd = config.sweepEnd;
    Wire(dye, config, probe);
    return root;
}

engine::GameObject* MakeClampTool(SceneBuilder& b, const StylingToolConfig& config, const ClampToolArt& art) {
    engine::GameObject* root = Root(b, config);
    // Front first, back second: the tool lays the piece between them while it works.
    b.Picture(b.Object("Front", root->transform()), art.front, ClampTool::kRestLayer, 1);
    b.Picture(b.Object("Back", root->transform()), art.back, ClampTool::kRestLayer, 0);
    engine::GameObject* probe = Probe(b, config, root);
    ClampTool* tool = nullptr;
    // Curl 0 makes the straightener. For 1 to 4 exactly one flag is set: curl 3 sets IsDungcu3 and
    // leaves the other three false. Both kinds are then filled in through the ClampTool base.
    if (art.curl == 0) {
        tool = root->AddComponent<DungcuLamthangtoc>();
    } else {
        auto* curler = root->AddComponent<DungcuLamxoan>();
        curler->IsDungcu1 = art.curl == 1;
        curler->IsDungcu2 = art.curl == 2;
        curler->IsDungcu3 = art.curl == 3;
        curler->IsDungcu4 = art.curl == 4;
        tool = curler;
    }
    tool->audioeff = config.sound;
    tool->PosRunEffBegin = config.sweepBegin;
    tool->PosRunEffEnd = config.sweepEnd;
    Wire(tool, config, probe);
    return root;
}

engine::GameObject* MakeGrowSpray(SceneBuilder& b, const StylingToolConfig& config, const GrowSprayArt& art) {
    engine::GameObject* root = Root(b, config);
    b.Picture(root, art.rest, config.layer, 10);
    // The templates ride along with the can, waiting hidden; each puff leaves a copy where it is.
    auto* effects = root->AddComponent<BinhMoctocEffControl>();
    // Slot i receives effect i + 1, so the order of art.effects decides which picture is Eff1,
    // Eff2 and Eff3.
    engine::Ref<engine::GameObject>* slots[3] = {&effects->Eff1, &effects->Eff2, &effects->Eff3};
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject* effect = b.Object("EffMoctoc" + std::to_string(i + 1), root->transform(), art.effectAt[i]);
        // Sorting orders 5, 6 and 7: within the effect layer, a later effect is drawn over an
        // earlier one.
        b.Picture(effect, art.effects[i], art.effectLayer, 5 + static_cast<int>(i));
        auto* life = effect->AddComponent<SortingLayer>();
        life->IsDestroy = true;
        life->timeLife = 1.0f;
        // Only the x extent decides whether there is an area to avoid: the default corners are
        // both zero, so the arrow is then left unrestricted.
        if (i == 2 && art.arrowClearOfMax.x > art.arrowClearOfMin.x) {
            auto* clear = effect->AddComponent<StayOutOf>();
            clear->areaMin = art.arrowClearOfMin;
            clear->areaMax = art.arrowClearOfMax;
        }
        // Switched off only after its components are set, so the template itself stays out of
        // sight.
        effect->SetActive(false);
        *slots[i] = effect;
    }
    // The puffs restart the can's own loop on its one source, which the spray stops after its
    // second: no sound is left running.
    effects->audioeff = config.sound;
    engine::GameObject* probe = Probe(b, config, root);

    auto* animator = root->AddComponent<engine::Animator>();
    const auto rest = b.Load(art.rest), pressed = b.Load(art.pressed);
    animator->AddState(DragBinhmoctoc::kIdle, engine::AnimationClip::Builder("idle").Sprites("", {{0, rest}}).Build());
    // Three squeezes in one second: pressed from 0 to 0.3, 0.35 to 0.65 and 0.7 to 0.95. Each
    // event comes 0.05 s after its press begins (0.05, 0.4, 0.75), so the effect appears while the
    // can is pressed. Move a press and its event together. The last frame returns to the resting
    // picture before the clip ends.
    animator->AddState(DragBinhmoctoc::kSpraying, engine::AnimationClip::Builder("spray")
                                                      .Sprites("", {{0, pressed}, {0.3f, rest}, {0.35f, pressed},
                                                                    {0.65f, rest}, {0.7f, pressed}, {0.95f, rest}})
                                                      .Event(0.05f, "ShowEffR", 1)
                                                      .Event(0.4f, "ShowEffR", 2)
                                                      .Event(0.75f, "ShowEffR", 3)
                                                      .Length(1.0f)
                                                      .Build());
    auto* spray = root->AddComponent<DragBinhmoctoc>();
    spray->audioBinhxit = config.sound;
    Wire(spray, config, probe);
    return root;
}

}  // namespace salon::content
