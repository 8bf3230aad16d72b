/*
 * Turns a type and a path into a loaded asset read from disk. A load first takes what a prefetch
 * made for that path and otherwise calls the Read overload of its type; the result goes into that
 * type's cache, and a failure into its list of missing paths. A listing pass can run first to
 * collect what is wanted, and that list can then feed prefetching or be loaded entry by entry. The
 * caches and the read-ahead table have no lock, so they belong to the loading thread; worker jobs
 * touch just the root, the pivots and their own result slot.
 */
#include "platform/resources/Resources.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/audio/OggCodec.hpp"
#include "platform/core/Environment.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Png.hpp"

namespace engine {

Resources::Resources(std::filesystem::path root) : Resources(std::move(root), SystemFontFolders()) {}

Resources::Resources(std::filesystem::path root, std::vector<std::filesystem::path> fontFolders)
    : root_(std::move(root)), fontFolders_(std::move(fontFolders)) {
    // Filled before any load or job can run and left unchanged afterwards, which is what lets
    // worker threads look up pivots without a lock.
    LoadManifest();
}

std::vector<std::filesystem::path> Resources::SystemFontFolders() {
    std::vector<std::filesystem::path> folders;
    // The order matters: a font is taken from the first folder that holds it, so the environment's
    // folder wins over the system's.
    if (const auto env = EnvValue("SALON_FONT_DIR")) folders.emplace_back(*env);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    return folders;
}

std::filesystem::path Resources::DefaultRoot(const std::filesystem::path& programDir) {
    // Taken as given, without checking that the folder exists.
    if (const auto env = EnvValue("SALON_ASSET_DIR")) return *env;
    // Next to the program, one folder up in a build tree, or installed: <prefix>/bin and
    // <prefix>/share/salon, wherever the prefix (or an unpacked package) happens to be.
    std::error_code ec;
    // With an error code, a folder that cannot be examined counts as absent and the next one is
    // tried, instead of an exception ending the search.
    for (const auto& dir : {programDir / "assets", programDir.parent_path() / "assets",
                            programDir.parent_path() / "share" / "salon"})
        if (std::filesystem::is_directory(dir, ec)) return dir;
    return programDir / "assets";
}

void Resources::LoadManifest() {
    std::ifstream in(root_ / "sprites.meta");
    if (!in) {
        Log::Warning("no sprite manifest at '" + (root_ / "sprites.meta").string() + "'; pivots are centred");
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in the warning matches
        // the line in the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path;
        Vector2 pivot;
        // Fields are split at whitespace, so a path here cannot contain spaces. "customer/face 0.5
        // 0" stores the pivot (0.5, 0), the middle of the bottom edge.
        if (!(fields >> path >> pivot.x >> pivot.y)) {
            Log::Warning("sprite manifest line " + std::to_string(number) + " is unreadable: '" + line + "'");
            continue;
        }
        // A path listed twice keeps its last pivot.
        pivots_[path] = pivot;
    }
}

// Looks for a picture on disk; sounds, fonts and the caches play no part in the answer.
bool Resources::Exists(std::string_view path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / (std::string(path) + ".png"), ec);
}

namespace {
bool IsFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}
std::filesystem::path WithExtension(const std::filesystem::path& base, const char* extension) {
    // Appended rather than replaced, so a dot in the name survives: "ui/button.small" becomes
    // "ui/button.small.png", not "ui/button.png".
    return std::filesystem::path(base.string() + extension);
}
void NotFound(const std::string& key, const std::string& where) {
    Log::Warning("resource not found: '" + key + "' (" + where + ")");
}
}  // namespace

// The unnamed pointer carries no data; its type picks the overload, so the Load template can call
// the right reader. This one and the sound reader also run on worker threads, so they must not
// touch the caches.
std::shared_ptr<const Sprite> Resources::Read(const std::string& key, const std::filesystem::path& base, const Sprite*) const {
    const std::filesystem::path file = WithExtension(base, AssetFile<Sprite>::kExtension);
    if (!IsFile(file)) {
        NotFound(key, file.string());
        return nullptr;
    }
    auto texture = LoadPngFile(file);  // says itself what is wrong with a damaged file
    if (!texture) return nullptr;
    auto tex = std::make_shared<Texture2D>(std::move(*texture));
    tex->name = key;
    // Looked up with find because indexing would insert missing paths, changing a map that several
    // threads may be reading.
    auto pivot = pivots_.find(key);
    return Sprite::Create(std::move(tex), pivot == pivots_.end() ? Vector2{0.5f, 0.5f} : pivot->second, key);
}

