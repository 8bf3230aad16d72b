#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/JobPool.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/resources/Font.hpp"

namespace engine {

// The file extension of each asset type (sound clips are also read from ".wav" when there is no ".ogg").
template <class T>
struct AssetFile;
template <>
struct AssetFile<Sprite> {
    static constexpr const char* kExtension = ".png";
};
template <>
struct AssetFile<AudioClip> {
    static constexpr const char* kExtension = ".ogg";
    static constexpr const char* kFallbackExtension = ".wav";
};
template <>
struct AssetFile<Font> {
    static constexpr const char* kExtension = ".ttf";
};

// Assets by type and path under the asset tree, without extension: sprites from <path>.png
// ("customer/face" -> <root>/customer/face.png), sound clips from <path>.ogg (Ogg Vorbis) or else
// <path>.wav, fonts from <path>.ttf, or else from the system's font folders by the file's own name
// (fonts/DejaVuSans -> /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf).
// Each is loaded once and shared; a missing or damaged file gives null and one log line naming it.
// Pivots come from the tree's manifest "sprites.meta" (lines "path pivotX pivotY"); others are centred.
class Resources {
public:
    explicit Resources(std::filesystem::path root);
    Resources(std::filesystem::path root, std::vector<std::filesystem::path> fontFolders);

    template <class T>
    std::shared_ptr<const T> Load(std::string_view path);

    std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    bool Exists(std::string_view path) const;
    const std::filesystem::path& root() const { return root_; }
    // Drops what nobody else holds (on scene changes), and what was prefetched and not taken.
    void ReleaseUnused();

    // Files read from disk so far (each once while it stays in memory).
    uint64_t filesRead() const { return filesRead_; }

    // What a listing found wanting: a type and a path.
    struct Wanted {
        enum class Kind { Sprite, Clip, Font } kind;
        std::string path;
        bool operator==(const Wanted&) const = default;
    };
    // While listing, every load is noted (once; not those known to be missing) and what is not
    // in memory reads nothing and gives null, so a builder can say what it will need without
    // paying for it.
    void BeginListing();
    std::vector<Wanted> EndListing();
    bool listing() const { return listing_; }
    // Loads one noted file as its load would (from memory when it is there); null if it cannot.
    std::shared_ptr<const void> LoadWanted(const Wanted& wanted);
    // The pixels of a noted picture its load would decode then and there (not in memory, not
    // known missing, not read ahead on a thread), from its file's header; 0 for anything else.
    uint64_t PixelsToDecode(const Wanted& wanted) const;
    // Starts reading and decoding the pictures and sounds among `files` on worker threads, so
    // their loads, in any order, find them ready or wait only for what is still running (the
    // loading thread helps with the rest meanwhile). What is in memory, known missing or already
    // on its way is skipped; fonts are read at their load. A file that fails is read again at its
    // load, which says why. Without threads, each is read at its load, as before.
    void Prefetch(std::span<const Wanted> files);
    // Started and not yet taken by a load.
    size_t prefetching() const { return ahead_.size(); }

    // The asset tree named by SALON_ASSET_DIR, else the one beside the program: assets/ next to
    // it or one folder up (a build tree), or ../share/salon (installed).
    static std::filesystem::path DefaultRoot(const std::filesystem::path& programDir);
    // Where fonts missing from the tree are looked for: SALON_FONT_DIR when set, then where
    // Debian's fonts-dejavu-core puts them.
    static std::vector<std::filesystem::path> SystemFontFolders();

private:
    template <class T>
    struct Cache {
        std::unordered_map<std::string, std::shared_ptr<const T>> loaded;
        std::unordered_set<std::string> missing;  // said once, not tried again
    };
    template <class T>
    static constexpr Wanted::Kind KindOf() {
        if constexpr (std::is_same_v<T, Sprite>) return Wanted::Kind::Sprite;
        else if constexpr (std::is_same_v<T, AudioClip>) return Wanted::Kind::Clip;
        else return Wanted::Kind::Font;
    }
    template <class T>
    Cache<T>& CacheOf() {
        if constexpr (std::is_same_v<T, Sprite>) return sprites_;
        else if constexpr (std::is_same_v<T, AudioClip>) return clips_;
        else return fonts_;
    }
    // Reads the file of a type for a path without extension; null with a reason when it cannot.
    std::shared_ptr<const Sprite> Read(const std::string& key, const std::filesystem::path& file, const Sprite*) const;
    std::shared_ptr<const AudioClip> Read(const std::string& key, const std::filesystem::path& file, const AudioClip*) const;
    std::shared_ptr<const Font> Read(const std::string& key, const std::filesystem::path& file, const Font*) const;
    void LoadManifest();
    static std::string WantedKey(Wanted::Kind kind, const std::string& path);
    // What a prefetch made for this file, waiting for it if need be; null when none was started
    // or it failed.
    std::shared_ptr<const void> TakePrefetched(Wanted::Kind kind, const std::string& path);
    // A long clip's load reads only its length; its samples are decoded on a worker meanwhile,
    // nobody waiting, so that they are there by its first play. Without threads, at that play.
    void DecodeAhead(const AudioClip& clip);

    struct Ahead {
        JobPool::Handle job;
        std::shared_ptr<std::shared_ptr<const void>> made;  // written by the job, read once it is done
    };

    std::filesystem::path root_;
    std::vector<std::filesystem::path> fontFolders_;
    std::unordered_map<std::string, Vector2> pivots_;
    Cache<Sprite> sprites_;
    Cache<AudioClip> clips_;
    Cache<Font> fonts_;
    uint64_t filesRead_ = 0;
    bool listing_ = false;
    std::vector<Wanted> wanted_;
    std::unordered_set<std::string> wantedKeys_;
    std::unordered_map<std::string, Ahead> ahead_;
    // Last: its threads stop before what their jobs read goes.
    std::unique_ptr<JobPool> pool_;
};

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
    Cache<T>& cache = CacheOf<T>();
    std::string key(path);
    if (cache.missing.count(key)) return nullptr;
    if (listing_ && wantedKeys_.insert(WantedKey(KindOf<T>(), key)).second) wanted_.push_back({KindOf<T>(), key});
    if (auto it = cache.loaded.find(key); it != cache.loaded.end()) return it->second;
    if (listing_) return nullptr;
    ++filesRead_;
    auto loaded = std::static_pointer_cast<const T>(TakePrefetched(KindOf<T>(), key));
    if (!loaded) loaded = Read(key, root_ / key, static_cast<const T*>(nullptr));
    if (!loaded) {
        cache.missing.insert(key);
        return nullptr;
    }
    cache.loaded[key] = loaded;
    if constexpr (std::is_same_v<T, AudioClip>) DecodeAhead(*loaded);
    return loaded;
}

inline std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) { return Load<Sprite>(path); }

}  // namespace engine
