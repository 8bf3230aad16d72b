#include "game/handtools/DragKeo.hpp"

#include "game/hair/HairComponent.hpp"
#include "game/hair/KeoCutEffControl.hpp"

namespace salon {

void DragKeo::Release() {
    if (!Check()) {
        PutAway(KeoIcon.Get(), Canvas.Get(), nullptr);
        return;
    }
    // The falling lock's end brings the tray back; a cut that starts none must do it here,
    // or the child is left without a menu.
    // Only a piece that is cut now starts a lock, hanging from the blades.
    for (auto& ref : HairComponents)
        if (auto* piece = ref.Get())
            if (auto* effect = piece->KeoCutEffControl.Get(); effect && piece->IsSelect) effect->CutAt(transform()->position());
    bool fell = false;
    for (auto& ref : HairComponents)
        if (auto* piece = ref.Get()) fell = piece->Cut() || fell;
    if (fell) gameObject()->SetActive(false);
    else PutAway(KeoIcon.Get(), Canvas.Get(), nullptr);
}

}  // namespace salon
