/*
 * Hands the opening of a catalogue link to the grown-up check and keeps UI hit-testing off while
 * the check asks. Open starts the question and Update watches for its end. The flag holdingUi_
 * records that this gate did the switching, so ReleaseUi_ gives back only what was taken here.
 */
#include "game/online/catalogue/CatalogueGate.hpp"

#include "game/gate/GrownUpCheck.hpp"
#include "game/gate/OpenAddress.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/EventSystem.hpp"

namespace salon {

void CatalogueGate::OpenThrough(CatalogueGate* gate, const std::string& link, std::string_view who) {
    if (!gate) {
        // A child alone must never be sent out of the game.
        engine::Log::Warning("catalogue item '" + std::string(who) + "' has no grown-up check; its link stays closed");
        return;
    }
    gate->Open(link, who);
}

void CatalogueGate::Open(const std::string& link, std::string_view who) {
    if (link.empty()) {
        engine::Log::Info("catalogue item '" + std::string(who) + "' has no link yet");
        return;
    }
    GrownUpCheck* gate = check.Get();
    if (!gate) {
        engine::Log::Warning("catalogue gate '" + gameObject()->name + "' has no grown-up check; '" + std::string(who) +
                             "' stays closed");
        return;
    }
    engine::World& w = world();
    // Hit-testing that is already off is not claimed, so this gate will not switch it on later.
    if (auto* events = w.Get<engine::EventSystem>(); events && events->raycasterEnabled) {
        events->raycasterEnabled = false;
        holdingUi_ = true;
    }
    // The link is copied because the answer may come after the caller's string is gone; the world
    // is held by reference and must outlive the question.
    gate->Ask([&w, link] { OpenAddress::Open(w, link); });
}

void CatalogueGate::Update() {
    if (!holdingUi_) return;
    const GrownUpCheck* gate = check.Get();
    // A check that no longer exists counts as closed, or the UI would stay off.
    if (!gate || !gate->IsAsking()) {
        ReleaseUi_();
        return;
    }
    // Whatever switched the UI back on meanwhile (the pause dialog does), the answers stay reachable.
    if (auto* events = world().Get<engine::EventSystem>()) events->raycasterEnabled = false;
}

// Once disabled, the gate can't count on Update to notice the check closing, so it lets go here.
void CatalogueGate::OnDisable() { ReleaseUi_(); }

void CatalogueGate::ReleaseUi_() {
    if (!holdingUi_) return;
    holdingUi_ = false;
    if (auto* events = world().Get<engine::EventSystem>()) events->raycasterEnabled = true;
}

}  // namespace salon
