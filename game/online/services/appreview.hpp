#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Coroutine.hpp"
#include "platform/online/ReviewService.hpp"

namespace salon {

// Asks the store for its rating dialog each time its object first becomes active, i.e. each time
// its scene loads. No counter or condition of its own: whether the dialog shows is the store's call.
// Only a grown-up's page carries it.
class appreview final : public engine::Cloneable<appreview> {
public:
    static constexpr double kWaitSeconds = 1.0;

    void Start() override;

    bool HoldsReviewInfo_() const { return static_cast<bool>(_playReviewInfo); }
    bool HasReviewManager_() const { return _reviewManager != nullptr; }

private:
    engine::Coroutine review();

    engine::ReviewService* _reviewManager = nullptr;
    engine::ReviewService::Ticket _playReviewInfo;
};

}  // namespace salon
