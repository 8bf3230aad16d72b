/*
 * Fills the strip with one icon per catalogue entry, or hides its panel when there is none. Start
 * launches the coroutine that does all of this once.
 */
#include "game/online/catalogue/MoreGameIntroManager.hpp"

#include "game/online/catalogue/AdsItem.hpp"
#include "game/online/catalogue/DataManager.hpp"
#include "game/online/catalogue/SyncItems.hpp"
#include "platform/core/World.hpp"

namespace salon {

void MoreGameIntroManager::Awake() { adsItems.clear(); }

void MoreGameIntroManager::Start() { StartCoroutine(Fill_()); }

engine::Coroutine MoreGameIntroManager::Fill_() {
    // The wait lets the catalogue manager's Start fill its data first.
    co_await engine::WaitForEndOfFrame();
    const RootData* catalogue = DataManager::Catalogue_();
    const std::size_t n = catalogue ? catalogue->moreDatas.size() : 0;
    engine::GameObject* strip = panel.Get();
    if (n == 0) {
        if (strip) strip->SetActive(false);
        co_return;
    }
    if (strip) strip->SetActive(true);
    // No wait follows the lookup of the catalogue, so its pointer stays good through the filling.
    SyncItems(world(), adsItemPB.Get(), content.Get(), adsItems, n, gameObject()->name);
    for (std::size_t i = 0; i < n && i < adsItems.size(); ++i)
        if (AdsItem* item = adsItems[i].Get()) item->FillData(catalogue->moreDatas[i].uri, catalogue->moreDatas[i].uriLink);
}

}  // namespace salon
