#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// The store's in-game rating dialog. Both steps are asynchronous: each returns an operation the
// caller looks at once per frame until it is done. Whether the dialog really shows is the store's
// decision; the game only learns whether the steps failed.
class ReviewService {
public:
    // Error codes of an operation; 0 is no error.
    static constexpr int kNoError = 0;
    static constexpr int kNoStore = 1;        // no store on this device
    static constexpr int kInvalidTicket = 2;  // a launch with a ticket the store did not give

    // A review-flow ticket: what a request gives and a launch takes.
    struct Ticket {
        std::uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    struct Operation {
        bool isDone = false;
        int error = kNoError;
        Ticket ticket;  // a request's result, without error
    };

    virtual ~ReviewService() = default;
    virtual std::shared_ptr<const Operation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<const Operation> LaunchReviewFlow(Ticket ticket) = 0;
};

}  // namespace engine
