#include "game/flow/TermOfUse.hpp"

#include "game/gate/GrownUpCheck.hpp"
#include "game/gate/OpenAddress.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& TermOfUse::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<TermOfUse>({
        {"OpenLinkHome", &TermOfUse::OpenLinkHome},
        {"PressOK", &TermOfUse::PressOK},
    });
    return table;
}

void TermOfUse::OpenLinkHome() {
    engine::World& w = world();
    GrownUpCheck::AskThen(gate_.Get(), [&w, address = LINKNPT] { OpenAddress::Open(w, address); });
}

void TermOfUse::PressOK() { world().scenes().Load(kNextScene); }

}  // namespace salon
