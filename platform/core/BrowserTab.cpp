/*
 * Lets an http or https address through to a JavaScript function built in with EM_JS, whose number
 * becomes the result and, unless it is 1, a log line. Builds without Emscripten refuse each
 * address with a warning.
 */
#include "platform/core/BrowserTab.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// 1: asked, after a recent touch; 2: asked without one (a pop-up blocker may stop it); 0: the
// browser threw.
EM_JS(int, salon_open_tab, (const char* address), {
    var allowed = !navigator.userActivation || navigator.userActivation.isActive;
    try {
        // With noopener this returns null even when the tab opens, so the answer rests on the
        // activation flag, read beforehand because opening a window can use it up.
        window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
    } catch (e) {
        return 0;
    }
    return allowed ? 1 : 2;
});
#endif

namespace engine {

bool OpenBrowserTab(const std::string& address) {
    std::string scheme = address.substr(0, address.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") {
        Log::Warning("browser tab: only http and https addresses open in a tab; not '" + address + "'");
        return false;
    }
#ifdef __EMSCRIPTEN__
    switch (salon_open_tab(address.c_str())) {
        case 1: return true;
        case 2:
            Log::Warning("browser tab: asked without a recent touch; the browser may block it as a pop-up: " + address);
            return true;
        default:
            Log::Warning("browser tab: the browser would not open " + address);
            return false;
    }
#else
    Log::Warning("browser tab: this program runs in no web page; not opening " + address);
    return false;
#endif
}

}  // namespace engine
