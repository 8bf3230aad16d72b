#pragma once
#include <memory>

#include "platform/core/Component.hpp"

namespace salon {

// Starts the crash reporting once the services check passes. Its continuation may run on a
// worker thread, so it touches no game state: only the services and the log.
class CrashlyticInit final : public engine::Cloneable<CrashlyticInit> {
public:
    void Start() override;
};

}  // namespace salon
