/*
 * Decides whether an address may leave the game and passes an accepted one on to be opened.
 * CheckAddress screens the length and each character first, then picks the rule by scheme: web
 * addresses go through HostRefusal, store addresses through StorePage, and anything else is
 * refused. Open runs that check before anything else, rewrites store addresses when it works in a
 * browser, and then either logs the address or hands it to the launcher. The later steps lean on
 * the check: they log and rewrite accepted text without escaping it again.
 */
#include "game/gate/OpenAddress.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/Log.hpp"
#include "platform/core/SpawnProgram.hpp"
#include "platform/core/World.hpp"

namespace salon {

namespace {

// Counts characters of the address, not of the output: an escaped one takes four, so 80 can become
// 320.
constexpr size_t kShownLength = 80;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The characters an address may hold as written (letters, digits, the marks of its parts, and
// '%' for everything else, escaped).
bool AddressChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(static_cast<char>(c)) != std::string_view::npos;
}

// host[:port], a name or a dotted number or a bracketed IPv6 address.
AddressRefusal HostRefusal(std::string_view authority) {
    if (authority.empty()) return AddressRefusal::NoHost;
    // Looked for before the host is split at its colon, so "name:word@host" is refused for its
    // user name and not for a malformed port.
    if (authority.find('@') != std::string_view::npos) return AddressRefusal::UserName;
    std::string_view host = authority, port;
    if (host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return AddressRefusal::MalformedHost;
        // For "[a::b]:80" close is 5, so port becomes ":80" and host "a::b". The brackets must
        // come off first, since the colons inside them start no port.
        port = host.substr(close + 1);
        host = host.substr(1, close - 1);
        if (host.empty() || !std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }))
            return AddressRefusal::MalformedHost;
    } else {
        const size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            // The port keeps its colon, so an empty port means that none was written, while
            // "host:" leaves ":" and is refused below.
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty()) return AddressRefusal::NoHost;
        if (!std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; }))
            return AddressRefusal::MalformedHost;
        if (host.front() == '.' || host.front() == '-') return AddressRefusal::MalformedHost;
    }
    if (port.empty()) return AddressRefusal::None;
    // A colon says a port follows: it must.
    const std::string_view digits = port.substr(1);
    // The colon test matters after a bracketed host, where any text may follow the ']'. At most
    // five digits pass, so the sum below stays at or under 99999 and cannot overflow.
    if (port.front() != ':' || digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return AddressRefusal::MalformedPort;
    long value = 0;
    for (const char d : digits) value = value * 10 + (d - '0');
    // Five digits can still exceed the range, as 70000 does, and 0 has the right form but is no
    // usable port.
    return value >= 1 && value <= 65535 ? AddressRefusal::None : AddressRefusal::PortOutOfRange;
}

