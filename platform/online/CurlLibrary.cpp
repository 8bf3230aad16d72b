/*
 * Loads libcurl with dlopen at run time and fills one static table of function pointers from it.
 * Get() calls Open() through a function-local static, so the work is done once even if several
 * threads ask together, and a failure is remembered as null instead of being tried again. Callers
 * must check for null before they use the table.
 */
#include "platform/online/CurlLibrary.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Log.hpp"

namespace engine {

namespace {

const CurlLibrary* Open() {
    void* handle = nullptr;
    std::string why;
    // SALON_LIBCURL names another build of it (or, in tests, one that is not there).
    const char* chosen = std::getenv("SALON_LIBCURL");
    std::vector<const char*> files = {"libcurl.so.4", "libcurl.so"};
    if (chosen && *chosen) files = {chosen};
    for (const char* file : files) {
        if ((handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL))) break;
        const char* error = ::dlerror();
        // Only the first failure is kept, so the log speaks of the preferred file name and not of
        // the fallback.
        if (why.empty() && error) why = error;
    }
    if (!handle) {
        Log::Error("http: libcurl is not installed (" + why + "); every request fails, the game plays offline");
        return nullptr;
    }
    static CurlLibrary lib;
    bool complete = true;
    // Casts each symbol to the type of its slot. A missing one does not stop the binding, so the
    // log names all that are absent.
    auto bind = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(::dlsym(handle, name));
        if (!slot) {
            Log::Error(std::string("http: libcurl has no ") + name + " (older than 7.68?); every request fails, the game plays offline");
            complete = false;
        }
    };
    bind(lib.global_init, "curl_global_init");
    bind(lib.url, "curl_url");
    bind(lib.url_set, "curl_url_set");
    bind(lib.url_get, "curl_url_get");
    bind(lib.url_cleanup, "curl_url_cleanup");
    bind(lib.free, "curl_free");
    bind(lib.easy_init, "curl_easy_init");
    bind(lib.easy_setopt, "curl_easy_setopt");
    bind(lib.easy_getinfo, "curl_easy_getinfo");
    bind(lib.easy_strerror, "curl_easy_strerror");
    bind(lib.easy_cleanup, "curl_easy_cleanup");
    bind(lib.slist_append, "curl_slist_append");
    bind(lib.slist_free_all, "curl_slist_free_all");
    bind(lib.multi_init, "curl_multi_init");
    bind(lib.multi_add_handle, "curl_multi_add_handle");
    bind(lib.multi_remove_handle, "curl_multi_remove_handle");
    bind(lib.multi_perform, "curl_multi_perform");
    bind(lib.multi_info_read, "curl_multi_info_read");
    bind(lib.multi_poll, "curl_multi_poll");
    bind(lib.multi_wakeup, "curl_multi_wakeup");
    bind(lib.multi_cleanup, "curl_multi_cleanup");
    if (!complete) return nullptr;  // the library stays open: unloading TLS libraries is unsafe
    // curl_global_init has to succeed before the other functions are used, so the table is handed
    // out only after it.
    if (lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("http: libcurl would not start; every request fails, the game plays offline");
        return nullptr;
    }
    return &lib;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static const CurlLibrary* lib = Open();
    return lib;
}

}  // namespace engine
