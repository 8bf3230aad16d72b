#include "game/talk/WakeOnMess.hpp"

namespace salon {

const engine::MethodTable& WakeOnMess::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<WakeOnMess>({{"Wake", &WakeOnMess::Wake}});
    return table;
}

void WakeOnMess::Wake() {
    // A second telling would restart what the first began.
    if (woken) return;
    woken = true;
    for (const auto& object : objects)
        if (auto* o = object.Get()) o->SetActive(true);
    for (const auto& behaviour : behaviours)
        if (auto* b = behaviour.Get()) b->SetEnabled(true);
}

}  // namespace salon
