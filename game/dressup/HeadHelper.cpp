/*
 * Switches a group of objects so that one is active, picked by its position in `faceList`. The
 * checks come before the first object is switched off, so a refused index leaves the group as it
 * was.
 */
#include "game/dressup/HeadHelper.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& HeadHelper::Methods() const {
    static const engine::MethodTable table = engine::MethodTable().Add<HeadHelper>("ChangeItem", &HeadHelper::ChangeItem);
    return table;
}

void HeadHelper::ChangeItem(int index) {
    engine::Log::Info("ChangeItem" + std::to_string(index));
    if (world().time().paused()) return;
    // With three entries, 0 to 2 pass, while -1 and 3 are refused.
    if (index < 0 || static_cast<size_t>(index) >= faceList.size()) {
        engine::Log::Warning("variants '" + gameObject()->name + "': no variant " + std::to_string(index) + " of " +
                             std::to_string(faceList.size()) + "; the one shown stays");
        return;
    }
    engine::GameObject* chosen = faceList[static_cast<size_t>(index)].Get();
    if (!chosen) {
        engine::Log::Warning("variants '" + gameObject()->name + "': variant " + std::to_string(index) +
                             " is gone; the one shown stays");
        return;
    }
    for (const auto& face : faceList)
        if (engine::GameObject* f = face.Get()) f->SetActive(false);
    // Must follow the loop, which switches off the chosen object too; the other order would leave
    // nothing showing.
    chosen->SetActive(true);
}

}  // namespace salon
