/*
 * Applies one button press to a group of slots in list order, either giving each the same `index`
 * or moving each on by one, and can then notify one receiver.
 */
#include "game/dressup/ChangeModelWithIndex.hpp"

#include "game/dressup/ItemManager.hpp"
#include "platform/core/Log.hpp"

namespace salon {

const engine::MethodTable& ChangeModelWithIndex::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<ChangeModelWithIndex>({{"ChangeModel", &ChangeModelWithIndex::ChangeModel}});
    return table;
}

void ChangeModelWithIndex::ChangeModel() {
    for (size_t i = 0; i < Model.size(); ++i) {
        ItemManager* slot = Model[i].Get();
        if (!slot) {
            engine::Log::Warning("dress button '" + gameObject()->name + "': slot " + std::to_string(i) +
                                 " is gone; the others still change");
            continue;
        }
        if (IsAutoChange) slot->AutoChange();
        else slot->ChangeItem(index);
    }
    // Sent once after the loop, also when slots were gone or the list is empty, so the receiver
    // hears of it after the slots were asked.
    if (IsSendMessWhenDone)
        if (engine::GameObject* receiver = OJReceiveMess.Get()) receiver->SendMessage(mess);
}

}  // namespace salon
