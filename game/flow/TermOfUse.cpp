/*
 * Opens the full terms through the gate, or records their acceptance and moves on. PressOK stores
 * the value 1 that Accepted compares against, under the same key, so the two must change together.
 */
#include "game/flow/TermOfUse.hpp"

#include "game/gate/GrownUpCheck.hpp"
#include "game/gate/OpenAddress.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/prefs/PlayerPrefs.hpp"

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

void TermOfUse::PressOK() {
    // Missing preferences do not hold the player here: the next scene loads either way, only
    // without a record.
    if (auto* prefs = world().Get<engine::PlayerPrefs>()) prefs->SetInt(std::string(kTermsAccepted), 1);
    else engine::Log::Warning("terms: no preferences in this run; they will be asked again next time");
    world().scenes().Load(kNextScene);
}

bool TermOfUse::Accepted(const engine::PlayerPrefs& prefs) { return prefs.GetInt(std::string(kTermsAccepted)) == 1; }

}  // namespace salon
