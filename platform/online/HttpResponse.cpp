#include "platform/online/HttpClient.hpp"

namespace engine {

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
