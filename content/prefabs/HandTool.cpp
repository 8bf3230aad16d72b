#include "content/prefabs/HandTool.hpp"

#include "game/dressup/CreatClone.hpp"
#include "game/hair/BoxCheckHairSelect.hpp"
#include "game/hair/DragKeo.hpp"
#include "game/hair/HairComponent.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {

engine::GameObject* MakeScissors(SceneBuilder& b, const HandToolConfig& config, const ToolTray& tray) {
    engine::GameObject* scissors = b.Object(config.name);
    b.Picture(scissors, config.sprite, config.layer, config.order);
    auto* probeArea = scissors->AddComponent<engine::BoxCollider2D>();
    probeArea->isTrigger = true;
    probeArea->size = {config.probeSize, config.probeSize};
    const auto& p = config.pieces;
    auto* probe = scissors->AddComponent<BoxCheckHairSelect>();
    probe->HairL1 = p[0];
    probe->HairL2 = p[1];
    probe->HairL3 = p[2];
    probe->HairR1 = p[3];
    probe->HairR2 = p[4];
    probe->HairR3 = p[5];
    auto* keo = scissors->AddComponent<DragKeo>();
    // The top pair first and last, as every tool's list has it.
    keo->HairComponents = {p[0], p[1], p[2], p[4], p[5], p[3]};
    keo->KeoIcon = tray.scissorsIcon;
    keo->Canvas = tray.canvas;
    scissors->SetActive(false);

    if (tray.scissorsIcon)
        if (auto* clone = tray.scissorsIcon->GetComponent<CreatClone>()) {
            clone->Clone = scissors;
            clone->Canvas = tray.canvas;
        }
    return scissors;
}

}  // namespace salon::content
