#include "content/prefabs/Customer.hpp"

#include "game/hair/HairPaths.hpp"
#include "platform/core/Log.hpp"

namespace salon::content {
namespace {
// A coloured top lies just in front of the body, and its neckline in front of that; a dress on the
// body's order, nearer still, covers both.
constexpr float kTopNearer = -0.0004f, kNecklineNearer = -0.0007f;
}  // namespace

engine::GameObject* MakeCustomer(SceneBuilder& b, const CustomerConfig& config) {
    engine::GameObject* customer = b.Object("Customer", nullptr, config.at);
    engine::Transform* t = customer->transform();
    b.Picture(b.Object("Chair", t), std::string(sprites::kChair), config.layer, config.chairOrder);
    b.Picture(b.Object("Body", t), sprites::Body(config.tone), config.layer, config.bodyOrder);
    engine::SpriteRenderer* head =
        b.Picture(b.Object("Head", t), HeadPicture(config.variant, config.tone), config.layer, config.headOrder);
    head->color = HeadTint(config.variant, config.tone);
    if (!config.variant.top.empty()) {
        if (const auto tint = TopTint(config.variant.top)) {
            b.Picture(b.Object("Top", t, {0, 0, kTopNearer}), "customer/top", config.layer, config.bodyOrder)->color = *tint;
            b.Picture(b.Object("Neckline", t, {0, 0, kNecklineNearer}), "customer/neckline_" + config.tone, config.layer,
                      config.bodyOrder);
        } else {
            engine::Log::Warning("customer: no top colour '" + config.variant.top + "'; she keeps her own top");
        }
    }
    if (config.wholeFace) b.Picture(b.Object("Face", t), std::string(sprites::kFace), config.layer, config.faceOrder);
    return customer;
}

}  // namespace salon::content
