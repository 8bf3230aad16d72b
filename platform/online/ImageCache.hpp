#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/MainThreadQueue.hpp"
#include "platform/online/HttpClient.hpp"
#include "platform/render/Texture2D.hpp"

namespace engine {

struct ImageCacheOptions {
    std::filesystem::path folder;  // empty: ImageCache::DefaultFolder()
    std::uint64_t maxTotalBytes = 8 * 1024 * 1024;  // the oldest files go past this
    int maxWidth = 1024;  // larger pictures are refused from their header
    int maxHeight = 1024;
    HttpLimits http = [] {
        HttpLimits limits;
        limits.connectTimeout = std::chrono::milliseconds(5000);
        limits.totalTimeout = std::chrono::milliseconds(20000);
        limits.maxBodyBytes = 2 * 1024 * 1024;
        return limits;
    }();
};

// Pictures by address: from the disk cache when there (no network needed), else downloaded,
// checked (PNG, size from the header) and kept on disk, named by a hash of the address, written
// atomically; the least recently used files go when the folder passes its size cap. File work
// and decoding run on a worker thread, downloads on the HTTP client's; the answer comes through
// the main-thread queue. Any failure answers with the placeholder and logs one line naming the
// address.
class ImageCache {
public:
    // `picture` is the placeholder (possibly null, when none is set) when `placeholder` is true.
    using Done = std::function<void(std::shared_ptr<Texture2D> picture, bool placeholder)>;

    ImageCache(std::shared_ptr<HttpClient> http, std::shared_ptr<MainThreadQueue> mainThread,
               ImageCacheOptions options = {});
    ~ImageCache();  // Shutdown()
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // $SALON_CACHE_DIR/icons, else $XDG_CACHE_HOME/salon/icons (absolute values only), else
    // $HOME/.cache/salon/icons; empty when none is set (the cache then only downloads).
    static std::filesystem::path DefaultFolder();
    // The cache file's name for an address.
    static std::string FileNameFor(std::string_view url);

    // The picture shown on failure when a call gives none of its own.
    void SetPlaceholder(std::shared_ptr<Texture2D> placeholder);

    // Never blocks: `done` runs later in the frame loop's drain, once. Nothing runs after Shutdown.
    void Load(std::string url, Done done, std::shared_ptr<Texture2D> placeholder = nullptr);

    // Drops what is waiting; no answer runs after this. Idempotent.
    void Shutdown();

    const std::filesystem::path& folder() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace engine
