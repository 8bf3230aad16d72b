/*
 * Sets the group's active state once, in Start, from a process-wide flag that another screen may
 * have raised; ShowGr can open the group later, by name through the method table.
 */
#include "game/select/showgrcoymode.hpp"

#include "game/state/SaveUltil.hpp"
#include "platform/core/Log.hpp"

namespace salon {

const engine::MethodTable& showgrcoymode::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<showgrcoymode>({{"ShowGr", &showgrcoymode::ShowGr}});
    return table;
}

void showgrcoymode::Start() {
    const bool show = SaveUltil::ShowWhenBackMenusValue;
    engine::Log::Info(std::string("ShowWhenBackMenusValue ") + (show ? "True" : "False"));
    if (auto* group = gr.Get()) group->SetActive(show);
    else engine::Log::Warning("showgrcoymode on '" + gameObject()->name + "': no gr to open or close");
    // Cleared even when gr is empty, so the request is used up by one Start.
    SaveUltil::ShowWhenBackMenusValue = false;
}

void showgrcoymode::ShowGr() {
    if (auto* group = gr.Get()) group->SetActive(true);
}

}  // namespace salon
