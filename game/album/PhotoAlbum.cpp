/*
 * Reads the game's kept photos from a folder and shows one of them, scaled into a frame. Reload
 * rebuilds the file list and clamps the current position, then hands over to Show_, which draws
 * the photo at that position and switches the empty picture, the arrows and the buttons to match.
 * Next and Previous only move the position and call Show_ again. A deletion goes from AskDelete
 * through the grown-up check to DeleteCurrent, which ends in another Reload.
 */
#include "game/album/PhotoAlbum.hpp"

#include <algorithm>
#include <system_error>

#include "game/gate/GrownUpCheck.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/io/PhotoStore.hpp"

namespace salon {
namespace fs = std::filesystem;

void PhotoAlbum::Start() { Reload(); }

void PhotoAlbum::Reload() {
    files_.clear();
    fs::path from = folder;
    // A folder set on the component wins over the store's. With neither, the path stays empty and
    // the album comes up without photos.
    if (from.empty())
        if (const auto* store = world().Get<engine::PhotoStore>()) from = store->folder();
    std::error_code ec;
    if (!from.empty() && fs::is_directory(from, ec)) {
        std::vector<std::pair<fs::file_time_type, fs::path>> found;
        for (const auto& e : fs::directory_iterator(from, ec)) {
            const fs::path& p = e.path();
            // Only the game's own finished photos: never a half-written temporary or someone else's file.
            // Anything else under such a name (a link, a pipe) is refused by name when it comes to be shown.
            std::error_code typeError;
            if (e.symlink_status(typeError).type() == fs::file_type::directory || p.extension() != ".png" ||
                p.filename().string().rfind(std::string(engine::PhotoStore::kStemPrefix) + "-", 0) != 0)
                continue;
            found.emplace_back(fs::last_write_time(p, typeError), p);
        }
        // Pairs compare by time first and by path when the times are equal, so newest comes first
        // and ties still have a fixed order.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
        for (auto& f : found) files_.push_back(std::move(f.second));
    }
    // The position is kept, not the photo: deleting the last of three leaves position 2 with two
    // files, so it becomes 1.
    if (at_ >= files_.size()) at_ = files_.empty() ? 0 : files_.size() - 1;
    Show_();
}

void PhotoAlbum::Show_() {
    const bool any = !files_.empty();
    if (engine::GameObject* e = empty.Get()) e->SetActive(!any);
    if (engine::GameObject* b = browsing.Get()) b->SetActive(any);
    for (const auto& arrow : arrows)
        if (engine::GameObject* a = arrow.Get()) a->SetActive(files_.size() > 1);
    engine::SpriteRenderer* r = photo.Get();
    if (!r) return;
    // Cleared before anything can return early, so a deleted or unreadable photo does not stay in
    // the frame.
    r->sprite = nullptr;
    if (!any) return;
    std::string why;
    auto picture = engine::PhotoStore::Read(files_[at_], why);
    if (!picture) {
        // A damaged file is left on disk for a grown-up, but out of the album.
        engine::Log::Warning("album: cannot read the photo '" + engine::Log::Printable(files_[at_].string()) + "' (" + why +
                             "); it is left out");
        files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(at_));
        // The erased entry's successor now sits at this position; only past the end does it step
        // back. Each repeat has one file fewer, so the recursion ends.
        if (at_ >= files_.size() && at_ > 0) --at_;
        Show_();
        return;
    }
    auto texture = std::make_shared<engine::Texture2D>(std::move(*picture));
    auto sprite = engine::Sprite::Create(texture, {0.5f, 0.5f}, files_[at_].filename().string());
    const engine::Vector2 size = sprite->size();
    // The smaller ratio keeps the proportions: an 8.64 by 5.72 picture in a 4.32 by 5.72 frame
    // gets min(0.5, 1) = 0.5.
    const float fit = std::min(frameSize.x / size.x, frameSize.y / size.y);
    r->transform()->SetLocalScale({fit, fit, 1});
    r->sprite = sprite;
}

void PhotoAlbum::Next() {
    if (world().time().paused() || files_.empty()) return;
    at_ = (at_ + 1) % files_.size();
    Show_();
}

void PhotoAlbum::Previous() {
    if (world().time().paused() || files_.empty()) return;
    // The size is added before subtracting because the position is unsigned: from 0 of 3 files, (0
    // + 3 - 1) % 3 gives 2.
    at_ = (at_ + files_.size() - 1) % files_.size();
    Show_();
}

void PhotoAlbum::AskDelete() {
    if (files_.empty()) return;
    GrownUpCheck* check = gate.Get();
    if (!check) {
        // Without the check nothing is deleted: a child must never lose a photo by a tap.
        engine::Log::Warning("album '" + gameObject()->name + "' has no grown-up check; deleting is off");
        return;
    }
    // The answer comes through a callback, so the album is looked up again through its reference,
    // and nothing happens if it is gone.
    check->Ask([self = engine::Ref<PhotoAlbum>(this)] {
        if (PhotoAlbum* album = self.Get()) album->DeleteCurrent();
    });
}

void PhotoAlbum::DeleteCurrent() {
    if (files_.empty()) return;
    std::error_code ec;
    // remove returns false without an error when the file did not exist, hence the two messages.
    if (!fs::remove(files_[at_], ec) || ec)
        engine::Log::Warning("album: cannot delete '" + files_[at_].string() + "': " +
                             (ec ? ec.message() : std::string("it is gone already")));
    else
        engine::Log::Info("album: deleted '" + files_[at_].string() + "'");
    Reload();
}

void PhotoAlbum::OnBeginDrag(engine::PointerEventData& data) { dragFrom_ = data.pressPosition; }

void PhotoAlbum::OnEndDrag(engine::PointerEventData& data) {
    // Measured from where the finger was pressed: from x 300 to 210 is -90, past the default 80,
    // so the next photo comes.
    const float dx = data.position.x - dragFrom_.x;
    if (dx <= -swipePixels) Next();
    else if (dx >= swipePixels) Previous();
}

}  // namespace salon
