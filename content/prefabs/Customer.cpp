#include "content/prefabs/Customer.hpp"

#include "game/hair/HairPaths.hpp"

namespace salon::content {

engine::GameObject* MakeCustomer(SceneBuilder& b, const CustomerSpec& spec) {
    engine::GameObject* customer = b.Object("Customer", nullptr, spec.at);
    engine::Transform* t = customer->transform();
    b.Picture(b.Object("Chair", t), std::string(sprites::kChair), spec.layer, spec.chairOrder);
    b.Picture(b.Object("Body", t), sprites::Body(spec.tone), spec.layer, spec.bodyOrder);
    b.Picture(b.Object("Head", t), sprites::Head(spec.tone), spec.layer, spec.headOrder);
    b.Picture(b.Object("Face", t), std::string(sprites::kFace), spec.layer, spec.faceOrder);
    return customer;
}

}  // namespace salon::content
