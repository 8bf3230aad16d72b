#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/online/catalogue/MoreData.hpp"
#include "platform/online/Json.hpp"

namespace salon {

// The whole catalogue: the games in the order they are shown.
struct RootData {
    std::vector<MoreData> moreDatas;
};

// A catalogue text read, or why it could not be.
struct CatalogueRead {
    std::optional<RootData> data;
    std::string error;
    bool ok() const { return data.has_value(); }
};

// Games past this many are dropped: each one costs a tile, an icon and its picture, and a list of
// thousands would take the title's frame rate and hundreds of megabytes with it.
inline constexpr std::size_t kMaxGames = 48;

// An empty text is a failure of its own, named as such; so is anything that is not a catalogue.
// `source` says where the text came from ("the remote setting 'more_game_list'"); the error ends
// with it, and so does the one line that tells how many games were dropped.
CatalogueRead ReadCatalogue(std::string_view text, std::string_view source);
// Compact, members in the table's order.
std::string WriteCatalogue(const RootData& data);

}  // namespace salon

template <>
struct engine::JsonRecord<salon::RootData> {
    static constexpr auto fields = std::tuple{engine::JsonField{"moreDatas", &salon::RootData::moreDatas}};
};
