#pragma once
#include <memory>

#include "platform/core/MainThreadQueue.hpp"
#include "platform/online/ReviewService.hpp"

namespace engine {

// The desktop has no store: a request ends with kNoStore, and a launch (which no ticket of ours
// can reach) with kInvalidTicket. Each completes in a later frame, through the main-thread queue,
// as a store's answer would.
class DesktopReviewService final : public ReviewService {
public:
    explicit DesktopReviewService(std::shared_ptr<MainThreadQueue> mainThread);

    std::shared_ptr<const Operation> RequestReviewFlow() override;
    std::shared_ptr<const Operation> LaunchReviewFlow(Ticket ticket) override;

private:
    std::shared_ptr<const Operation> CompleteLater_(int error);

    std::shared_ptr<MainThreadQueue> mainThread_;
};

}  // namespace engine
