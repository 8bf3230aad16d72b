#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// While a finger rests on this object its hints show; they go when the finger lifts.
class ShowHelps final : public engine::Cloneable<ShowHelps> {
public:
    // Empty entries are skipped.
    std::vector<engine::Ref<engine::GameObject>> Helps;

    void OnMouseDown() override;
    void OnMouseUp() override;
    // A tool that goes while still held never hears the lift: its hints go with it.
    void OnDisable() override;
};

// The same, and anything may close the hints early.
class ShowHelpMulti final : public engine::Cloneable<ShowHelpMulti> {
public:
    std::vector<engine::Ref<engine::GameObject>> HelpEnds;

    void CloseHelps();

    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDisable() override;
    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
