/*
 * Fills the panel's items once from the shared catalogue and, separately, opens and closes the
 * panel. Start launches the filling; MoreGame and CloseMore_ are reached by name through the
 * method table and only change visibility and the pop, so reopening needs no refill.
 */
#include "game/online/catalogue/MoreGameManager.hpp"

#include "game/online/catalogue/DataManager.hpp"
#include "game/online/catalogue/MoreItem.hpp"
#include "game/online/catalogue/SyncItems.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

const engine::MethodTable& MoreGameManager::Methods() const {
    // These names are matched as text, so renaming a method here breaks whatever is bound to the
    // old name.
    static const engine::MethodTable table = engine::MethodTable::Of<MoreGameManager>({
            {"MoreGame", &MoreGameManager::MoreGame},
            {"CloseMore_", &MoreGameManager::CloseMore_},
    });
    return table;
}

void MoreGameManager::Start() {
    moreItems.clear();
    StartCoroutine(Fill_());
}

engine::Coroutine MoreGameManager::Fill_() {
    // Catalogue_ is read after the wait, when a manager starting in the same frame has loaded its
    // entries.
    co_await engine::WaitForEndOfFrame();
    const RootData* catalogue = DataManager::Catalogue_();
    if (!catalogue) engine::Log::Info("more-games panel '" + gameObject()->name + "': no catalogue manager; it stays empty");
    const std::size_t n = catalogue ? catalogue->moreDatas.size() : 0;
    if (n == 0) co_return;
    const MoreItem* pattern = moreItemPB.Get();
    SyncItems(world(), pattern ? pattern->gameObject() : nullptr, content.Get(), moreItems, n, gameObject()->name);
    engine::Log::Info("SyncItem " + std::to_string(moreItems.size()));
    for (std::size_t i = 0; i < n && i < moreItems.size(); ++i)
        if (MoreItem* item = moreItems[i].Get()) item->FillData(catalogue->moreDatas[i]);
}

void MoreGameManager::MoreGame() {
    engine::GameObject* panel = morePanel.Get();
    if (!panel) {
        engine::Log::Warning("more-games manager '" + gameObject()->name + "' has no panel to show");
        return;
    }
    panel->SetActive(true);
    if (engine::Transform* card = card_.Get()) {
        // A pop still running from an earlier opening would fight the new one over the card's
        // scale.
        engine::Tween::Kill(card);
        card->SetLocalScale({kPopFrom, kPopFrom, 1});
        // OutBack carries the card slightly past full size before it settles at 1.
        engine::Tween::Scale(card, {1, 1, 1}, kPopSeconds).SetEase(engine::Ease::OutBack);
    }
}

void MoreGameManager::CloseMore_() {
    if (engine::GameObject* panel = morePanel.Get()) panel->SetActive(false);
}

}  // namespace salon
