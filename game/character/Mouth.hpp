#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace engine {
class Animator;
}

namespace salon {

// The customer's mouth: five expressions, each mapped to a "state" of the mouth's own animator,
// so one animator asset can order its clips as it likes.
class Mouth final : public engine::Cloneable<Mouth> {
public:
    enum class MyState : std::int32_t { _Vuive = 0, _Buon = 1, _Cuoi = 2, _Noichuyen = 3, _Anuong = 4 };

    std::int32_t stateVuive = 0;
    std::int32_t stateBuon = 0;
    std::int32_t stateCuoi = 0;
    std::int32_t stateNoichuyen = 0;
    std::int32_t stateAnuong = 0;
    MyState mstate = MyState::_Buon;

    void ChangeState(MyState m);

    void Start() override;

    // "ChangeState" with the expression's number, for scene wiring.
    const engine::MethodTable& Methods() const override;

private:
    void ChangeStateNumber_(int m) { ChangeState(static_cast<MyState>(m)); }

    engine::Ref<engine::Animator> ani;
};

}  // namespace salon