// com.example.game: two or more names, each a letter then letters, digits or '_'.
bool PackageName(std::string_view name) {
    size_t parts = 0;
    while (true) {
        const size_t dot = name.find('.');
        // Without a further dot, dot is npos and part is all that remains. A leading, doubled or
        // trailing dot yields an empty part, which is refused.
        const std::string_view part = name.substr(0, dot);
        if (part.empty() || !std::isalpha(static_cast<unsigned char>(part.front())) ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
            return false;
        ++parts;
        // The last name has passed by now, so only the count is left to judge: "game" has one part
        // and fails, "com.game" has two.
        if (dot == std::string_view::npos) return parts >= 2;
        name.remove_prefix(dot + 1);
    }
}

// A developer's name in a search: letters, digits, ". - _", '+' or %20 for a space, other
// characters %-escaped; nothing that would start another part of the address.
bool DeveloperName(std::string_view name) {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '+') continue;
        // Both hex digits must exist within the name, so a '%' among the last two characters falls
        // through to the refusal. In "A%20B" the '%' is at 1, i moves to 3 and the loop's own step
        // goes on to 'B'.
        if (c == '%' && i + 2 < name.size() && std::isxdigit(static_cast<unsigned char>(name[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2]))) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

// Only the store addresses the game itself builds: a game's page and the developer's page.
bool StorePage(std::string_view rest) {
    // Matched in exact case, unlike the scheme before them. BrowserAddress looks for the same two
    // forms, so a form added here needs a page there, or the browser refuses it.
    constexpr std::string_view kDetails = "details?id=", kDeveloper = "search?q=pub:";
    if (rest.starts_with(kDetails)) return PackageName(rest.substr(kDetails.size()));
    if (rest.starts_with(kDeveloper)) return DeveloperName(rest.substr(kDeveloper.size()));
    return false;
}

// The address as a log line may show it: cut short, and nothing that could break the line.
std::string Shown(std::string_view address) {
    std::string out;
    for (size_t i = 0; i < address.size() && i < kShownLength; ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        // The quote and the backslash are escaped too, so the text cannot close its own quotes or
        // imitate an escape: a line feed shows as \x0a.
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (address.size() > kShownLength) out += "... (" + std::to_string(address.size()) + " characters)";
    return "\"" + out + "\"";
}

}  // namespace

const char* Describe(AddressRefusal refusal) {
    switch (refusal) {
        case AddressRefusal::None: return "it may leave the game";
        case AddressRefusal::Empty: return "it is empty";
        case AddressRefusal::TooLong:
            // The sentence below spells the number out, so changing the limit stops the build
            // until the words are changed with it.
            static_assert(kMaxAddressLength == 2048, "the words say the limit");
            return "it is longer than 2048 characters";
        case AddressRefusal::ControlCharacter: return "it holds a control character";
        case AddressRefusal::Space: return "it holds a space";
        case AddressRefusal::NotPlainAscii: return "it holds a character outside plain ASCII";
        case AddressRefusal::ForbiddenCharacter: return "it holds a character that an address may not";
        case AddressRefusal::OtherScheme: return "only http, https and market addresses leave the game";
        case AddressRefusal::NoHost: return "it names no host";
        case AddressRefusal::UserName: return "a user name before the host hides where it leads";
        case AddressRefusal::MalformedHost: return "its host is malformed";
        case AddressRefusal::MalformedPort: return "its port is malformed";
        case AddressRefusal::PortOutOfRange: return "its port is outside 1 to 65535";
        case AddressRefusal::NotAStorePage: return "it is not a store page the game opens";
    }
    // Reached only by a value that is none of the enumerators, since each of them returns above.
    return "it is refused";
}

std::string AddressVerdict::Reason() const {
    return detail.empty() ? std::string(Describe(refusal)) : std::string(Describe(refusal)) + ": " + detail;
}

AddressVerdict CheckAddress(std::string_view address) {
    if (address.empty()) return {AddressRefusal::Empty, {}};
    if (address.size() > kMaxAddressLength) return {AddressRefusal::TooLong, {}};
    // The first offending character decides the reason. Control, space and non-ASCII are tested
    // before AddressChar, which would refuse them as well but with a less exact reason.
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return {AddressRefusal::ControlCharacter, {}};
        if (c == ' ') return {AddressRefusal::Space, {}};
        if (c >= 0x80) return {AddressRefusal::NotPlainAscii, {}};
        // The only refusal that carries a detail. Shown escapes the character, so a double quote
        // is reported as \x22.
        if (!AddressChar(c)) return {AddressRefusal::ForbiddenCharacter, Shown(std::string_view(&ch, 1))};
    }
    for (std::string_view web : {"https://", "http://"}) {
        if (!StartsWithNoCase(address, web)) continue;
        const std::string_view rest = address.substr(web.size());
        // The authority ends at the first '/', '?' or '#', or at the end of the text when there is
        // none. What follows it has passed the character test only.
        return {HostRefusal(rest.substr(0, rest.find_first_of("/?#"))), {}};
    }
    constexpr std::string_view kStore = "market://";
    if (StartsWithNoCase(address, kStore))
        return {StorePage(address.substr(kStore.size())) ? AddressRefusal::None : AddressRefusal::NotAStorePage, {}};
    return {AddressRefusal::OtherScheme, {}};
}

