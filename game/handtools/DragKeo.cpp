#include "game/handtools/DragKeo.hpp"

#include "game/hair/HairComponent.hpp"

namespace salon {

void DragKeo::Release() {
    if (!Check()) {
        PutAway(KeoIcon.Get(), Canvas.Get(), nullptr);
        return;
    }
    // The falling lock's end brings the tray back; a cut that starts none must do it here,
    // or the child is left without a menu.
    bool fell = false;
    for (auto& ref : HairComponents)
        if (auto* piece = ref.Get()) fell = piece->Cut() || fell;
    if (fell) gameObject()->SetActive(false);
    else PutAway(KeoIcon.Get(), Canvas.Get(), nullptr);
}

}  // namespace salon
