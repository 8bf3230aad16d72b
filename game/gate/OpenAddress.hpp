#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/BrowserTab.hpp"

namespace engine {
class World;
}

namespace salon {

// Why an address may not leave the game. Only http:// and https:// (with a host, no user name in
// front of it, a port from 1 to 65535) and the store's two market:// forms the game builds
// (details?id=<package> and search?q=pub:<developer>) may, at most kMaxAddressLength plain-ASCII
// characters that an address may hold; no spaces, no control characters.
enum class AddressRefusal {
    None,
    Empty,
    TooLong,
    ControlCharacter,
    Space,
    NotPlainAscii,
    ForbiddenCharacter,
    OtherScheme,
    NoHost,
    UserName,
    MalformedHost,
    MalformedPort,
    PortOutOfRange,
    NotAStorePage,
};

// The refusal in words, as the log line gives it.
const char* Describe(AddressRefusal refusal);

struct AddressVerdict {
    AddressRefusal refusal = AddressRefusal::None;
    std::string detail;  // e.g. the character that was refused; may be empty
    bool accepted() const { return refusal == AddressRefusal::None; }
    // Describe(refusal), with the detail after it.
    std::string Reason() const;
};

AddressVerdict CheckAddress(std::string_view address);
inline constexpr size_t kMaxAddressLength = 2048;

// The one way out of the game: the store page, the terms link, catalogue links. Each address is
// checked first and a refused one is logged, quoted, and goes nowhere. On the desktop an accepted
// address is handed to the desktop's opener as a single argument of its own, never to a shell;
// in the browser it opens in a new tab, a store address as the store's web page; headless it is
// only logged ("would open ...").
class OpenAddress {
public:
    // Runs a program with exactly these arguments and does not wait; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static constexpr const char* kOpener = "xdg-open";
    // What the launcher is given first in the browser, in the place of a program.
    static constexpr const char* kBrowserTab = "browser-tab";

    enum class Outcome { Refused, WouldOpen, Opened, OpenerFailed };

    struct Options {
        bool headless = true;
        Launcher launcher;  // empty: engine::SpawnProgram, in the browser engine::OpenBrowserTab
        bool browser = engine::kInBrowser;  // addresses open in a tab of the page's browser
    };

    explicit OpenAddress(Options options);
    Outcome Open(std::string_view address);
    bool headless() const { return headless_; }

    // The address a browser tab opens for an accepted one: http and https as they are, the store's
    // two forms as the store's web pages of the same game or developer; empty for anything else.
    static std::string BrowserAddress(std::string_view accepted);
    // Headless when asked to be, or when there is no display to open anything on (a page always
    // has one).
    static bool DesktopIsHeadless(bool headlessFlag);
    // Provides the world's service, replacing any earlier one.
    static OpenAddress& Install(engine::World& world, Options options);
    // Through the world's service; without one, the address is still checked, and treated as headless.
    static Outcome Open(engine::World& world, std::string_view address);

private:
    bool headless_;
    bool browser_;
    Launcher launcher_;
};

}  // namespace salon
