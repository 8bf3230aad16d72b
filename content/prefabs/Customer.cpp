#include "content/prefabs/Customer.hpp"

#include "game/hair/HairPaths.hpp"

namespace salon::content {

engine::GameObject* MakeCustomer(SceneBuilder& b, const CustomerConfig& config) {
    engine::GameObject* customer = b.Object("Customer", nullptr, config.at);
    engine::Transform* t = customer->transform();
    b.Picture(b.Object("Chair", t), std::string(sprites::kChair), config.layer, config.chairOrder);
    b.Picture(b.Object("Body", t), sprites::Body(config.tone), config.layer, config.bodyOrder);
    b.Picture(b.Object("Head", t), sprites::Head(config.tone), config.layer, config.headOrder);
    if (config.wholeFace) b.Picture(b.Object("Face", t), std::string(sprites::kFace), config.layer, config.faceOrder);
    return customer;
}

}  // namespace salon::content
