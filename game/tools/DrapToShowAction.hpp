#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace engine {
class Collider2D;
}

namespace salon {

class DrapItem;

// A prop that only has to be dragged onto its target: it then shows its action and goes away.
class DrapToShowAction final : public engine::Cloneable<DrapToShowAction> {
public:
    engine::Ref<engine::Collider2D> Target;
    engine::Ref<engine::GameObject> MyAction;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Ref<DrapItem> myDrap;
};

}  // namespace salon
