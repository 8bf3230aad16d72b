#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/MainThreadQueue.hpp"
#include "platform/online/Worker.hpp"

namespace engine {

// What the services check found; 0 means the online services can run, every other value is a
// reason they cannot, named for the log.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableNotConfigured = 1,  // no address set for the remote settings
    UnavailableNoNetwork = 2,      // no network interface is up
    UnavailableNoHttp = 3,         // the HTTP client is not there
    UnavailableOther = 4,
};
const char* DependencyStatusName(DependencyStatus status);

// Whether any network interface other than loopback is up. Asks the kernel, never the network:
// returns at once, also while a DNS server or a router stalls.
bool HasNetworkInterface();

// The app-services initialiser: the check that the online services can run on this device, and
// bringing them up once they can.
class AppServices {
public:
    using Done = std::function<void(DependencyStatus)>;
    virtual ~AppServices() = default;

    // `done` runs later, never inside this call, and not necessarily on the main thread.
    virtual void CheckAndFixDependencies(Done done) = 0;
    // Brings the services up (once; later calls do nothing). Any thread.
    virtual void DefaultInstance() = 0;
    // Whether the device has a network to reach the services through.
    virtual bool IsConnected() const = 0;
};

// The desktop's check: an address to ask, an HTTP client to ask with, and a network to ask over.
// The check runs on a worker thread; its answer is handed to the main-thread queue.
class DesktopAppServices final : public AppServices {
public:
    struct Probe {
        bool addressConfigured = false;
        bool httpStarted = false;
        std::function<bool()> network;  // empty: HasNetworkInterface
    };

    DesktopAppServices(Probe probe, std::shared_ptr<MainThreadQueue> mainThread);
    ~DesktopAppServices() override;

    // The first reason that holds, in the order of Probe's fields; Available when none does.
    static DependencyStatus Decide(const Probe& probe);

    void CheckAndFixDependencies(Done done) override;
    void DefaultInstance() override;
    bool IsConnected() const override;
    bool up() const { return up_; }

private:
    Probe probe_;
    std::shared_ptr<MainThreadQueue> mainThread_;
    Worker worker_;
    std::atomic<bool> up_{false};
};

}  // namespace engine
