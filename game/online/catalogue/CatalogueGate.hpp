#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.hpp"

namespace salon {

class GrownUpCheck;

// The one way a catalogue entry leaves the game: the grown-up check first, then the address.
// While the check asks, the UI's hit-testing is off, so a catalogue panel's screen-wide
// press-taker cannot hide the check's answers; it comes back once the check has closed.
class CatalogueGate final : public engine::Cloneable<CatalogueGate> {
public:
    engine::Ref<GrownUpCheck> check;

    // `who` names the tapped item for the log.
    void Open(const std::string& link, std::string_view who);
    bool holdingUi() const { return holdingUi_; }

    void Update() override;
    void OnDisable() override;

    // Through `gate` when there is one; without it nothing opens, and the log says why.
    static void OpenThrough(CatalogueGate* gate, const std::string& link, std::string_view who);

private:
    void ReleaseUi_();
    bool holdingUi_ = false;
};

}  // namespace salon
