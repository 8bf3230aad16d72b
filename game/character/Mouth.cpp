/*
 * Turns an expression into an integer on the object's own animator. Start finds the animator and
 * applies the expression set in `mstate`; later changes go through ChangeState, called directly or
 * by a message with the expression's number. `mstate` isn't updated by those changes.
 */
#include "game/character/Mouth.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"

namespace salon {

const engine::MethodTable& Mouth::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable().Add<Mouth>("ChangeState", &Mouth::ChangeStateNumber_);
    return table;
}

void Mouth::Start() {
    ani = gameObject()->GetComponent<engine::Animator>();
    if (!ani) engine::Log::Warning("mouth '" + gameObject()->name + "' has no animator: it keeps one expression");
    ChangeState(mstate);
}

void Mouth::ChangeState(MyState m) {
    const std::int32_t* value = nullptr;
    switch (m) {
        case MyState::_Vuive: value = &stateVuive; break;
        case MyState::_Buon: value = &stateBuon; break;
        case MyState::_Cuoi: value = &stateCuoi; break;
        case MyState::_Noichuyen: value = &stateNoichuyen; break;
        case MyState::_Anuong: value = &stateAnuong; break;
    }
    // A number outside 0 to 4, which a message can carry, matches no case and leaves `value` null,
    // so the animator keeps its state.
    if (value && ani) ani->SetInteger(engine::Animator::kState, *value);
}

}  // namespace salon