std::shared_ptr<const AudioClip> Resources::Read(const std::string& key, const std::filesystem::path& base,
                                                 const AudioClip*) const {
    std::filesystem::path file = WithExtension(base, AssetFile<AudioClip>::kExtension);
    if (!IsFile(file)) {
        const std::filesystem::path older = WithExtension(base, AssetFile<AudioClip>::kFallbackExtension);
        if (!IsFile(older)) {
            NotFound(key, file.string() + " or " + older.string());
            return nullptr;
        }
        file = older;
    }
    std::string error;
    // A long sound can come back with its samples still pending; DecodeAhead takes care of those
    // once the load has the clip.
    auto clip = ReadSoundFile(file, key, error, SoundDecoding::LongOnesLater);
    if (!clip) Log::Warning(error);
    return clip;
}

std::shared_ptr<const Font> Resources::Read(const std::string& key, const std::filesystem::path& base, const Font*) const {
    std::filesystem::path file = WithExtension(base, AssetFile<Font>::kExtension);
    if (!IsFile(file)) {
        // Fonts are the system's own: the tree only carries one to override it.
        std::string looked = file.string();
        // Just the last part of the key is used, since system folders do not share the asset
        // tree's layout.
        const std::filesystem::path own = WithExtension(std::filesystem::path(key).filename(), AssetFile<Font>::kExtension);
        bool found = false;
        for (const auto& folder : fontFolders_) {
            looked += ", " + (folder / own).string();
            if (IsFile(folder / own)) {
                file = folder / own;
                found = true;
                break;
            }
        }
        if (!found) {
            NotFound(key, looked + "; install fonts-dejavu-core or set SALON_FONT_DIR");
            return nullptr;
        }
        Log::Info("font '" + key + "' is read from " + file.string());
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    auto font = std::make_shared<Font>();
    font->name = key;
    std::ifstream in(file, std::ios::binary);
    // A font's tables start after a 12-byte header; anything shorter is not one.
    constexpr std::uintmax_t kMaxFontBytes = 32u << 20;
    // The size is checked before the buffer grows, so a file above 32 MiB (33,554,432 bytes)
    // allocates nothing.
    if (!ec && size >= 12 && size <= kMaxFontBytes) {
        font->bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(font->bytes.data()), static_cast<std::streamsize>(size));
    }
    // The stream test also catches a failed open and a file that yields fewer bytes than its
    // reported size.
    if (ec || size < 12 || size > kMaxFontBytes || !in) {
        Log::Warning("font '" + key + "' (" + file.string() + ") is unreadable, too short or too large");
        return nullptr;
    }
    return font;
}

void Resources::BeginListing() {
    listing_ = true;
    wanted_.clear();
    wantedKeys_.clear();
}

// Hands over the list in order of first request and leaves the members empty for the next listing.
std::vector<Resources::Wanted> Resources::EndListing() {
    listing_ = false;
    wantedKeys_.clear();
    return std::exchange(wanted_, {});
}

// Goes through Load, so call it after EndListing: during a listing, a file not yet in memory would
// give null.
std::shared_ptr<const void> Resources::LoadWanted(const Wanted& wanted) {
    switch (wanted.kind) {
        case Wanted::Kind::Sprite: return Load<Sprite>(wanted.path);
        case Wanted::Kind::Clip: return Load<AudioClip>(wanted.path);
        case Wanted::Kind::Font: return Load<Font>(wanted.path);
    }
    return nullptr;
}

