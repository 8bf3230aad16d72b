/*
 * Turns catalogue text into records and back through the JSON field table, and shortens such text
 * for log lines.
 */
#include "game/online/catalogue/RootData.hpp"

namespace salon {

CatalogueRead ReadCatalogue(std::string_view text) {
    CatalogueRead read;
    if (text.empty()) {
        read.error = "the catalogue text is empty";
        return read;
    }
    engine::JsonRead<RootData> json = engine::ReadJson<RootData>(text);
    if (json.ok()) read.data = std::move(*json.value);
    else read.error = std::move(json.error);
    return read;
}

std::string WriteCatalogue(const RootData& data) { return engine::WriteJson(data); }

std::string TextForLog(std::string_view text) {
    if (text.size() <= kLoggedTextLimit) return std::string(text);
    // The note comes on top of the 512 bytes kept and gives the full size: a 2000-byte text ends
    // in "... (2000 bytes)".
    return std::string(text.substr(0, kLoggedTextLimit)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace salon
