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

// An empty text is a failure of its own, named as such; so is anything that is not a catalogue.
CatalogueRead ReadCatalogue(std::string_view text);
// Compact, members in the table's order.
std::string WriteCatalogue(const RootData& data);

// Catalogue texts in log lines are cut here: a long body is no use in the log and floods it.
inline constexpr std::size_t kLoggedTextLimit = 512;
std::string TextForLog(std::string_view text);

}  // namespace salon

template <>
struct engine::JsonRecord<salon::RootData> {
    static constexpr auto fields = std::tuple{engine::JsonField{"moreDatas", &salon::RootData::moreDatas}};
};
