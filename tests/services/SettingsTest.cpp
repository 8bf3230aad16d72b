/*
 * Checks how the online addresses are settled, from a file and then from command-line overrides,
 * and how the services check turns a missing piece into a status. The settings tests write real
 * files to a temporary directory and capture the log, because refused input must be named as well
 * as ignored. The services test puts the same probe through the direct decision and through the
 * queued check, and the two must agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/OnlineOptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MainThreadQueue.hpp"
#include "platform/online/AppServices.hpp"
#include "platform/online/OnlineSettings.hpp"
#include "tests/online/OnlineSupport.hpp"
#include "tests/prefs/TempDir.hpp"

namespace salon::testing::services {
namespace {

TEST(OnlineSettingsFile, GoodLinesAreReadAndEachBadOneIsNamedWithFileAndLine) {
    prefs::TempDir dir;
    const auto file = dir.Path() / "online.cfg";
    prefs::WriteBytes(file,
                      "# comment\n"
                      "remote_config_url = https://example.com/settings.json   # trailing comment\n"
                      "\n"
                      "catalogue_url=http://example.com/c.json\n"
                      "colour = blue\n"
                      "just words\n"
                      "crash_report_url = ftp://example.com/\n");
    engine::LogCapture log;
    engine::OnlineSettings s;
    // Filled in beforehand so that a refused line can be told from one that clears the setting.
    s.crashReportUrl = "https://kept.example.com/";
    // The result is true although three of the lines are bad: each is logged and passed over, and
    // the rest still count.
    ASSERT_TRUE(engine::ReadOnlineSettingsFile(file, s));
    EXPECT_EQ(s.remoteConfigUrl, "https://example.com/settings.json");
    EXPECT_EQ(s.catalogueUrl, "http://example.com/c.json");
    EXPECT_EQ(s.crashReportUrl, "https://kept.example.com/") << "a refused address leaves the setting";
    EXPECT_TRUE(log.Contains(file.string() + ":5: unknown key 'colour'"));
    EXPECT_TRUE(log.Contains(file.string() + ":6: expected 'key = value'"));
    EXPECT_TRUE(log.Contains(file.string() + ":7: crash_report_url"));
    // Exactly three, one for each bad line; the good lines, the comment and the blank line log
    // nothing.
    EXPECT_EQ(log.Lines().size(), 3u);

    engine::OnlineSettings none;
    // A file that is not there gives false, unlike one that merely has bad lines, and its name is
    // logged.
    EXPECT_FALSE(engine::ReadOnlineSettingsFile(dir.Path() / "missing.cfg", none));
    EXPECT_TRUE(log.Contains("missing.cfg"));
}

TEST(OnlineSettingsFile, TheCommandLineWinsEvenToSwitchAServiceOff) {
    prefs::TempDir dir;
    const auto file = dir.Path() / "online.cfg";
    prefs::WriteBytes(file, "remote_config_url = https://a.example.com/\ncatalogue_url = https://b.example.com/\n"
                            "crash_report_url = https://c.example.com/\n");
    engine::LogCapture log;
    OnlineOverrides given;
    // Each setting also has a valid address in the file, so the results show which side won. This
    // plain http address replaces the file's, while the file: address below is refused and leaves
    // the file's https one in force.
    given.remoteConfigUrl = "http://127.0.0.1:9/settings.json";
    given.catalogueUrl = "";
    given.crashReportUrl = "file:///etc/passwd";
    const engine::OnlineSettings s = ResolveOnlineSettings(file, given);
    EXPECT_EQ(s.remoteConfigUrl, "http://127.0.0.1:9/settings.json");
    EXPECT_EQ(s.catalogueUrl, "");
    EXPECT_EQ(s.crashReportUrl, "https://c.example.com/") << "a refused override is ignored";
    EXPECT_TRUE(log.Contains("--crash-report-url 'file:///etc/passwd'"));
}

TEST(AppServicesCheck, TheFirstMissingPieceNamesTheStatus) {
    using engine::DependencyStatus;
    // The first three rows each lack exactly one piece, so the status can be tied to it; the last
    // row has all three and is Available.
    struct Case {
        bool address, http, network;
        DependencyStatus expected;
        const char* name;
    };
    for (const Case& c : {Case{false, true, true, DependencyStatus::UnavailableNotConfigured, "UnavailableNotConfigured"},
                          Case{true, false, true, DependencyStatus::UnavailableNoHttp, "UnavailableNoHttp"},
                          Case{true, true, false, DependencyStatus::UnavailableNoNetwork, "UnavailableNoNetwork"},
                          Case{true, true, true, DependencyStatus::Available, "Available"}}) {
        SCOPED_TRACE(c.name);
        // Copied to a local so that the probe's lambda holds its own value and does not refer back
        // to the row.
        const bool network = c.network;
        engine::DesktopAppServices::Probe probe{c.address, c.http, [network] { return network; }};
        EXPECT_EQ(engine::DesktopAppServices::Decide(probe), c.expected);
        EXPECT_STREQ(engine::DependencyStatusName(c.expected), c.name);

        // The real check answers later, through the main-thread queue.
        auto queue = std::make_shared<engine::MainThreadQueue>();
        engine::DesktopAppServices services(probe, queue);
        std::optional<DependencyStatus> got;
        // The callback only fills got once the queue is pumped on this thread, so got is still
        // empty right after the call. The answer must then equal what Decide gave for the same
        // probe.
        services.CheckAndFixDependencies([&](DependencyStatus s) { got = s; });
        EXPECT_FALSE(got);
        ASSERT_TRUE(online::PumpUntil(*queue, [&] { return got.has_value(); }));
        EXPECT_EQ(*got, c.expected);
    }
}

}  // namespace
}  // namespace salon::testing::services
