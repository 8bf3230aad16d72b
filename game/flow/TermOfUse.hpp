#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace engine {
class PlayerPrefs;
}

namespace salon {

class GrownUpCheck;

// The terms screen: a short summary, a link to the full text, for grown-ups, and the tick that
// accepts them and goes on. Accepted once, they are not asked again.
class TermOfUse final : public engine::Cloneable<TermOfUse> {
public:
    static constexpr const char* kNextScene = "HomeLoading";
    // The full terms, also linked from the parents' page.
    static constexpr const char* kTermsAddress = "https://example.com/salon/terms";

    std::string LINKNPT = kTermsAddress;
    // The parents' gate in front of the link; without one the link opens at once.
    engine::Ref<GrownUpCheck> gate_;

    void OpenLinkHome();
    // Keeps the acceptance in the preferences, then goes on.
    void PressOK();

    // True once the tick was pressed, in this run or an earlier one.
    static bool Accepted(const engine::PlayerPrefs& prefs);

    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
