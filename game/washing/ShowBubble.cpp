#include "game/washing/ShowBubble.hpp"

#include <utility>

#include "game/washing/BubbleManager.hpp"
#include "game/washing/RubHint.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

void ShowBubble::Start() {
    // Switched on by the shampoo bottle: the hint shows where to rub next.
    if (auto* h = Help.Get()) h->SetActive(true);
}

void ShowBubble::Update() { ReshowRubHint(world(), Help, DoneAction); }

void ShowBubble::OnMouseDrag() {
    if (world().time().paused() || !enabled() || DoneAction) return;
    HideRubHint(Help);
    for (int n = rubbed_.Take(world().time().frameDeltaTime); n > 0 && !DoneAction; --n) RubOnce_();
}

void ShowBubble::RubOnce_() {
    if (auto* dirt = BubbleManagerClean.Get()) dirt->Clean();
    BubbleManager* foam = BubbleManagerShow.Get();
    if (!foam) {
        // Without foam the lather can never complete: say so once rather than finish silently.
        if (!std::exchange(warnedNoFoam_, true))
            engine::Log::Warning("lather area '" + gameObject()->name + "': no foam group set; rubbing does nothing");
        return;
    }
    if (!foam->Show()) return;
    DoneAction = true;
    HideRubHint(Help);
    if (auto* dirt = BubbleManagerClean.Get()) world().Destroy(dirt->gameObject());
    if (auto* next = NextItem.Get()) next->SetActive(true);
    world().Destroy(this);
}

}  // namespace salon
