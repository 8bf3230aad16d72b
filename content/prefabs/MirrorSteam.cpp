/*
 * Builds the mist as one object carrying its picture, a Paint and a MirrorSteam, which receives
 * the shower, dryer and drying references. The picture is loaded before anything is created, so a
 * missing one leaves no half-made object behind.
 */
#include "content/prefabs/MirrorSteam.hpp"

#include <cmath>

#include "game/paint/Paint.hpp"
#include "game/washing/MirrorSteam.hpp"
#include "platform/core/Log.hpp"

namespace salon::content {

MirrorSteam* MakeMirrorSteam(SceneBuilder& b, const MirrorSteamConfig& config) {
    auto picture = b.Load("fx/mirror_steam");
    if (!picture) {
        engine::Log::Warning("mirror steam: no picture 'fx/mirror_steam'; the mirror stays clear");
        return nullptr;
    }
    engine::GameObject* mist = b.Object("MirrorSteam", nullptr, config.at);
    engine::SpriteRenderer* r = b.Picture(mist, "", config.layer, config.order);
    r->sprite = std::move(picture);
    r->color.a = 0;
    r->SetEnabled(false);

    engine::Transform* clearPoint = nullptr;
    if (config.warmAir) clearPoint = b.Object("SteamClearPoint", config.warmAir, config.clearAt)->transform();
    else engine::Log::Warning("mirror steam: no warm air to clear round; the finger clears it instead");

    auto* paint = mist->AddComponent<Paint>();
    paint->myType = Paint::PaintType::Default;
    paint->R = config.radius;
    // Rounded up before doubling, so a fractional radius still fits: 70 gives 2 * 70 + 2 = 142,
    // and 70.5 gives 2 * 71 + 2 = 144.
    paint->RectPaint = 2 * static_cast<int>(std::ceil(config.radius)) + 2;
    paint->SetTargetBegin(clearPoint);

    auto* steam = mist->AddComponent<MirrorSteam>();
    steam->Shower = config.shower;
    steam->Dryer = config.dryer;
    steam->Drying = config.drying;
    return steam;
}

}  // namespace salon::content
