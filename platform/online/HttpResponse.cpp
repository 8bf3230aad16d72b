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