OpenAddress::OpenAddress(Options options)
    : headless_(options.headless), browser_(options.browser), launcher_(std::move(options.launcher)) {
    // A launcher given in the options wins over both defaults, in the browser too.
    if (launcher_) return;
    // Only the last argument, the address, is used: the first is the kBrowserTab label and names
    // no program.
    if (browser_) launcher_ = [](const std::vector<std::string>& argv) { return engine::OpenBrowserTab(argv.back()); };
    else launcher_ = [](const std::vector<std::string>& argv) { return engine::SpawnProgram(argv); };
}

// Expects an address that CheckAddress has accepted: it compares the leading form only and does
// not look at the package or developer name again.
std::string OpenAddress::BrowserAddress(std::string_view accepted) {
    if (StartsWithNoCase(accepted, "https://") || StartsWithNoCase(accepted, "http://")) return std::string(accepted);
    // The store's own web pages for the two store addresses the game builds.
    constexpr std::string_view kStore = "market://", kDetails = "details?id=", kDeveloper = "search?q=pub:";
    if (!StartsWithNoCase(accepted, kStore)) return {};
    const std::string_view rest = accepted.substr(kStore.size());
    // The rest keeps its "details?id=" part, so the package name reaches the web page unchanged.
    if (rest.starts_with(kDetails)) return "https://play.google.com/store/apps/" + std::string(rest);
    if (rest.starts_with(kDeveloper)) return "https://play.google.com/store/" + std::string(rest);
    return {};
}

OpenAddress::Outcome OpenAddress::Open(std::string_view address) {
    if (const AddressVerdict verdict = CheckAddress(address); !verdict.accepted()) {
        engine::Log::Warning("open-address: refused " + Shown(address) + ": " + verdict.Reason());
        return Outcome::Refused;
    }
    std::string accepted(address);
    // Done before the headless test, so that the log names the page a tab would really get.
    if (browser_) {
        accepted = BrowserAddress(address);
        if (accepted.empty()) {
            engine::Log::Warning("open-address: refused " + Shown(address) + ": the browser has no page for it");
            return Outcome::Refused;
        }
    }
    if (headless_) {
        // Can be logged as it is: an accepted address holds no space, quote, backslash or control
        // character.
        engine::Log::Info("would open " + accepted);
        return Outcome::WouldOpen;
    }
    const char* opener = browser_ ? kBrowserTab : kOpener;
    // The address is one element of the list, so its '&' or ';' stays plain text. A true result
    // says that the opener started, not that the page appeared.
    if (!launcher_({opener, accepted})) {
        engine::Log::Warning("open-address: " + std::string(browser_ ? "the browser's tab" : kOpener) +
                             " did not start for " + Shown(accepted));
        return Outcome::OpenerFailed;
    }
    engine::Log::Info(std::string("open-address: opening ") + (browser_ ? "in a new tab " : "") + accepted);
    return Outcome::Opened;
}

// The flag wins everywhere, even in the browser, where the display variables are not consulted.
bool OpenAddress::DesktopIsHeadless(bool headlessFlag) {
    if (headlessFlag) return true;
    if (engine::kInBrowser) return false;
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as not set.
        return v && *v;
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

OpenAddress& OpenAddress::Install(engine::World& world, Options options) {
    auto service = std::make_shared<OpenAddress>(std::move(options));
    // Taken before the move below, which leaves the pointer empty. The returned reference is good
    // only while something still owns the service.
    OpenAddress& ref = *service;
    world.Provide<OpenAddress>(std::move(service));
    return ref;
}

OpenAddress::Outcome OpenAddress::Open(engine::World& world, std::string_view address) {
    if (OpenAddress* service = world.Get<OpenAddress>()) return service->Open(address);
    // Default options are headless, so this path ends in Refused or WouldOpen and never reaches a
    // launcher.
    OpenAddress fallback(Options{});
    return fallback.Open(address);
}

}  // namespace salon
