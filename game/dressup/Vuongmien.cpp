/*
 * Forwards a button press to one slot's ChangeItem with the button's own `index`, so the slot's
 * pause check, range check and remembered choice apply here as well.
 */
#include "game/dressup/Vuongmien.hpp"

#include "game/dressup/ItemManager.hpp"
#include "platform/core/Log.hpp"

namespace salon {

const engine::MethodTable& Vuongmien::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<Vuongmien>({{"ChangeVuongmien", &Vuongmien::ChangeVuongmien}});
    return table;
}

void Vuongmien::ChangeVuongmien() {
    if (ItemManager* slot = item.Get()) slot->ChangeItem(index);
    else engine::Log::Warning("crown button '" + gameObject()->name + "': no crown slot; nothing changes");
}

}  // namespace salon
