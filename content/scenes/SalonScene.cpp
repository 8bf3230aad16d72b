#include "content/scenes/SalonScene.hpp"

#include "content/scenes/CustomerParts.hpp"
#include "content/scenes/SceneNames.hpp"
#include "content/scenes/ToolParts.hpp"
#include "platform/render/Camera.hpp"

namespace salon::content {

const char* ToneName(SkinTone tone) {
    switch (tone) {
        case SkinTone::Golden: return "golden";
        case SkinTone::Deep: return "deep";
        default: return "light";
    }
}

void BuildSalonScene(engine::World& world, const CustomerLook& look) {
    SceneBuilder b(world);

    engine::GameObject* camera = b.Object("Main Camera", nullptr, {0, 0, -10});
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    b.Picture(b.Object("Backdrop", nullptr, {art::kBackdropCentre.x, art::kBackdropCentre.y, 0}), "salon/backdrop",
              kLayerBackground, 0);

    engine::GameObject* customer = BuildCustomer(b, look);
    KeoCutEffControl* cutEffect = BuildCutEffect(b);
    auto pieces = BuildHair(b, look, customer, cutEffect);
    ToolTray tray = BuildToolTray(b);
    BuildScissors(b, pieces, tray, cutEffect);
}

}  // namespace salon::content
