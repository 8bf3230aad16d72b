/*
 * Two components show a list of hints on press and hide it on lift or when disabled, both through
 * ShowAll. The second also offers its closing by name.
 */
#include "game/hints/ShowHelps.hpp"

#include "platform/core/World.hpp"

namespace salon {
namespace {

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& hints, bool show) {
    for (const auto& hint : hints)
        if (auto* h = hint.Get()) h->SetActive(show);
}

}  // namespace

// A press during a pause is not play; a lift always tidies up.
void ShowHelps::OnMouseDown() {
    if (!world().time().paused()) ShowAll(Helps, true);
}

void ShowHelps::OnMouseUp() { ShowAll(Helps, false); }

void ShowHelps::OnDisable() { ShowAll(Helps, false); }

const engine::MethodTable& ShowHelpMulti::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<ShowHelpMulti>({{"CloseHelps", &ShowHelpMulti::CloseHelps}});
    return table;
}

// Keeps no record of the early close: the lift that follows hides the hints again without effect,
// and the next press shows them.
void ShowHelpMulti::CloseHelps() { ShowAll(HelpEnds, false); }

void ShowHelpMulti::OnMouseDown() {
    if (!world().time().paused()) ShowAll(HelpEnds, true);
}

void ShowHelpMulti::OnMouseUp() { CloseHelps(); }

void ShowHelpMulti::OnDisable() { CloseHelps(); }

}  // namespace salon
