/*
 * Copies the object's current local position into the DrapItem beside it, once at Start and again
 * each time GetLocal is called.
 */
#include "game/tools/GetLocalPosToUseDrap.hpp"

#include "game/tools/DrapItem.hpp"
#include "platform/core/Log.hpp"

namespace salon {

const engine::MethodTable& GetLocalPosToUseDrap::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<GetLocalPosToUseDrap>({{"GetLocal", &GetLocalPosToUseDrap::GetLocal}});
    return table;
}

void GetLocalPosToUseDrap::Start() { GetLocal(); }

void GetLocalPosToUseDrap::GetLocal() {
    auto* drap = gameObject()->GetComponent<DrapItem>();
    if (!drap) {
        engine::Log::Warning("GetLocalPosToUseDrap on '" + gameObject()->name + "' has no DrapItem beside it");
        return;
    }
    // Relative to the parent, so the stored value means another place if the tool is later
    // reparented.
    drap->positionDefaultToUse = transform()->localPosition();
}

}  // namespace salon
