/*
 * Fetches a catalogue text over HTTP and turns it into list items, with the stored or built-in
 * text as the fallback. Start sends the request, Downloaded_ takes the answer, and FillData parses
 * it, stores it and passes it to FillUI. Without a client or a good response, FillDataCache takes
 * over and reads only local text. Both paths leave the text they tried last in cacheData.
 */
#include "game/online/catalogue/LoadData.hpp"

#include "game/online/catalogue/MoreItem.hpp"
#include "game/online/catalogue/SyncItems.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#ifdef SALON_DEV_KEYS
#include "platform/input/Input.hpp"
#endif
#include "platform/online/HttpClient.hpp"
#include "platform/prefs/PlayerPrefs.hpp"

namespace salon {

void LoadData::Start() {
    // The list starts empty, so SyncItems makes new items instead of counting references held from
    // before.
    moreItems.clear();
    auto* http = world().Get<engine::HttpClient>();
    if (!http) {
        engine::Log::Info("catalogue loader '" + gameObject()->name + "': no HTTP client");
        engine::Log::Info("Offline");
        FillDataCache();
        return;
    }
    // The answer comes back in the frame loop's drain; a loader gone by then hears nothing.
    request_ = http->Get(jsonURL, [self = engine::Ref<LoadData>(this)](const engine::HttpResponse& response) {
        if (LoadData* loader = self.Get()) loader->Downloaded_(response);
    });
}

void LoadData::OnDestroy() {
    // Zero means no request is waiting, either because none was sent or because Downloaded_ has
    // already run.
    if (request_ == 0) return;
    if (auto* http = world().Get<engine::HttpClient>()) http->Cancel(request_);
    request_ = 0;
}

void LoadData::Downloaded_(const engine::HttpResponse& response) {
    // Cleared before anything else, so that OnDestroy does not cancel a request that has already
    // ended.
    request_ = 0;
    if (!response.ok()) {
        engine::Log::Info("catalogue: " + response.Describe());
        engine::Log::Info("Offline");
        FillDataCache();
        return;
    }
    engine::Log::Info("Online;");
    engine::Log::Info("=>" + engine::TextForLog(response.body));
    remoteData = response.body;
    FillData();
}

std::string LoadData::Stored_() const {
    const auto* prefs = world().Get<engine::PlayerPrefs>();
    // A missing store reads the same as an empty one, which sends the callers to localData.
    return prefs ? prefs->GetString(std::string(kMoveGameCache)) : std::string();
}

std::string LoadData::FallbackName_(const std::string& stored) {
    return stored.empty() ? "the built-in catalogue" : "the preference '" + std::string(kMoveGameCache) + "'";
}

void LoadData::Store_(const std::string& text) {
    // The limit counts bytes and is inclusive: 65536 is kept, 65537 is not. A refused text leaves
    // the earlier stored one in place, and FillData still shows it.
    if (text.size() > kMaxStoredBytes) {
        engine::Log::Warning("catalogue: not kept under " + std::string(kMoveGameCache) + ": " +
                             std::to_string(text.size()) + " bytes is over " + std::to_string(kMaxStoredBytes));
        return;
    }
    auto* prefs = world().Get<engine::PlayerPrefs>();
    if (!prefs) {
        engine::Log::Warning("catalogue: no preferences store; the download is not kept");
        return;
    }
    prefs->SetString(std::string(kMoveGameCache), text);
}

void LoadData::FillData() {
    cacheData = remoteData;
    engine::Log::Info(" Root count " + engine::TextForLog(cacheData));
    CatalogueRead read = ReadCatalogue(cacheData, "the download from '" + jsonURL + "'");
    if (read.ok()) {
        engine::Log::Info(" Root count " + std::to_string(read.data->moreDatas.size()));
        // Stored only after it has parsed, so a broken download never replaces the last good text.
        Store_(cacheData);
        // FillUI gets a pointer to a local value, valid only during the call, so the entries must
        // be used before it returns.
        FillUI(&*read.data);
        return;
    }
    engine::Log::Info(" Bi Ex " + read.error);
    const std::string stored = Stored_();
    // The choice rests on whether anything is stored, not on whether it can be read. FallbackName_
    // makes the same test, so the log names the text that was really used.
    cacheData = stored.empty() ? localData : stored;
    CatalogueRead fallback = ReadCatalogue(cacheData, FallbackName_(stored));
    if (fallback.ok()) FillUI(&*fallback.data);
    else engine::Log::Info(" Bi Ex " + fallback.error);
}

void LoadData::FillDataCache() {
    const std::string stored = Stored_();
    cacheData = stored.empty() ? localData : stored;
    // The first failure is logged and the same text read once more, as it always was.
    for (int attempt = 0; attempt < 2; ++attempt) {
        CatalogueRead read = ReadCatalogue(cacheData, FallbackName_(stored));
        if (read.ok()) {
            engine::Log::Info(" Root count " + std::to_string(read.data->moreDatas.size()));
            FillUI(&*read.data);
            return;
        }
        engine::Log::Info(" Bi Ex " + read.error);
    }
}

void LoadData::FillUI(const RootData* rootData) {
    // Items from an earlier fill stay as they are when the new catalogue is empty.
    if (!rootData || rootData->moreDatas.empty()) return;
    const auto& entries = rootData->moreDatas;
    // The template may be unset or gone; SyncItems then gets null and logs it, unless the list is
    // already long enough.
    const MoreItem* pattern = MoreItemPB.Get();
    SyncItems(world(), pattern ? pattern->gameObject() : nullptr, content.Get(), moreItems, entries.size(),
              gameObject()->name);
    // SyncItems can fail and leave the list shorter than the catalogue, so both sizes bound the
    // loop.
    for (std::size_t i = 0; i < entries.size() && i < moreItems.size(); ++i) {
        MoreItem* item = moreItems[i].Get();
        // An item can be destroyed while its reference stays in the list; its entry is then
        // skipped and the others keep their places.
        if (!item) continue;
        item->gameObject()->SetActive(true);
        item->FillData(entries[i]);
    }
}

void LoadData::Update() {
#ifdef SALON_DEV_KEYS
    const auto* input = world().Get<engine::Input>();
    if (!input) return;
    if (input->GetKeyDown('g')) {
        RootData sample;
        for (int i = 0; i < 5; ++i) sample.moreDatas.push_back({"vvv", "333", "444"});
        // Both texts get the sample, so it is there for the download path and for the built-in
        // fallback alike.
        localData = remoteData = WriteCatalogue(sample);
    }
    if (input->GetKeyDown('r')) FillData();
#endif
}

}  // namespace salon
