/*
 * Runs the image cache against a local HTTP server and a temporary folder, covering kept
 * downloads, eviction, size limits, failures and shutdown. The fixture gives the HTTP client and
 * the caches one shared main-thread queue; its Load helper starts a request, then pumps that queue
 * until the callback has filled in the answer. What reached the network is read from the server's
 * hit counts, and what was kept is read straight from the folder. The renderer test pumps its
 * World's queue instead, and the folder test needs no fixture but changes environment variables,
 * which it puts back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/online/IconInto.hpp"
#include "platform/online/ImageCache.hpp"
#include "platform/online/ImageProbe.hpp"
#include "platform/render/Png.hpp"
#include "tests/online/LargestAllocation.hpp"
#include "tests/online/OnlineSupport.hpp"
#include "tests/online/TestServer.hpp"
#include "tests/prefs/TempDir.hpp"

namespace salon::testing::online {
namespace {
using namespace engine;
namespace fs = std::filesystem;

struct Answer {
    std::shared_ptr<Texture2D> picture;
    bool placeholder = false;
};

class ImageCacheTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the client goes before the server it talks to,
    // and the temporary folder goes last. Caches are locals of the test bodies and are gone before
    // any of these.
    prefs::TempDir temp;
    std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
    std::unique_ptr<TestServer> server = std::make_unique<TestServer>();
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>(queue);
    std::shared_ptr<Texture2D> placeholder = std::make_shared<Texture2D>(1, 1);
    std::string icon = TestServer::IconPng();

    // Every call yields the same folder under temp, so two caches built from separate calls share
    // their files. The 64x64 limit leaves room for the 4x4 icon while staying small enough for a
    // test to exceed.
    ImageCacheOptions Options(std::uint64_t maxTotalBytes = 1024 * 1024) const {
        ImageCacheOptions o;
        o.folder = temp.Path() / "icons";
        o.maxTotalBytes = maxTotalBytes;
        o.maxWidth = 64;
        o.maxHeight = 64;
        o.http.totalTimeout = milliseconds(3000);
        return o;
    }

    // Turns the callback interface into a plain return value. If no callback comes within
    // PumpUntil's default limit, the expectation fails with the address and an empty Answer is
    // returned, so callers see a null picture instead of reading an unset optional.
    Answer Load(ImageCache& cache, const std::string& url, std::shared_ptr<Texture2D> own = nullptr) {
        std::optional<Answer> answer;
        cache.Load(url, [&](std::shared_ptr<Texture2D> p, bool isPlaceholder) { answer = Answer{std::move(p), isPlaceholder}; },
                   std::move(own));
        EXPECT_TRUE(PumpUntil(*queue, [&] { return answer.has_value(); })) << url;
        return answer.value_or(Answer{});
    }

    fs::path CacheFile(const std::string& url) const { return Options().folder / ImageCache::FileNameFor(url); }
};

// The ASSERTs leave only this helper, not the calling test, but they stop a null or wrongly sized
// picture from being read below. The loop compares four bytes, which is the first pixel only.
void ExpectTheIcon(const Answer& a) {
    ASSERT_TRUE(a.picture);
    EXPECT_FALSE(a.placeholder);
    ASSERT_EQ(a.picture->width(), 4);
    ASSERT_EQ(a.picture->height(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.picture->Pixels()[static_cast<std::size_t>(i)], TestServer::kIconPixel[i]);
}

TEST_F(ImageCacheTest, ADownloadIsKeptAndTheNextLoadNeedsNoNetwork) {
    ImageCache cache(http, queue, Options());
    const std::string url = server->Url("/icon.png");
    ExpectTheIcon(Load(cache, url));
    EXPECT_EQ(server->Hits("/icon.png"), 1);
    EXPECT_EQ(prefs::ReadBytes(CacheFile(url)), icon);
    EXPECT_EQ(prefs::ListNames(Options().folder), std::vector<std::string>{ImageCache::FileNameFor(url)})
        << "no temporary is left beside it";

    // The address was built beforehand because server is null after this. A load that still tried
    // the network would now fail, so an icon in the answer has to come from what was kept.
    server.reset();  // offline from here on
    ExpectTheIcon(Load(cache, url));
    // A second cache object starts with nothing in memory from the first, so this load shows that
    // the file alone is enough.
    ImageCache later(http, queue, Options());  // the next run
    ExpectTheIcon(Load(later, url));
}

TEST_F(ImageCacheTest, ADamagedCachedCopyIsFetchedAgain) {
    ImageCache cache(http, queue, Options());
    const std::string url = server->Url("/icon.png");
    fs::create_directories(Options().folder);
    // Planted under the exact name the cache looks up, so the load meets the bad file first. The
    // single hit and the restored bytes below show that it was downloaded again and overwritten.
    prefs::WriteBytes(CacheFile(url), "not a picture at all");
    ExpectTheIcon(Load(cache, url));
    EXPECT_EQ(server->Hits("/icon.png"), 1);
    EXPECT_EQ(prefs::ReadBytes(CacheFile(url)), icon);
}

TEST_F(ImageCacheTest, PastTheSizeCapTheLeastRecentlyUsedFilesGo) {
    for (const char* path : {"/a.png", "/b.png", "/c.png"}) server->Put(path, icon, "image/png");
    // Room for two icons.
    ImageCache cache(http, queue, Options(2 * icon.size() + icon.size() / 2));
    const std::string a = server->Url("/a.png"), b = server->Url("/b.png"), c = server->Url("/c.png");
    ExpectTheIcon(Load(cache, a));
    ExpectTheIcon(Load(cache, b));
    // b was used an hour before a: it is the older one now.
    const auto now = fs::file_time_type::clock::now();
    // Times are set by hand because both files were written moments apart. With a one minute old
    // and b sixty-one minutes old, b is the one to evict even though it was downloaded after a.
    fs::last_write_time(CacheFile(a), now - std::chrono::minutes(1));
    fs::last_write_time(CacheFile(b), now - std::chrono::minutes(61));
    fs::create_directories(Options().folder / "keep-me");  // not the cache's: never touched
    // At four icon sizes this file alone exceeds the cap. If it counted towards the total,
    // evicting b would not be enough and a would go too, so a surviving below shows that foreign
    // files are left out of the sum.
    prefs::WriteBytes(Options().folder / "notes.txt", std::string(icon.size() * 4, 'n'));
    // Temporaries of writers that died: an old one goes, a fresh one may still be in use.
    const fs::path oldTemp = CacheFile(a).string() + ".tmp-1-0-00000000";
    const fs::path freshTemp = CacheFile(b).string() + ".tmp-2-0-00000000";
    prefs::WriteBytes(oldTemp, "half");
    prefs::WriteBytes(freshTemp, "half");
    // Only this temporary is aged, by two hours; the other keeps the time of its writing just now.
    // Both have the same shape of name and the same content, so age is what separates them.
    fs::last_write_time(oldTemp, now - std::chrono::hours(2));

    ExpectTheIcon(Load(cache, c));
    EXPECT_TRUE(fs::exists(CacheFile(a)));
    EXPECT_FALSE(fs::exists(CacheFile(b)));
    EXPECT_TRUE(fs::exists(CacheFile(c)));
    EXPECT_TRUE(fs::exists(Options().folder / "keep-me"));
    EXPECT_TRUE(fs::exists(Options().folder / "notes.txt"));
    EXPECT_FALSE(fs::exists(oldTemp));
    EXPECT_TRUE(fs::exists(freshTemp));
}

TEST_F(ImageCacheTest, TheDimensionCapRefusesFromTheHeaderBeforeAnyPixelMemory) {
    Texture2D wide(2000, 2000, Color::White());  // 16 MB of pixels once decoded
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(wide, png, true));
    std::string error;

    // The reset has to follow the texture and the encoding, since the texture alone needs 2000 x
    // 2000 x 4 = 16,000,000 bytes and would otherwise be the largest request recorded.
    ResetLargestAllocation();
    EXPECT_FALSE(DecodeCappedImage(png, 1024, 1024, "wide.png", error));
    EXPECT_NE(error.find("2000x2000, larger than 1024x1024"), std::string::npos) << error;
    // 64 KiB leaves room for small allocations such as the error text, yet is far below the
    // 16,000,000 bytes that the pixels would need.
    EXPECT_LT(LargestAllocation(), 64u * 1024);

    // The same bytes under a cap they fit: the pixels are allocated, so the check above is real.
    ResetLargestAllocation();
    EXPECT_TRUE(DecodeCappedImage(png, 4096, 4096, "wide.png", error));
    EXPECT_GE(LargestAllocation(), 2000u * 2000 * 4);
}

TEST_F(ImageCacheTest, AnyFailureAnswersWithThePlaceholderAndNamesTheAddress) {
    // In a PNG the width sits at bytes 16 to 19 and the height at 20 to 23, highest byte first. 00
    // 01 86 a0 is 0x186a0, which is 100000. The zeros added after the header are no picture data,
    // so the refusal must come from the stated size.
    std::string header = icon.substr(0, 24);  // a valid start promising 100000 x 100000
    header[16] = 0, header[17] = 0x01, header[18] = static_cast<char>(0x86), header[19] = static_cast<char>(0xa0);
    header[20] = 0, header[21] = 0x01, header[22] = static_cast<char>(0x86), header[23] = static_cast<char>(0xa0);
    server->Put("/huge.png", header + std::string(64, '\0'), "image/png");
    server->Put("/photo.jpg", std::string("\xff\xd8\xff\xe0", 4) + std::string(100, 'j'), "image/jpeg");
    // Half of the file still holds the header with its 4x4 size, so this one passes the dimension
    // limit and fails later, in decoding.
    server->Put("/broken.png", icon.substr(0, icon.size() / 2), "image/png");

    struct FailCase {
        std::string url;
        const char* why;
    };
    const std::vector<FailCase> cases = {
        {server->Url("/404"), "http status 404"},
        {server->Url("/catalogue.json"), "is not a PNG picture"},
        {server->Url("/photo.jpg"), "only PNG is read"},
        {server->Url("/huge.png"), "100000x100000, larger than 64x64"},
        {server->Url("/broken.png"), "could not be decoded"},
        {server->Url("/hang"), "timeout"},
        {TestServer::ClosedPortUrl(), "connection failed"},
        {"ftp://127.0.0.1/icon.png", "is not http or https"},
        {"", "the address is empty"},
    };
    ImageCacheOptions options = Options();
    // The /hang address answers only when released, so its case lasts as long as this timeout. 300
    // ms keeps that wait short for the two loads made of each address.
    options.http.totalTimeout = milliseconds(300);
    ImageCache cache(http, queue, options);
    cache.SetPlaceholder(placeholder);
    auto own = std::make_shared<Texture2D>(2, 2);
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.url);
        // A new capture per case, read before the second load below, keeps the count at one line
        // for one failed load.
        LogCapture log;
        Answer shared = Load(cache, c.url);
        EXPECT_TRUE(shared.placeholder);
        EXPECT_EQ(shared.picture, placeholder);
        std::vector<std::string> said;
        for (const std::string& line : log.Lines())
            if (line.find("showing the placeholder") != std::string::npos) said.push_back(line);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(c.why), std::string::npos) << said[0];
        // The quotes make the check meaningful for the empty address too: it looks for '' in the
        // line, where a search for the bare text would match anything.
        EXPECT_NE(said[0].find("'" + c.url + "'"), std::string::npos) << said[0];
        // A call's own placeholder wins over the configured one.
        EXPECT_EQ(Load(cache, c.url, own).picture, own);
    }
    // Passes when the folder was never created as well as when it exists but is empty.
    EXPECT_FALSE(fs::exists(Options().folder) && !fs::is_empty(Options().folder)) << "nothing bad was kept";
}

TEST_F(ImageCacheTest, NoAnswerRunsAfterShutdown) {
    ImageCache cache(http, queue, Options());
    int answers = 0;
    cache.Load(server->Url("/icon.png"), [&](std::shared_ptr<Texture2D>, bool) { ++answers; });
    cache.Load(server->Url("/hang"), [&](std::shared_ptr<Texture2D>, bool) { ++answers; });
    cache.Shutdown();
    // The condition is never true, so the queue is drained for the full 300 ms and an answer
    // posted late would still be counted.
    PumpUntil(*queue, [] { return false; }, milliseconds(300));
    EXPECT_EQ(answers, 0);
}

TEST_F(ImageCacheTest, AnIconLandsInItsRendererUnlessTheRendererIsGone) {
    World world;
    // This client and cache post to the World's queue, so the fixture's queue plays no part here
    // and pumping it would deliver nothing.
    auto worldHttp = std::make_shared<HttpClient>(world.mainThreadQueue());
    ImageCache cache(worldHttp, world.mainThreadQueue(), Options());
    auto* shown = world.CreateGameObject("icon")->AddComponent<SpriteRenderer>();
    auto* failed = world.CreateGameObject("broken")->AddComponent<SpriteRenderer>();
    GameObject* gone = world.CreateGameObject("gone");
    LoadIconInto(cache, *shown, server->Url("/icon.png"), placeholder);
    LoadIconInto(cache, *failed, server->Url("/404"), placeholder);
    LoadIconInto(cache, *gone->AddComponent<SpriteRenderer>(), server->Url("/icon.png"), placeholder);
    // The third load has already been started at this point, so its answer can arrive when the
    // renderer it was meant for no longer exists.
    world.Destroy(gone);
    world.Step(0.02);
    ASSERT_TRUE(PumpUntil(*world.mainThreadQueue(), [&] { return shown->sprite && failed->sprite; }))
        << (shown->sprite ? "" : "no icon ") << (failed->sprite ? "" : "no placeholder");
    ASSERT_TRUE(shown->sprite->texture);
    EXPECT_EQ(shown->sprite->rect.w, 4);
    EXPECT_EQ(shown->sprite->texture->Pixels()[2], TestServer::kIconPixel[2]);
    EXPECT_EQ(failed->sprite->texture, placeholder);
    // Nothing is asserted afterwards: the pumping gives the outstanding answer 100 ms to run, and
    // the test passes if that does no harm.
    PumpUntil(*world.mainThreadQueue(), [] { return false; }, milliseconds(100));  // the gone one's answer
}

TEST(ImageCacheFolder, CacheFolderFollowsTheEnvironment) {
    // Copies the value into a string because the pointer from getenv may become invalid once the
    // variable is changed. An empty optional records that the variable was not set at all.
    auto saved = [](const char* n) { const char* v = std::getenv(n); return v ? std::optional<std::string>(v) : std::nullopt; };
    const auto salon = saved("SALON_CACHE_DIR"), xdg = saved("XDG_CACHE_HOME"), home = saved("HOME");
    ::unsetenv("SALON_CACHE_DIR");
    ::setenv("XDG_CACHE_HOME", "/tmp/xdg", 1);
    ::setenv("HOME", "/tmp/home", 1);
    EXPECT_EQ(ImageCache::DefaultFolder(), fs::path("/tmp/xdg/salon/icons"));
    ::setenv("XDG_CACHE_HOME", "relative", 1);
    // A relative XDG_CACHE_HOME is passed over, so the folder falls back to .cache under HOME.
    EXPECT_EQ(ImageCache::DefaultFolder(), fs::path("/tmp/home/.cache/salon/icons"));
    ::setenv("SALON_CACHE_DIR", "/tmp/own", 1);
    EXPECT_EQ(ImageCache::DefaultFolder(), fs::path("/tmp/own/icons"));
    // Restores each variable, unsetting those that were absent instead of leaving them empty. The
    // checks above are EXPECTs, which do not return on failure, so this loop is still reached.
    for (auto [n, v] : {std::pair{"SALON_CACHE_DIR", salon}, {"XDG_CACHE_HOME", xdg}, {"HOME", home}})
        v ? ::setenv(n, v->c_str(), 1) : ::unsetenv(n);
    EXPECT_NE(ImageCache::FileNameFor("http://a/1.png"), ImageCache::FileNameFor("http://a/2.png"));
    EXPECT_EQ(ImageCache::FileNameFor("http://a/1.png"), ImageCache::FileNameFor("http://a/1.png"));
}

}  // namespace
}  // namespace salon::testing::online
