/*
 * Runs one rating request for each Start: a wait, a request that yields a ticket, then a launch
 * that uses it, so the two cannot be swapped. Each operation is polled once a frame with no time
 * limit, and a null operation counts as an error.
 */
#include "game/online/services/appreview.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

void appreview::Start() {
    engine::Log::Info("Apppreview | Start() ");
    // Fetched before the routine starts because review() relies on it; null is allowed and
    // reported after the wait.
    _reviewManager = world().Get<engine::ReviewService>();
    StartCoroutine(review());
}

engine::Coroutine appreview::review() {
    engine::Log::Info("Apppreview | review() begin");
    co_await engine::WaitForSeconds(kWaitSeconds);
    if (!_reviewManager) {
        engine::Log::Warning("appreview '" + gameObject()->name + "': no review service is provided");
        engine::Log::Info("Apppreview | review() requestFlowOperation => error");
        co_return;
    }
    std::shared_ptr<const engine::ReviewService::Operation> request = _reviewManager->RequestReviewFlow();
    // Looked at once a frame (a plain loop: nothing with a destructor rides in the awaited expression).
    while (request && !request->isDone) co_await engine::NextFrame();
    if (!request || request->error != engine::ReviewService::kNoError) {
        engine::Log::Info("Apppreview | review() requestFlowOperation => error");
        co_return;
    }
    // Held in the member from here until the launch ends, which is the span HoldsReviewInfo_ can
    // report.
    _playReviewInfo = request->ticket;
    std::shared_ptr<const engine::ReviewService::Operation> launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    while (launch && !launch->isDone) co_await engine::NextFrame();
    engine::Log::Info("Apppreview | review() 1");
    // Dropped before the result is examined, so a failed launch keeps no ticket either.
    _playReviewInfo = {};
    if (!launch || launch->error != engine::ReviewService::kNoError)
        engine::Log::Info("Apppreview | review() launchFlowOperation => error");
    else
        engine::Log::Info("Apppreview | review() end");
}

}  // namespace salon
