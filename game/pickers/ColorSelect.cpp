/*
 * Hands this button's colour index to the linked CreatColorClone, which checks the range and keeps
 * the choice; without a link the press is only logged.
 */
#include "game/pickers/ColorSelect.hpp"

#include "platform/core/Log.hpp"

namespace salon {

const engine::MethodTable& ColorSelect::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ColorSelect>({{"SetColor", &ColorSelect::SetColor}});
    return table;
}

void ColorSelect::SetColor() {
    CreatColorClone* icon = Control.Get();
    if (!icon) {
        engine::Log::Warning("colour button '" + gameObject()->name + "' has no colour icon to tell");
        return;
    }
    icon->SetImageColor(value);
}

}  // namespace salon
