/*
 * Forwards both calls to the page's script object in a browser build and compiles them to nothing
 * elsewhere, so callers need no platform check.
 */
#include "platform/core/WebStorage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A page without storage.js keeps nothing; it says so itself.
EM_JS(void, salon_storage_changed, (), {
    if (Module['salonStorage']) Module['salonStorage'].changed();
});
// The path arrives as an address in the program's memory; UTF8ToString makes a JavaScript string
// of it.
EM_JS(void, salon_storage_offer_photo, (const char* path), {
    if (Module['salonStorage']) Module['salonStorage'].offerPhoto(UTF8ToString(path));
});
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
void WebStorage::Changed() { salon_storage_changed(); }
void WebStorage::OfferPhoto(const std::filesystem::path& file) { salon_storage_offer_photo(file.c_str()); }
#else
void WebStorage::Changed() {}
void WebStorage::OfferPhoto(const std::filesystem::path&) {}
#endif

}  // namespace engine
