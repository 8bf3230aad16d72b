/*
 * Turns an icon address into a texture, trying a disk copy first, then a download, then a
 * placeholder. Load checks the address and queues LookUp on the worker; LookUp reads the disk or
 * else starts an HTTP request, whose answer arrives on the main thread and sends the bytes back to
 * the worker, where Store decodes and keeps them. Results reach the caller through Answer and the
 * main-thread queue. Shutdown clears the alive flag, which makes answers still queued do nothing.
 */
#include "platform/online/ImageCache.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <span>
#include <system_error>
#include <vector>

#include "platform/core/AtomicFile.hpp"
#include "platform/core/Environment.hpp"
#include "platform/core/LimitedRead.hpp"
#include "platform/core/Log.hpp"
#include "platform/online/ImageProbe.hpp"
#include "platform/online/Worker.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".icon";

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Trim may delete files that pass this test, so it accepts nothing but the shape FileNameFor
// writes: 16 lowercase hex digits and the extension, 21 characters in all.
bool IsCacheFileName(const std::string& name) {
    if (name.size() != 16 + kExtension.size() || !name.ends_with(kExtension)) return false;
    return std::all_of(name.begin(), name.begin() + 16, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Another game may be writing its temporary right now: only old ones are garbage.
bool IsStaleTemporary(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    const std::size_t keyLength = 16 + kExtension.size();
    if (name.size() <= keyLength || !IsCacheFileName(name.substr(0, keyLength))) return false;
    if (!AtomicFile::IsTemporaryName(name, name.substr(0, keyLength))) return false;
    std::error_code ec;
    if (entry.symlink_status(ec).type() != fs::file_type::regular) return false;
    // A time that could not be read sets ec, which is tested first so that its meaningless age
    // decides nothing.
    auto age = fs::file_time_type::clock::now() - entry.last_write_time(ec);
    return !ec && age > std::chrono::hours(1);
}

std::optional<fs::path> EnvFolder(const char* name) {
    const auto v = EnvValue(name);
    if (!v || !fs::path(*v).is_absolute()) return std::nullopt;
    return fs::path(*v);
}

}  // namespace

// HTTP and main-thread callbacks reach the Core through self, held weakly because they can outlast
// the cache. Worker jobs carry a bare pointer instead, which relies on the worker stopping before
// the other members are destroyed.
struct ImageCache::Core {
    ImageCacheOptions options;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<MainThreadQueue> mainThread;
    std::weak_ptr<Core> self;
    std::shared_ptr<Texture2D> placeholder;  // main thread only
    std::atomic<bool> alive{true};
    Worker worker;  // last: its thread stops before the rest goes

    // Main thread: answers once, unless shut down meanwhile.
    void Answer(Done done, std::shared_ptr<Texture2D> fallback, std::shared_ptr<Texture2D> picture, std::string why) {
        // alive is tested when the queued part runs, not when it is posted, because Shutdown can
        // come in between. done gets false with a real picture and true with a placeholder, which
        // is null if neither the caller nor the cache has one.
        mainThread->Post([weak = self, done = std::move(done), fallback = std::move(fallback),
                          picture = std::move(picture), why = std::move(why)]() mutable {
            auto core = weak.lock();
            if (!core || !core->alive.load()) return;
            if (picture) {
                if (done) done(std::move(picture), false);
                return;
            }
            Log::Warning("icon: " + why + "; showing the placeholder");
            if (!fallback) fallback = core->placeholder;
            if (done) done(std::move(fallback), true);
        });
    }

    // Worker thread: a cached copy, if there is a good one.
    std::shared_ptr<Texture2D> FromDisk(const std::string& url, std::string& note) {
        if (options.folder.empty()) return nullptr;
        fs::path file = options.folder / FileNameFor(url);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return nullptr;
        LimitedRead read = LimitedRead::File(file, options.http.maxBodyBytes, false);
        std::string error;
        std::optional<Texture2D> picture;
        if (read.ok()) picture = DecodeCappedImage(Bytes(read.bytes), options.maxWidth, options.maxHeight, url, error);
        if (!picture) {
            // A damaged or outdated copy is fetched again.
            fs::remove(file, ec);
            note = "cached copy of '" + url + "' was unusable and is fetched again";
            return nullptr;
        }
        // Trim removes the oldest write times first, so this new time is what keeps a picture in
        // use on disk.
        fs::last_write_time(file, fs::file_time_type::clock::now(), ec);  // recently used
        return std::make_shared<Texture2D>(std::move(*picture));
    }

    // Worker thread: keeps a downloaded picture and trims the folder to its cap.
    void Keep(const std::string& url, const std::string& bytes) {
        // A picture bigger than the whole cap is not written: Trim spares the file just written,
        // so it would empty the folder of the others and still be over.
        if (options.folder.empty() || bytes.size() > options.maxTotalBytes) return;
        std::error_code ec;
        fs::create_directories(options.folder, ec);
        const std::string name = FileNameFor(url);
        if (!AtomicFile::Write(options.folder / name, bytes).empty()) return;  // still shown, just not kept
        Trim(name);
    }

    // Example with a cap of 100: the kept file has 40 bytes, A 30 and B 50, A being older than B.
    // The total of 120 is over, A goes, and at 90 the loop stops with B still there.
    void Trim(const std::string& keep) {
        struct Entry {
            fs::path path;
            std::uintmax_t size;
            fs::file_time_type time;
        };
        std::vector<Entry> entries;
        std::uintmax_t total = 0;
        std::error_code ec;
        for (fs::directory_iterator it(options.folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (IsStaleTemporary(*it)) {
                fs::remove(it->path(), ec);  // left by a writer that died
                continue;
            }
            if (!IsCacheFileName(name) || !it->is_regular_file(ec)) continue;
            Entry e{it->path(), it->file_size(ec), it->last_write_time(ec)};
            if (ec) continue;
            total += e.size;
            if (name != keep) entries.push_back(std::move(e));
        }
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
        for (const Entry& e : entries) {
            if (total <= options.maxTotalBytes) break;
            if (fs::remove(e.path, ec)) total -= e.size;
        }
    }

    // Worker thread.
    void LookUp(std::string url, Done done, std::shared_ptr<Texture2D> fallback) {
        std::string note;
        if (auto picture = FromDisk(url, note)) {
            Answer(std::move(done), std::move(fallback), std::move(picture), {});
            return;
        }
        if (!note.empty())
            mainThread->Post([note] { Log::Warning("icon: " + note); });
        http->Get(
            url,
            [weak = self, url, done = std::move(done), fallback = std::move(fallback)](const HttpResponse& r) mutable {
                // Shutdown does not cancel requests, so an answer can still arrive afterwards; it
                // ends here.
                auto core = weak.lock();
                if (!core || !core->alive.load()) return;
                if (!r.ok()) {
                    core->Answer(std::move(done), std::move(fallback), nullptr, "cannot fetch " + r.Describe());
                    return;
                }
                Core* c = core.get();
                // This callback runs on the main thread, so decoding and disk writes go back to
                // the worker. The response is const, so its body is copied.
                c->worker.Post([c, url = std::move(url), body = r.body, done = std::move(done),
                                fallback = std::move(fallback)]() mutable {
                    c->Store(std::move(url), std::move(body), std::move(done), std::move(fallback));
                });
            },
            options.http);
    }

    // Worker thread.
    void Store(std::string url, std::string body, Done done, std::shared_ptr<Texture2D> fallback) {
        std::string error;
        std::optional<Texture2D> picture =
            DecodeCappedImage(Bytes(body), options.maxWidth, options.maxHeight, url, error);
        if (!picture) {
            Answer(std::move(done), std::move(fallback), nullptr, error);
            return;
        }
        // Only bytes that decoded reach the disk, and they are kept as downloaded, so FromDisk can
        // decode them the same way.
        Keep(url, body);
        Answer(std::move(done), std::move(fallback), std::make_shared<Texture2D>(std::move(*picture)), {});
    }
};

ImageCache::ImageCache(std::shared_ptr<HttpClient> http, std::shared_ptr<MainThreadQueue> mainThread,
                       ImageCacheOptions options)
    : core_(std::make_shared<Core>()) {
    core_->self = core_;
    core_->options = std::move(options);
    if (core_->options.folder.empty()) core_->options.folder = DefaultFolder();
    core_->http = std::move(http);
    core_->mainThread = std::move(mainThread);
    if (!core_->http || !core_->mainThread) {
        Log::Error("icon: the image cache has no HTTP client or main-thread queue; every icon is the placeholder");
        core_->alive = false;
    }
}

ImageCache::~ImageCache() { Shutdown(); }

// The first absolute path wins: with SALON_CACHE_DIR unset and XDG_CACHE_HOME=/x the folder is
// /x/salon/icons. An empty result turns the disk copies off.
fs::path ImageCache::DefaultFolder() {
    if (auto salon = EnvFolder("SALON_CACHE_DIR")) return *salon / "icons";
    if (auto xdg = EnvFolder("XDG_CACHE_HOME")) return *xdg / "salon" / "icons";
    if (auto home = EnvFolder("HOME")) return *home / ".cache" / "salon" / "icons";
    return {};
}

std::string ImageCache::FileNameFor(std::string_view url) {
    // FNV-1a, 64 bits: stable across builds and machines, unlike std::hash.
    std::uint64_t h = 14695981039346656037ull;
    // The bytes are unsigned so that those above 127 are not sign-extended into the high bits, and
    // the multiplication is meant to wrap at 64 bits.
    for (unsigned char c : url) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    // Zero padding keeps the name at 16 digits, the length IsCacheFileName expects; Trim would
    // pass over a shorter one.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string(hex) + std::string(kExtension);
}

void ImageCache::SetPlaceholder(std::shared_ptr<Texture2D> placeholder) { core_->placeholder = std::move(placeholder); }

void ImageCache::Load(std::string url, Done done, std::shared_ptr<Texture2D> placeholder) {
    Core* c = core_.get();
    if (!c->alive.load()) return;
    if (std::string why = HttpClient::CheckAddress(url); !why.empty()) {
        // A bad address skips the worker but is still answered through the queue, so done does not
        // run inside Load.
        c->Answer(std::move(done), std::move(placeholder), nullptr, "cannot fetch '" + url + "': " + why);
        return;
    }
    c->worker.Post([c, url = std::move(url), done = std::move(done), placeholder = std::move(placeholder)]() mutable {
        c->LookUp(std::move(url), std::move(done), std::move(placeholder));
    });
}

void ImageCache::Shutdown() {
    // Cleared before the worker stops, so that an answer posted by a job still finishing is
    // dropped as well. The destructor calls this again after an explicit Shutdown.
    core_->alive = false;
    core_->worker.Stop();
}

const fs::path& ImageCache::folder() const { return core_->options.folder; }

}  // namespace engine
