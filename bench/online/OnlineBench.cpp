#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/online/HttpClient.hpp"
#include "tests/online/TestServer.hpp"

// What the frame loop pays for the network: the longest single main-thread call (sending,
// cancelling, draining answers) while a server hangs and while an endless body is cut at its cap,
// and how far the process's peak memory rises during such a body.
namespace {
using namespace engine;
using salon::testing::online::TestServer;
using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Resident and peak resident memory in KiB, from /proc; -1 when not readable.
long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return -1;
}

// Lowers the peak-resident mark to the current size (Linux 4.0+), so the next peak is this stretch's.
bool ResetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    return static_cast<bool>(out.flush());
}

void BM_MainThreadCallsWhileARequestHangs(benchmark::State& state) {
    auto queue = std::make_shared<MainThreadQueue>();
    TestServer server;
    HttpClient client(queue);
    HttpLimits longWait;
    longWait.totalTimeout = std::chrono::minutes(1);
    client.Get(server.Url("/hang"), [](const HttpResponse&) {}, longWait);
    while (server.Hanging() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const std::string url = server.Url("/hang");
    double longest = 0, over100us = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        HttpClient::RequestId id = client.Get(url, [](const HttpResponse&) {}, longWait);
        client.Cancel(id);
        queue->Drain();
        const double us = MicrosecondsSince(start);
        longest = std::max(longest, us);
        over100us += us > 100 ? 1 : 0;
    }
    state.counters["longest_call_us"] = longest;
    // A shared machine preempts now and then; this tells an outlier from a pattern.
    state.counters["calls_over_100us"] = over100us;
    client.Shutdown();
}
BENCHMARK(BM_MainThreadCallsWhileARequestHangs);

void BM_OverCapBodyOnTheMainThread(benchmark::State& state) {
    auto queue = std::make_shared<MainThreadQueue>();
    TestServer server;
    HttpClient client(queue);
    HttpLimits limits;
    limits.maxBodyBytes = static_cast<std::size_t>(state.range(0)) * 1024;
    const std::string url = server.Url("/big");

    double longest = 0, peakGrowthKb = 0, received = 0;
    bool peakKnown = true;
    for (auto _ : state) {
        peakKnown = peakKnown && ResetPeak();
        const long before = StatusKb("VmRSS:");
        bool answered = false;
        std::size_t bytes = 0;
        auto start = Clock::now();
        client.Get(url, [&](const HttpResponse& r) {
            answered = true;
            bytes = r.bytesReceived;
        }, limits);
        longest = std::max(longest, MicrosecondsSince(start));
        while (!answered) {
            start = Clock::now();
            queue->Drain();
            longest = std::max(longest, MicrosecondsSince(start));
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // the rest of a frame
        }
        peakGrowthKb = std::max(peakGrowthKb, static_cast<double>(StatusKb("VmHWM:") - before));
        received = std::max(received, static_cast<double>(bytes));
    }
    state.counters["longest_call_us"] = longest;
    state.counters["cap_kib"] = static_cast<double>(state.range(0));
    state.counters["received_kib"] = received / 1024;
    state.counters["peak_rss_growth_kib"] = peakKnown ? peakGrowthKb : -1;
    state.counters["server_sent_mib"] = static_cast<double>(server.bigBytesSent()) / (1024 * 1024);
}
BENCHMARK(BM_OverCapBodyOnTheMainThread)->Arg(256)->Arg(4096)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
