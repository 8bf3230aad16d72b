// Every address that leaves the game: which are refused and how that is said, what the desktop's
// opener is given, and that a headless run opens nothing.
#include "game/gate/OpenAddress.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/SpawnProgram.hpp"
#include "platform/core/World.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::gate {
namespace {

// Records what would have been started instead of starting it.
struct FakeLauncher {
    // One argument list per launch, in call order, so the size counts launches and an empty vector
    // shows that the opener was not reached.
    std::vector<std::vector<std::string>> runs;
    // The answer handed back to the service. With false the attempt is still recorded, but the
    // service is told that the program did not start.
    bool starts = true;
    // The returned function holds a pointer to this object and writes into its runs, so the fake
    // has to stay in place for as long as a service may still call it. The tests therefore declare
    // the fake before the service that uses it.
    OpenAddress::Launcher Get() {
        return [this](const std::vector<std::string>& argv) {
            runs.push_back(argv);
            return starts;
        };
    }
};

// Runs each address twice: through CheckAddress for the exact reason, then through a service that
// could really launch, to see that the reason reaches the log and the launcher stays untouched.
TEST(OpenAddress, RefusesWhatIsNotAPlainWebOrStoreAddressWithOneQuotedLineSayingWhy) {
    using R = AddressRefusal;
    struct Case {
        const char* what;
        std::string address;
        R why;
        const char* shown;  // how the log line quotes it
    };
    // Where an address breaks more than one rule, the row also fixes which reason is given. In the
    // shell command row the semicolon is no offence, since a path with one is accepted in the next
    // test, so the space is what refuses it. Bytes that can't be printed are expected as escapes:
    // a newline shows as a backslash followed by x0a.
    const std::vector<Case> cases = {
        {"a script", "javascript:alert(1)", R::OtherScheme, "\"javascript:alert(1)\""},
        {"a local file", "file:///etc/passwd", R::OtherScheme, "\"file:///etc/passwd\""},
        {"a space in the host", "https://a b", R::Space, "\"https://a b\""},
        {"no host", "http://", R::NoHost, "\"http://\""},
        {"a port with no host", "https://:8080/x", R::NoHost, "\"https://:8080/x\""},
        {"a shell command after it", "https://example.com/;rm -rf ~", R::Space, "\"https://example.com/;rm -rf ~\""},
        {"a newline", "https://example.com/\nrm", R::ControlCharacter, "\"https://example.com/\\x0arm\""},
        {"a user name hiding the host", "https://store.example@evil.example/", R::UserName,
         "\"https://store.example@evil.example/\""},
        {"a quote", "https://example.com/\"x", R::ForbiddenCharacter, "\"https://example.com/\\x22x\""},
        {"a letter outside ASCII", "https://exa\xc3\xa9mple.com/", R::NotPlainAscii, "\"https://exa\\xc3\\xa9mple.com/\""},
        {"a bad host", "https://-example.com/", R::MalformedHost, "\"https://-example.com/\""},
        {"a port past 65535", "https://example.com:80090/", R::PortOutOfRange, "\"https://example.com:80090/\""},
        {"port 65536", "https://example.com:65536", R::PortOutOfRange, "\"https://example.com:65536\""},
        {"port 99999", "http://localhost:99999", R::PortOutOfRange, "\"http://localhost:99999\""},
        {"port 0", "http://example.com:0/x", R::PortOutOfRange, "\"http://example.com:0/x\""},
        {"an empty port", "https://example.com:/x", R::MalformedPort, "\"https://example.com:/x\""},
        {"a port of letters", "https://[::1]:http/", R::MalformedPort, "\"https://[::1]:http/\""},
        {"an empty store page", "market://", R::NotAStorePage, "\"market://\""},
        {"a command after the store", "market://;xcalc", R::NotAStorePage, "\"market://;xcalc\""},
        {"a store page the game never builds", "market://launch?id=com.example.salon", R::NotAStorePage,
         "\"market://launch?id=com.example.salon\""},
        {"no package", "market://details?id=", R::NotAStorePage, "\"market://details?id=\""},
        {"a package of one name", "market://details?id=salon", R::NotAStorePage, "\"market://details?id=salon\""},
        {"more after the package", "market://details?id=com.example.salon&x=;y", R::NotAStorePage,
         "\"market://details?id=com.example.salon&x=;y\""},
        {"a package starting with a digit", "market://details?id=com.1salon", R::NotAStorePage,
         "\"market://details?id=com.1salon\""},
        {"no developer", "market://search?q=pub:", R::NotAStorePage, "\"market://search?q=pub:\""},
        {"a search that is not the developer's", "market://search?q=salon", R::NotAStorePage,
         "\"market://search?q=salon\""},
        {"more after the developer", "market://search?q=pub:Salon&c=apps", R::NotAStorePage,
         "\"market://search?q=pub:Salon&c=apps\""},
        {"nothing", "", R::Empty, "\"\""},
        {"10 kB", "https://example.com/" + std::string(10000, 'a'), R::TooLong, "characters)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckAddress(c.address).refusal, c.why);
        // A new recorder for each row keeps the count of log lines below to this one address.
        Recorder rec;
        rec.CaptureLog();
        FakeLauncher opener;
        // Headless is off on purpose: a launcher that stays unused then proves the refusal, not
        // the headless mode.
        OpenAddress service({.headless = false, .launcher = opener.Get()});
        EXPECT_EQ(service.Open(c.address), OpenAddress::Outcome::Refused);
        EXPECT_TRUE(opener.runs.empty());
        // Fatal, because the next line reads element 0. It ends the whole test, so later rows are
        // not tried after such a failure.
        ASSERT_EQ(rec.Of(Recorder::Kind::Log).size(), 1u);
        const std::string& line = rec.Of(Recorder::Kind::Log)[0];
        EXPECT_NE(line.find("refused"), std::string::npos) << line;
        EXPECT_NE(line.find(c.shown), std::string::npos) << line;
        EXPECT_NE(line.find(Describe(c.why)), std::string::npos) << line;
        // The row with a newline in its address would break one log record into two lines if the
        // raw byte were written.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        // The last row's address has 20 + 10000 = 10020 characters, so the line can stay under 300
        // only by shortening it. That is why the row looks for the closing words of the note about
        // length and not for the address itself.
        EXPECT_LT(line.size(), 300u) << "the address is cut short";
    }
    EXPECT_NE(CheckAddress("https://example.com/<").Reason().find("\"<\""), std::string::npos) << "names the character";
}

// The accepted side of the same rules, with the edges of the port range: 1 and 65535 pass here,
// while 0 and 65536 are refused above. The scheme may be in capitals, and a store address may name
// a package or a developer.
TEST(OpenAddress, HandsAnAcceptedAddressToTheOpenerAsOneArgument) {
    for (const std::string address :
         {"https://example.com", "http://localhost:8080/terms?lang=vi#top", "HTTPS://Example.com/a%20b",
          "market://details?id=com.example.salon", "market://search?q=pub:Salon", "market://search?q=pub:Salon+Games%21",
          "https://[::1]/x", "https://example.com/a;b,c(1)", "https://example.com:1/", "https://example.com:65535/",
          "https://[::1]:443/x"}) {
        SCOPED_TRACE(address);
        EXPECT_TRUE(CheckAddress(address).accepted());
        Recorder rec;
        rec.CaptureLog();
        FakeLauncher opener;
        OpenAddress service({.headless = false, .launcher = opener.Get()});
        EXPECT_EQ(service.Open(address), OpenAddress::Outcome::Opened);
        ASSERT_EQ(opener.runs.size(), 1u);
        EXPECT_EQ(opener.runs[0], (std::vector<std::string>{OpenAddress::kOpener, address}));
    }
}

TEST(OpenAddress, HeadlessOpensNothingAndSaysWhatItWouldHaveOpened) {
    Recorder rec;
    rec.CaptureLog();
    FakeLauncher opener;
    // A working launcher is supplied even here, so that an empty list of runs can only come from
    // the headless flag.
    OpenAddress service({.headless = true, .launcher = opener.Get()});
    EXPECT_EQ(service.Open("https://example.com/terms"), OpenAddress::Outcome::WouldOpen);
    EXPECT_TRUE(opener.runs.empty());
    EXPECT_TRUE(rec.Contains(Recorder::Kind::Log, "would open https://example.com/terms"));
    EXPECT_TRUE(OpenAddress::DesktopIsHeadless(true)) << "the flag wins over any display";
}

TEST(OpenAddress, WithoutADisplayTheDesktopCountsAsHeadless) {
    // Put back whatever the machine running the tests has.
    struct Saved {
        const char* name;
        // Empty optional means the variable was not set at all, which is restored differently from
        // a variable set to an empty text.
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        // The text is copied before unsetenv, because the pointer from getenv need not stay valid
        // once the environment changes.
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        unsetenv(name);
    }
    // The checks from here to the restoring loop are non-fatal. A fatal one would return early and
    // leave the changed environment to the tests that run later in this process.
    EXPECT_TRUE(OpenAddress::DesktopIsHeadless(false));
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    EXPECT_FALSE(OpenAddress::DesktopIsHeadless(false));
    // Cleared again so that DISPLAY is tested alone; either variable by itself is enough to count
    // as a desktop.
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", ":0", 1);
    EXPECT_FALSE(OpenAddress::DesktopIsHeadless(false));
    for (const Saved& s : saved) {
        if (s.value) setenv(s.name, s.value->c_str(), 1);
        else unsetenv(s.name);
    }
}

TEST(OpenAddress, AnOpenerThatDoesNotStartIsReportedAndAWorldWithoutTheServiceOpensNothing) {
    Recorder rec;
    rec.CaptureLog();
    FakeLauncher opener;
    opener.starts = false;
    OpenAddress service({.headless = false, .launcher = opener.Get()});
    EXPECT_EQ(service.Open("https://example.com"), OpenAddress::Outcome::OpenerFailed);
    EXPECT_TRUE(rec.Contains(Recorder::Kind::Log, "did not start"));

    // A world with no service installed still checks the address first: a good one is answered as
    // if headless, and a bad one is refused, not reported as something that would open.
    engine::World bare;
    EXPECT_EQ(OpenAddress::Open(bare, "https://example.com"), OpenAddress::Outcome::WouldOpen);
    EXPECT_EQ(OpenAddress::Open(bare, "file:///x"), OpenAddress::Outcome::Refused);
    FakeLauncher installed;
    // After Install the same static call goes to the world's own service, and the single recorded
    // run shows that it used this launcher.
    OpenAddress::Install(bare, {.headless = false, .launcher = installed.Get()});
    EXPECT_EQ(OpenAddress::Open(bare, "https://example.com"), OpenAddress::Outcome::Opened);
    EXPECT_EQ(installed.runs.size(), 1u);
}

TEST(OpenAddress, InTheBrowserWebAddressesOpenInATabAndStoreAddressesAsTheStoresWebPages) {
    struct Case {
        std::string address;
        std::string tab;  // what the tab is given
    };
    // Web addresses reach the tab unchanged, capitals included. For store addresses the part
    // before the question mark is replaced and the query is kept: details becomes apps/details and
    // search stays search, both under the store's web address.
    const std::vector<Case> cases = {
        {"https://example.com/terms?lang=vi#top", "https://example.com/terms?lang=vi#top"},
        {"HTTP://localhost:8080/a%20b", "HTTP://localhost:8080/a%20b"},
        {"market://details?id=com.example.salon", "https://play.google.com/store/apps/details?id=com.example.salon"},
        {"MARKET://search?q=pub:Salon+Games%21", "https://play.google.com/store/search?q=pub:Salon+Games%21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Recorder rec;
        rec.CaptureLog();
        FakeLauncher tab;
        OpenAddress service({.headless = false, .launcher = tab.Get(), .browser = true});
        EXPECT_EQ(service.Open(c.address), OpenAddress::Outcome::Opened);
        ASSERT_EQ(tab.runs.size(), 1u);
        // The same two-element shape as on the desktop, with the tab marker in the opener's place,
        // so one launcher type serves both.
        EXPECT_EQ(tab.runs[0], (std::vector<std::string>{OpenAddress::kBrowserTab, c.tab}));
        EXPECT_TRUE(rec.Contains(Recorder::Kind::Log, "opening in a new tab " + c.tab));
    }
    // Refused before the browser is asked, as on the desktop; headless says the tab's address.
    Recorder rec;
    rec.CaptureLog();
    FakeLauncher tab;
    OpenAddress service({.headless = false, .launcher = tab.Get(), .browser = true});
    EXPECT_EQ(service.Open("javascript:alert(1)"), OpenAddress::Outcome::Refused);
    EXPECT_EQ(service.Open("market://launch?id=com.example.salon"), OpenAddress::Outcome::Refused);
    EXPECT_TRUE(tab.runs.empty());
    // Shares the fake with the service above, so the last check on its runs covers the refusals
    // and the headless call together.
    OpenAddress headless({.headless = true, .launcher = tab.Get(), .browser = true});
    EXPECT_EQ(headless.Open("market://details?id=com.example.salon"), OpenAddress::Outcome::WouldOpen);
    EXPECT_TRUE(
        rec.Contains(Recorder::Kind::Log, "would open https://play.google.com/store/apps/details?id=com.example.salon"));
    EXPECT_TRUE(tab.runs.empty());
    EXPECT_EQ(OpenAddress::BrowserAddress("ftp://example.com/"), "") << "no page for another scheme";
}

// The real launcher: what a shell would split or run arrives as one untouched argument.
TEST(SpawnProgram, PassesEachArgumentWholeWithNoShellBetween) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    // Leftovers from an earlier process with the same id are removed first, since the entries are
    // counted below.
    const fs::path dir = fs::temp_directory_path() / ("salon-spawn-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A single file name with a space, a semicolon, a dollar sign and both kinds of quote. A shell
    // would cut it at the space and start a second touch after the semicolon.
    const fs::path odd = dir / "a b;touch $HOME'x\"";
    ASSERT_TRUE(engine::SpawnProgram({"touch", odd.string()}));
    // The child runs on its own; give it a moment of real time.
    for (int i = 0; i < 500 && !fs::exists(odd); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above ends as soon as the file appears and gives up after 500 rounds of 10 ms,
    // about 5 seconds.
    EXPECT_TRUE(fs::exists(odd));
    size_t made = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++made;
    // Existence alone would not be enough: a split argument could leave further files beside the
    // expected one.
    EXPECT_EQ(made, 1u) << "nothing was split or run";
    fs::remove_all(dir);

    Recorder rec;
    rec.CaptureLog();
    EXPECT_FALSE(engine::SpawnProgram({"salon-no-such-program"}));
    EXPECT_FALSE(engine::SpawnProgram({}));
    // One line for each failed call: a program that can't be found and an empty argument list both
    // return false and are both logged.
    EXPECT_EQ(rec.Of(Recorder::Kind::Log).size(), 2u);
}

}  // namespace
}  // namespace salon::testing::gate
