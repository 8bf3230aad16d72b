/*
 * Decides whether an address may leave the game and, when it may, hands it to the desktop's
 * opener. Open runs AddressProblem first, which checks length and characters before scheme and
 * host, so the later parsing sees only plain ASCII that an address may hold. Only an empty problem
 * lets the address go on; the headless flag then chooses between a log line and the launcher. The
 * static Open takes the same road through the world's service, or through a temporary headless one
 * when there is none.
 */
#include "game/shell/OpenAddress.hpp"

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

// Counts the characters read from the address, not those written: an escaped byte grows to four
// characters, so 80 can become 320.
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
std::string HostProblem(std::string_view authority) {
    if (authority.empty()) return "it names no host";
    if (authority.find('@') != std::string_view::npos) return "a user name before the host hides where it leads";
    std::string_view host = authority, port;
    // Brackets are handled first because an IPv6 host has colons of its own: "[a:b]:80" gives host
    // "a:b" and port ":80", where a split at the first colon would give "[a".
    if (host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return "its host is malformed";
        port = host.substr(close + 1);
        host = host.substr(1, close - 1);
        if (host.empty() || !std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }))
            return "its host is malformed";
    } else {
        const size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty()) return "it names no host";
        if (!std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; }))
            return "its host is malformed";
        if (host.front() == '.' || host.front() == '-') return "its host is malformed";
    }
    // The port still carries its colon, so sizes 2 to 6 mean one to five digits. Text straight
    // after a closing bracket also lands here and fails for want of the colon.
    if (!port.empty()) {
        if (port.front() != ':' || port.size() < 2 || port.size() > 6 ||
            !std::all_of(port.begin() + 1, port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return "its port is malformed";
    }
    return {};
}

// The address as a log line may show it: cut short, and nothing that could break the line.
std::string Shown(std::string_view address) {
    std::string out;
    for (size_t i = 0; i < address.size() && i < kShownLength; ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        // The quote and the backslash are escaped too, so the address cannot end the quoted text
        // early; a newline comes out as \x0a.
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

std::string AddressProblem(std::string_view address) {
    if (address.empty()) return "it is empty";
    if (address.size() > kMaxAddressLength) return "it is longer than " + std::to_string(kMaxAddressLength) + " characters";
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return "it holds a control character";
        if (c == ' ') return "it holds a space";
        if (c >= 0x80) return "it holds a character outside plain ASCII";
        // The tests above leave only printable ASCII, so ch can go into the message as it is.
        if (!AddressChar(c)) return std::string("it holds '") + ch + "', which an address may not";
    }
    // The order of the two does not matter: they differ at the fifth character, so no address
    // matches both.
    for (std::string_view web : {"https://", "http://"}) {
        if (!StartsWithNoCase(address, web)) continue;
        const std::string_view rest = address.substr(web.size());
        // The host part ends at the first '/', '?' or '#', so "host:80/x?y" passes on "host:80"
        // and an '@' further along is no user name. With none of them, the whole rest is taken.
        return HostProblem(rest.substr(0, rest.find_first_of("/?#")));
    }
    if (StartsWithNoCase(address, "market://")) {
        if (address.size() == std::string_view("market://").size()) return "it names no store page";
        return {};
    }
    return "only http, https and market addresses leave the game";
}

// An empty launcher is replaced here, so Open can call launcher_ without testing it; calling an
// empty std::function throws.
OpenAddress::OpenAddress(Options options) : headless_(options.headless), launcher_(std::move(options.launcher)) {
    if (!launcher_) launcher_ = [](const std::vector<std::string>& argv) { return engine::SpawnProgram(argv); };
}

OpenAddress::Outcome OpenAddress::Open(std::string_view address) {
    if (const std::string problem = AddressProblem(address); !problem.empty()) {
        engine::Log::Warning("open-address: refused " + Shown(address) + ": " + problem);
        return Outcome::Refused;
    }
    const std::string accepted(address);
    if (headless_) {
        engine::Log::Info("would open " + accepted);
        return Outcome::WouldOpen;
    }
    // True means only that the opener started, so Opened does not promise that a page was shown.
    if (!launcher_({kOpener, accepted})) {
        engine::Log::Warning("open-address: " + std::string(kOpener) + " did not start for " + Shown(address));
        return Outcome::OpenerFailed;
    }
    engine::Log::Info("open-address: opening " + accepted);
    return Outcome::Opened;
}

bool OpenAddress::DesktopIsHeadless(bool headlessFlag) {
    if (headlessFlag) return true;
    // A variable set to an empty string counts as not set; either display variable with a value is
    // enough.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

OpenAddress& OpenAddress::Install(engine::World& world, Options options) {
    auto service = std::make_shared<OpenAddress>(std::move(options));
    // Taken before the move, which leaves service null. The reference is good only while something
    // still owns the object.
    OpenAddress& ref = *service;
    world.Provide<OpenAddress>(std::move(service));
    return ref;
}

OpenAddress::Outcome OpenAddress::Open(engine::World& world, std::string_view address) {
    if (OpenAddress* service = world.Get<OpenAddress>()) return service->Open(address);
    // Default options are headless, so this one logs an accepted address and never reaches the
    // launcher.
    OpenAddress fallback(Options{});
    return fallback.Open(address);
}

}  // namespace salon
