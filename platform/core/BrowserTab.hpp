#pragma once
#include <string>

namespace engine {

// Whether this program runs in a web page (the browser build).
#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

// Asks the page's browser to open an http or https address in a new tab, cut off from this page
// (noopener, noreferrer). False, with a log line, when there is no page to ask or the address is
// not http or https. A pop-up blocker may still stop the tab: the browser allows one only shortly
// after a touch or a click, and a tab opened with noopener cannot be seen from here, so a request
// made without a recent touch is only said in the log.
bool OpenBrowserTab(const std::string& address);

}  // namespace engine
