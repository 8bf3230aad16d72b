/*
 * Converts catalogue text to data and back, and is where the limit on the number of games is
 * applied. ReadCatalogue reports failure through the error text and leaves data unset, so callers
 * must test ok() before using it.
 */
#include "game/online/catalogue/RootData.hpp"

#include "platform/core/Log.hpp"

namespace salon {

CatalogueRead ReadCatalogue(std::string_view text, std::string_view source) {
    CatalogueRead read;
    if (text.empty()) {
        read.error = "the catalogue text is empty (in " + std::string(source) + ")";
        return read;
    }
    engine::JsonRead<RootData> json = engine::ReadJson<RootData>(text);
    if (!json.ok()) {
        read.error = json.error + " (in " + std::string(source) + ")";
        return read;
    }
    std::vector<MoreData>& games = json.value->moreDatas;
    if (games.size() > kMaxGames) {
        engine::Log::Warning("catalogue (in " + std::string(source) + "): showing the first " +
                             std::to_string(kMaxGames) + " of " + std::to_string(games.size()) + " games, dropped " +
                             std::to_string(games.size() - kMaxGames));
        // The list is a reference into json.value, so the cut must come before the move below.
        // With 50 games the last 2 go and the order of the rest is kept.
        games.resize(kMaxGames);
    }
    read.data = std::move(*json.value);
    return read;
}

std::string WriteCatalogue(const RootData& data) { return engine::WriteJson(data); }

}  // namespace salon
