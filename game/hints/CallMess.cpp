/*
 * Makes Send callable by name and forwards the configured message; without a receiver the call
 * does nothing.
 */
#include "game/hints/CallMess.hpp"

namespace salon {

const engine::MethodTable& CallMess::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<CallMess>({{"Send", &CallMess::Send}});
    return table;
}

void CallMess::Send() {
    if (auto* receiver = ObjectReceiveMess.Get()) receiver->SendMessage(mess);
}

}  // namespace salon
