#include "game/hair/DragKeo.hpp"

#include <utility>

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
    std::vector<std::pair<KeoCutEffControl*, int>> before;
    for (auto& ref : HairComponents)
        if (auto* piece = ref.Get())
            if (auto* effect = piece->KeoCutEffControl.Get()) {
                before.emplace_back(effect, effect->effectsStarted());
                // Only a piece that is cut now starts a lock; the others' effects keep no stale place.
                if (piece->IsSelect) effect->CutAt(transform()->position());
            }
    for (auto& ref : HairComponents)
        if (auto* piece = ref.Get()) piece->Cattoc();
    bool started = false;
    for (auto& [effect, count] : before) started = started || effect->effectsStarted() != count;
    if (started) gameObject()->SetActive(false);
    else PutAway(KeoIcon.Get(), Canvas.Get(), nullptr);
}

}  // namespace salon
