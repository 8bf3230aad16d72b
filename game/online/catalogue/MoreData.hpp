#pragma once
#include <string>
#include <tuple>

#include "platform/online/Json.hpp"

namespace salon {

// One of the developer's other games as the catalogue lists it.
struct MoreData {
    std::string name;     // shown under the icon
    std::string uri;      // the icon picture
    std::string uriLink;  // opened on a tap, after the grown-up check
};

}  // namespace salon

template <>
struct engine::JsonRecord<salon::MoreData> {
    static constexpr auto fields = std::tuple{engine::JsonField{"name", &salon::MoreData::name},
                                              engine::JsonField{"uri", &salon::MoreData::uri},
                                              engine::JsonField{"uriLink", &salon::MoreData::uriLink}};
};
