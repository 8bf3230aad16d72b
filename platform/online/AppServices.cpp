/*
 * Decides whether the online services can run on this device and reports the answer through the
 * main-thread queue. CheckAndFixDependencies copies the probe into a job for the worker, which
 * runs Decide and posts the status back, so a slow probe never blocks the caller. DefaultInstance
 * only marks the services as up; it does not run the check itself.
 */
#include "platform/online/AppServices.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include "platform/core/Log.hpp"

namespace engine {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableNotConfigured: return "UnavailableNotConfigured";
        case DependencyStatus::UnavailableNoNetwork: return "UnavailableNoNetwork";
        case DependencyStatus::UnavailableNoHttp: return "UnavailableNoHttp";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

bool HasNetworkInterface() {
#ifdef __EMSCRIPTEN__
    // The page cannot list interfaces; the browser's own word stands for them.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* a = list; a && !found; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        // An entry can come without an address, and an interface can be up without running, as
        // with an unplugged cable; neither counts. The first match ends the loop.
        found = a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return found;
#endif
}

DesktopAppServices::DesktopAppServices(Probe probe, std::shared_ptr<MainThreadQueue> mainThread)
    : probe_(std::move(probe)), mainThread_(std::move(mainThread)) {}

DesktopAppServices::~DesktopAppServices() { worker_.Stop(); }

DependencyStatus DesktopAppServices::Decide(const Probe& probe) {
    if (!probe.addressConfigured) return DependencyStatus::UnavailableNotConfigured;
    if (!probe.httpStarted) return DependencyStatus::UnavailableNoHttp;
    // Asked last, so a missing address or client is reported without calling the probe. An empty
    // function falls back to the real interfaces.
    const bool network = probe.network ? probe.network() : HasNetworkInterface();
    if (!network) return DependencyStatus::UnavailableNoNetwork;
    return DependencyStatus::Available;
}

void DesktopAppServices::CheckAndFixDependencies(Done done) {
    if (!done) return;
    // The probe is copied: the worker may outlive nothing it was given.
    const bool posted = worker_.Post([probe = probe_, queue = mainThread_, done]() mutable {
        // Decide is static and sees only the copied probe, so the job touches no member of this
        // object.
        const DependencyStatus status = Decide(probe);
        if (!queue->Post([done = std::move(done), status] { done(status); }))
            Log::Warning("app services: the check ended after the game closed its queue; its answer is dropped");
    });
    if (!posted) Log::Warning("app services: the check was asked after shutdown; it will not answer");
}

void DesktopAppServices::DefaultInstance() {
    // The exchange lets exactly one of several simultaneous callers go on to the log line.
    if (up_.exchange(true)) return;
    Log::Info("app services: up");
}

bool DesktopAppServices::IsConnected() const { return probe_.network ? probe_.network() : HasNetworkInterface(); }

}  // namespace engine
