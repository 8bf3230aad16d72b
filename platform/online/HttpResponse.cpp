#include "platform/online/HttpClient.hpp"

#include <algorithm>
#include <cctype>

#include "platform/online/AddressText.hpp"

namespace engine {

std::string AddressTextProblem(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (url.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return "the address holds a line break";
    return {};
}

std::string SchemeProblem(std::string_view scheme) {
    std::string s(scheme);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s == "http" || s == "https" ? std::string() : "scheme '" + s + "' is not http or https";
}

std::string AddressProblem(std::string_view url) {
    if (std::string why = AddressTextProblem(url); !why.empty()) return why;
    const auto colon = url.find(':');
    const auto isSchemeChar = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])) ||
        !std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), isSchemeChar))
        return "not an address";
    if (std::string why = SchemeProblem(url.substr(0, colon)); !why.empty()) return why;
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return "not an address";
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') host = host.substr(0, host.find(']') + 1);
    else host = host.substr(0, host.find(':'));
    if (host.empty() || host == "[]") return "no host";
    return {};
}

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "ok";
        case HttpError::Refused: return "refused";
        case HttpError::ConnectionFailed: return "connection failed";
        case HttpError::Timeout: return "timeout";
        case HttpError::TooLarge: return "too large";
        case HttpError::HttpStatus: return "http status";
    }
    return "unknown";
}

std::string HttpResponse::Describe() const {
    std::string s = "'" + url + "': " + HttpErrorName(error);
    if (error == HttpError::HttpStatus || (error == HttpError::None && status != 0))
        s.append(" ").append(std::to_string(status));
    if (!detail.empty()) s += " (" + detail + ")";
    return s;
}

}  // namespace engine
