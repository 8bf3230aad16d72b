#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/online/catalogue/RootData.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Transform.hpp"

namespace engine {
struct HttpResponse;
}

namespace salon {

class MoreItem;

// Downloads the catalogue from `jsonURL` once, when it starts, keeps the last good download under
// "MoveGameCache", falls back to that (or the built-in `localData`) when offline, and shows what
// it read in its own list. Builds with the tests also have two development keys (a keyboard only):
// G makes a five-entry sample, R shows (and so stores) the downloaded text again.
class LoadData final : public engine::Cloneable<LoadData> {
public:
    // A stored text is read back at every start: nothing bigger than this is kept.
    static constexpr std::size_t kMaxStoredBytes = 64 * 1024;

    std::string jsonURL;
    std::string localData;   // built-in catalogue text
    std::string remoteData;  // the last downloaded text, empty until a download succeeds
    engine::Ref<MoreItem> MoreItemPB;
    engine::Ref<engine::Transform> content;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The downloaded text first; the stored one (or the built-in one) when it cannot be read.
    void FillData();
    // The stored text, or the built-in one when nothing is stored.
    void FillDataCache();
    // Grows the list to the catalogue's entries and fills them; a missing or empty one shows nothing.
    void FillUI(const RootData* rootData);
    const std::vector<engine::Ref<MoreItem>>& moreItems_() const { return moreItems; }
    const std::string& cacheData_() const { return cacheData; }

private:
    void Downloaded_(const engine::HttpResponse& response);
    std::string Stored_() const;
    // Names the text the fallback reads, for the log.
    static std::string FallbackName_(const std::string& stored);
    void Store_(const std::string& text);

    std::string cacheData;
    std::vector<engine::Ref<MoreItem>> moreItems;
    std::uint64_t request_ = 0;
};

}  // namespace salon
