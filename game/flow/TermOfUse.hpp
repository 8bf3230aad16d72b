#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace salon {

class GrownUpCheck;

// The terms screen: a link to the full text, for grown-ups, and the button that goes on.
class TermOfUse final : public engine::Cloneable<TermOfUse> {
public:
    static constexpr const char* kNextScene = "HomeLoading";
    // The full terms, also linked from the parents' page.
    static constexpr const char* kTermsAddress = "https://example.com/salon/terms";

    std::string LINKNPT = kTermsAddress;
    // The parents' gate in front of the link; without one the link opens at once.
    engine::Ref<GrownUpCheck> gate_;

    void OpenLinkHome();
    void PressOK();

    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
