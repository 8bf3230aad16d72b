/*
 * Asks the app services at start whether their dependencies can be used, and calls for the default
 * instance only on an Available answer; otherwise a log line is all that happens.
 */
#include "game/online/services/CrashlyticInit.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/online/AppServices.hpp"

namespace salon {

void CrashlyticInit::Start() {
    auto* services = world().Get<engine::AppServices>();
    if (!services) {
        engine::Log::Warning("CrashlyticInit: no app-services check is provided; crash reporting is not started");
        return;
    }
    // The services outlive every scene; the pointer is not the behaviour's.
    services->CheckAndFixDependencies([services](engine::DependencyStatus status) {
        // Only the services pointer is captured, so an answer arriving after this object is gone
        // does not reach into it.
        if (status == engine::DependencyStatus::Available) services->DefaultInstance();
        else
            engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                               engine::DependencyStatusName(status));
    });
}

}  // namespace salon