uint64_t Resources::PixelsToDecode(const Wanted& wanted) const {
    // Testing for an empty table first avoids building a key string when nothing is being read
    // ahead.
    if (wanted.kind != Wanted::Kind::Sprite || sprites_.loaded.count(wanted.path) || sprites_.missing.count(wanted.path) ||
        (!ahead_.empty() && ahead_.count(WantedKey(wanted.kind, wanted.path))))
        return 0;
    // The signature, then IHDR's length, name, width and height.
    const std::string file = (root_ / (wanted.path + AssetFile<Sprite>::kExtension)).string();
    // Non-blocking, so that opening something like a named pipe cannot stall the caller.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return 0;
    uint8_t head[24];
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    // 8 signature bytes, 4 of length and 4 of name put the width at offset 16 and the height at
    // 20, 24 bytes in all.
    if (got != static_cast<ssize_t>(sizeof head) || std::memcmp(head + 12, "IHDR", 4) != 0) return 0;
    auto big = [&](int at) {
        // Most significant byte first: 00 00 02 80 reads as 640. Widening before the shift keeps a
        // high first byte from overflowing an int.
        return (uint64_t{head[at]} << 24) | (uint64_t{head[at + 1]} << 16) | (uint64_t{head[at + 2]} << 8) | head[at + 3];
    };
    return big(16) * big(20);
}

std::string Resources::WantedKey(Wanted::Kind kind, const std::string& path) {
    // The kind's digit keeps a picture and a sound with the same path apart: "door" gives "0door"
    // and "1door".
    return std::to_string(static_cast<int>(kind)) + path;
}

void Resources::Prefetch(std::span<const Wanted> files) {
#ifdef SALON_NO_THREADS
    (void)files;
#else
    for (const Wanted& file : files) {
        const bool sprite = file.kind == Wanted::Kind::Sprite;
        if (!sprite && file.kind != Wanted::Kind::Clip) continue;
        if (sprite ? sprites_.loaded.count(file.path) || sprites_.missing.count(file.path)
                   : clips_.loaded.count(file.path) || clips_.missing.count(file.path))
            continue;
        std::string key = WantedKey(file.kind, file.path);
        if (ahead_.count(key)) continue;
        if (!pool_) pool_ = std::make_unique<JobPool>();
        // The job and the table entry share this slot, so the job can still write its result after
        // ReleaseUnused has dropped the entry.
        auto made = std::make_shared<std::shared_ptr<const void>>();
        // Only what nothing changes after construction is read here: the root and the pivots.
        auto job = pool_->Post([this, made, sprite, path = file.path] {
            // Quiet: a failure is read again at the load, which says why, in the game's order.
            LogQuiet quiet;
            const std::filesystem::path base = root_ / path;
            if (sprite) *made = Read(path, base, static_cast<const Sprite*>(nullptr));
            else *made = Read(path, base, static_cast<const AudioClip*>(nullptr));
        });
        ahead_.emplace(std::move(key), Ahead{std::move(job), std::move(made)});
    }
#endif
}

std::shared_ptr<const void> Resources::TakePrefetched(Wanted::Kind kind, const std::string& path) {
    if (ahead_.empty()) return nullptr;
    auto it = ahead_.find(WantedKey(kind, path));
    if (it == ahead_.end()) return nullptr;
    Ahead ahead = std::move(it->second);
    ahead_.erase(it);
    // Must come before the slot is read, as the job may still be writing it. A null result sends
    // Load on to read the file itself.
    pool_->Finish(ahead.job);
    return std::move(*ahead.made);
}

void Resources::DecodeAhead(const AudioClip& clip) {
    if (!clip.pending_ || clip.pending_->done()) return;
#ifdef SALON_NO_THREADS
    // Nobody to hand it to: decoded at its load, as the loading screens can afford, rather than in
    // the frame that first plays it (the salon's track starts with a level).
    clip.pending_->Run();
#else
    if (!pool_) pool_ = std::make_unique<JobPool>();
    // Not kept alive by the job: a clip dropped before its turn is not decoded at all.
    pool_->PostBackground([pending = std::weak_ptr<PendingSamples>(clip.pending_)] {
        // The lock holds the samples for the whole run, so dropping the clip midway does not free
        // them under the decoder.
        if (auto samples = pending.lock()) samples->Run();
    });
#endif
}

void Resources::ReleaseUnused() {
    // What was read ahead for a scene that never came goes too; a later load reads it again.
    ahead_.clear();
    // A count of one means the cache is the last holder. Missing paths are kept, so a file that
    // failed is not tried again after a scene change.
    auto unused = [](const auto& kv) { return kv.second.use_count() == 1; };
    std::erase_if(sprites_.loaded, unused);
    std::erase_if(clips_.loaded, unused);
    std::erase_if(fonts_.loaded, unused);
}

}  // namespace engine
