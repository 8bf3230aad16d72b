#pragma once
#include <cstdint>

namespace salon {

// What the services' façade reports to a caller's status callback.
enum class FirebaseStatus : std::int32_t {
    UnAvailable = 0,
    Checking = 1,
    Available = 2,
    Initialing = 3,
    Initialized = 4,
    Getting = 5,
    Completed = 6,
    Faulted = 7,
    Canceled = 8,
    TimeOut = 9,
    NoInternet = 10,
    UnkownError = 11,
};

}  // namespace salon
