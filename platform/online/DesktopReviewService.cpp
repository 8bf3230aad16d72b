#include "platform/online/DesktopReviewService.hpp"

namespace engine {

DesktopReviewService::DesktopReviewService(std::shared_ptr<MainThreadQueue> mainThread)
    : mainThread_(std::move(mainThread)) {}

std::shared_ptr<const ReviewService::Operation> DesktopReviewService::CompleteLater_(int error) {
    auto operation = std::make_shared<Operation>();
    auto finish = [operation, error] {
        operation->error = error;
        operation->isDone = true;
    };
    // A closed queue means the game is ending; the operation is answered at once so no one waits.
    if (!mainThread_ || !mainThread_->Post(finish)) finish();
    return operation;
}

std::shared_ptr<const ReviewService::Operation> DesktopReviewService::RequestReviewFlow() {
    return CompleteLater_(kNoStore);
}

std::shared_ptr<const ReviewService::Operation> DesktopReviewService::LaunchReviewFlow(Ticket) {
    return CompleteLater_(kInvalidTicket);
}

}  // namespace engine
