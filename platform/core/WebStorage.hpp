#pragma once
#include <filesystem>

namespace engine {

// In the browser the game's folders live in the page's memory; the page (web/storage.js) copies
// them into the browser's own storage when asked, and hands photos on to the device. Elsewhere the
// disk already keeps the files and both calls do nothing.
struct WebStorage {
    // A write, rename or removal was committed: the page copies the folders out soon (requests
    // that come while a copy runs are folded into one more copy after it).
    static void Changed();
    // Offers a kept photo to the device too: its share sheet, else a download. Call it soon after
    // the tap that kept it: browsers share only right after a touch.
    static void OfferPhoto(const std::filesystem::path& file);
};

}  // namespace engine
