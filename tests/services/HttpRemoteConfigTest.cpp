/*
 * Runs HttpRemoteConfig against a local server and a temporary data folder. Fetch and Activate
 * answer through the main-thread queue, which has no game loop here, so the tests pump it
 * themselves. Fetched values stay aside until Activate makes them live and writes them to the kept
 * file, and a later config on the same folder starts from that file. The tests follow this path
 * and then its failures: bad answers, a hanging server, damaged or unreadable kept files and
 * oversized texts in the log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/online/HttpClient.hpp"
#include "platform/online/HttpRemoteConfig.hpp"
#include "tests/online/OnlineSupport.hpp"
#include "tests/online/TestServer.hpp"
#include "tests/prefs/TempDir.hpp"

namespace salon::testing::services {
namespace {

using engine::FetchCompletion;
using engine::FetchInfo;
using engine::HttpRemoteConfig;
using online::PumpUntil;
using online::TestServer;

class RemoteFixture : public ::testing::Test {
protected:
    engine::LogCapture log;
    TestServer server;
    prefs::TempDir data;
    std::shared_ptr<engine::MainThreadQueue> queue = std::make_shared<engine::MainThreadQueue>();
    std::shared_ptr<engine::HttpClient> http = std::make_shared<engine::HttpClient>(queue);
    // Must stay below data, because members are initialised in the order they are declared. One
    // test points it at a folder of its own for each case.
    std::filesystem::path folder = data.Path();  // the data folder the settings are kept in

    // Every config made on the same folder acts as a new start of the game. The default "local"
    // differs from all served and kept texts, so reading it back means that nothing else took
    // effect.
    std::unique_ptr<HttpRemoteConfig> Make(std::string url, std::chrono::milliseconds total = std::chrono::seconds(10)) {
        engine::HttpRemoteConfigOptions options;
        options.url = std::move(url);
        options.dataDir = folder;
        options.limits.totalTimeout = total;
        auto config = std::make_unique<HttpRemoteConfig>(http, queue, options);
        config->SetDefaults({{"more_game_list", "local"}}, nullptr);
        return config;
    }
    // If no answer arrives before the pump gives up, the result is empty and equals neither
    // completion, so the caller's comparison fails instead of the test hanging.
    std::optional<FetchCompletion> FetchNow(HttpRemoteConfig& config) {
        std::optional<FetchCompletion> got;
        config.Fetch(std::chrono::seconds(0), [&](FetchCompletion c) { got = c; });
        EXPECT_FALSE(got) << "never inside the call";
        PumpUntil(*queue, [&] { return got.has_value(); });
        return got;
    }
    // Worked out on each call, since folder can change during a test.
    std::filesystem::path Kept() const { return folder / HttpRemoteConfig::kFileName; }
};

TEST_F(RemoteFixture, FetchedValuesGoLiveOnActivationAndAreThereForAnOfflineStart) {
    // One member of each sort: text is taken as it is, the number and the boolean become "3" and
    // "true", and the object is skipped with a log line while the others still go live.
    server.Put("/settings.json", R"({"more_game_list":"remote","version":3,"on":true,"nested":{"a":1}})",
               "application/json");
    auto config = Make(server.Url("/settings.json"));
    EXPECT_EQ(config->GetString("more_game_list"), "local");
    EXPECT_EQ(FetchNow(*config), FetchCompletion::Completed);
    const FetchInfo info = config->Info();
    EXPECT_EQ(info.lastFetchStatus, FetchInfo::kSuccess);
    EXPECT_FALSE(info.lastFetchTime.empty());
    EXPECT_EQ(config->GetString("more_game_list"), "local") << "not live before activation";
    // Fetching alone writes nothing to disk; the file appears with the activation.
    EXPECT_FALSE(std::filesystem::exists(Kept()));

    bool activated = false;
    config->Activate([&] { activated = true; });
    EXPECT_FALSE(activated) << "never inside the call";
    PumpUntil(*queue, [&] { return activated; });
    EXPECT_EQ(config->GetString("more_game_list"), "remote");
    EXPECT_EQ(config->GetString("version"), "3");
    EXPECT_EQ(config->GetString("on"), "true");
    EXPECT_EQ(config->GetString("nested"), "") << "not text: skipped";
    EXPECT_TRUE(log.Contains("\"nested\""));
    EXPECT_EQ(config->GetString("missing"), "");
    ASSERT_TRUE(std::filesystem::exists(Kept()));

    // A later start with no address reads what was kept, and its fetch fails at once.
    config.reset();
    auto offline = Make("");
    EXPECT_EQ(offline->GetString("more_game_list"), "remote");
    EXPECT_EQ(FetchNow(*offline), FetchCompletion::Faulted);
    EXPECT_EQ(offline->Info().lastFetchStatus, FetchInfo::kFailure);
    EXPECT_EQ(offline->Info().failureReason, FetchInfo::kError);
    // Still the one request from the first start: without an address the server is never asked.
    EXPECT_EQ(server.Hits("/settings.json"), 1);
}

TEST_F(RemoteFixture, ABadAnswerIsAFaultThatLeavesTheValuesAsTheyWere) {
    server.Put("/list.json", "[1, 2]", "application/json");
    // The brackets balance, so only the depth is wrong. The plain "b" after them shows that such
    // an answer is refused as a whole, not just the one member.
    server.Put("/deep.json", R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"b":"x"})",
               "application/json");
    for (const char* path : {"/404", "/500", "/invalid.json", "/list.json", "/empty", "/deep.json"}) {
        SCOPED_TRACE(path);
        auto config = Make(server.Url(path));
        EXPECT_EQ(FetchNow(*config), FetchCompletion::Faulted);
        EXPECT_EQ(config->Info().lastFetchStatus, FetchInfo::kFailure);
        EXPECT_EQ(config->Info().failureReason, FetchInfo::kError);
        // A failed fetch leaves nothing to activate, so the default stays and, as checked after
        // the loop, no file is written.
        config->Activate(nullptr);
        EXPECT_EQ(config->GetString("more_game_list"), "local");
        EXPECT_TRUE(log.Contains(path)) << "the log names the address";
    }
    EXPECT_FALSE(std::filesystem::exists(Kept()));
}

// The limit is 400 ms and the pump waits up to 5 s, so a fetch that ignored its limit would fail
// the assertion. The bound of 3 s leaves room for a slow machine.
TEST_F(RemoteFixture, AHangingServerCostsNoMoreThanTheLimitAndAFetchInFlightIsPending) {
    auto config = Make(server.Url("/hang"), std::chrono::milliseconds(400));
    std::optional<FetchCompletion> got;
    const auto start = online::Clock::now();
    config->Fetch(std::chrono::seconds(0), [&](FetchCompletion c) { got = c; });
    EXPECT_LT(online::SecondsSince(start), 0.05) << "the call returns at once";
    EXPECT_EQ(config->Info().lastFetchStatus, FetchInfo::kPending);
    // An assertion that stops the test, because the next line reads the optional's value.
    ASSERT_TRUE(PumpUntil(*queue, [&] { return got.has_value(); }, std::chrono::milliseconds(5000)));
    EXPECT_EQ(*got, FetchCompletion::Faulted);
    EXPECT_LT(online::SecondsSince(start), 3.0);

    // Gone while its fetch hangs: no continuation runs afterwards.
    bool called = false;
    auto again = Make(server.Url("/hang"));
    again->Fetch(std::chrono::seconds(0), [&](FetchCompletion) { called = true; });
    // Destroys the config while its request is still held by the server.
    again.reset();
    // Lets the held request end now. Without this no answer would come during the pump below, and
    // the check would pass without having tried anything.
    server.ReleaseHangs();
    // The condition is never true, so the queue is pumped for the full 200 ms.
    PumpUntil(*queue, [] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(called);
}

TEST_F(RemoteFixture, AKeptFileThatCannotBeReadBackIsSetAsideAndANewOneKept) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;  // part of the one line
    };
    // The case with a nested member differs from a server answer: there the member is skipped and
    // the rest is used, here the whole file is set aside and even its text "kept" is ignored. The
    // last case is one byte over the size limit.
    const std::vector<Case> cases = {
        {"garbage", "{not json", "parse error"},
        {"nested too deep", R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"b":"x"})",
         "nested deeper than 64"},
        {"not an object", R"(["more_game_list"])", "expected an object"},
        {"members that are not text", R"({"more_game_list":"kept","other":{"a":1}})", "not text: \"other\""},
        {"too large", std::string(HttpRemoteConfig::kMaxFileBytes + 1, ' '), "larger than"},
    };
    server.Put("/settings.json", R"({"more_game_list":"fresh"})", "application/json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so the listing below finds only what this case left behind.
        folder = data.Path() / c.what;
        std::filesystem::create_directory(folder);
        prefs::WriteBytes(Kept(), c.bytes);
        // Cleared just before the config is made, so the single line expected below comes from
        // reading the kept file.
        log.Clear();
        auto config = Make(server.Url("/settings.json"));
        EXPECT_EQ(config->GetString("more_game_list"), "local");
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        EXPECT_NE(line.find(Kept().string()), std::string::npos) << line;
        EXPECT_LT(line.size(), 1500u) << "the file's text is cut";
        const std::vector<std::string> names = prefs::ListNames(folder);
        ASSERT_EQ(names.size(), 1u);
        // The damaged file is renamed within the same folder, which frees its name for the next
        // good one, and the log line gives the new name.
        EXPECT_TRUE(names[0].starts_with(std::string(HttpRemoteConfig::kFileName) + ".damaged-")) << names[0];
        EXPECT_NE(line.find(names[0]), std::string::npos) << line;
        EXPECT_EQ(prefs::ReadBytes(folder / names[0]), c.bytes) << "set aside whole";

        EXPECT_EQ(FetchNow(*config), FetchCompletion::Completed);
        // The queue is not pumped between this and the reset, so writing the file cannot depend on
        // the continuation having run.
        config->Activate(nullptr);
        config.reset();
        EXPECT_EQ(Make("")->GetString("more_game_list"), "fresh") << "a good file took its place";
    }
}

// It may be whole behind a passing fault, and moving a folder away is not ours to do.
TEST_F(RemoteFixture, AKeptFileThatCannotBeOpenedIsLeftAlone) {
    // A folder under the file's name exists but cannot be read as a file, which brings about a
    // failed open without touching permissions.
    std::filesystem::create_directory(Kept());
    auto config = Make("");
    EXPECT_EQ(config->GetString("more_game_list"), "local");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot read '" + Kept().string() + "'"), std::string::npos) << log.Lines()[0];
    // The listing still holds the original name alone, so nothing was renamed to a damaged copy.
    EXPECT_EQ(prefs::ListNames(folder), std::vector<std::string>{HttpRemoteConfig::kFileName});
}

// Keys and texts come from a server: the log gets a cut of them, never all.
TEST_F(RemoteFixture, TheServersTextsAreCutInTheLog) {
    // Two ways for long server text to reach the log: a 20000-character key whose object value is
    // skipped by name, and a 20000-character text ending in \q, which is no valid JSON escape and
    // makes the parser complain.
    const std::string key(20000, 'k');
    server.Put("/settings.json", R"({")" + key + R"(":{"a":1}})", "application/json");
    server.Put("/broken.json", R"({"a":")" + std::string(20000, 'x') + R"(\q"})", "application/json");
    for (const char* path : {"/settings.json", "/broken.json"}) {
        SCOPED_TRACE(path);
        log.Clear();
        auto config = Make(server.Url(path));
        // The outcome is not compared, as only the lines logged on the way matter here.
        FetchNow(*config);
        ASSERT_FALSE(log.Lines().empty());
        // The failure message is cut as well, so a line that is too long does not flood the test
        // output.
        for (const std::string& line : log.Lines()) EXPECT_LT(line.size(), 1500u) << line.substr(0, 200);
        EXPECT_TRUE(log.Contains("kkkk") || log.Contains("xxxx")) << "a cut, not nothing";
    }
}

}  // namespace
}  // namespace salon::testing::services
