#pragma once
#include "game/online/catalogue/MoreData.hpp"
#include "platform/core/Component.hpp"

namespace salon {

// What every list copies from its template: an item that shows one catalogue entry.
class MoreItemBase : public engine::Behaviour {
public:
    virtual void FillData(const MoreData&) {}
};

}  // namespace salon
