#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/EventHandlers.hpp"

namespace salon {

class GrownUpCheck;

// The photos the game kept, newest first, one at a time in a frame: a swipe or the arrows move on,
// and a grown-up (past the check) can delete one. With none yet, a friendly empty picture.
class PhotoAlbum final : public engine::Cloneable<PhotoAlbum>,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    engine::Ref<engine::SpriteRenderer> photo;  // shows the current photo, fitted into frameSize
    engine::Vector2 frameSize{4.32f, 5.72f};
    engine::Ref<engine::GameObject> empty;         // shown while there is no photo
    engine::Ref<engine::GameObject> browsing;      // the arrows and the delete button: with photos only
    // The arrows: shown only while there is another photo to go to.
    std::vector<engine::Ref<engine::GameObject>> arrows;
    engine::Ref<GrownUpCheck> gate;
    // The folder to read; empty: the world's photo store's.
    std::filesystem::path folder;
    float swipePixels = 80;  // a finger's travel across that turns the page

    void Start() override;
    void Next();
    void Previous();
    // Asks the grown-up check; only a right answer deletes the photo shown.
    void AskDelete();
    void DeleteCurrent();
    void Reload();

    void OnBeginDrag(engine::PointerEventData& data) override;
    // Drags are followed only to their end, which turns the page.
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData& data) override;

    size_t count() const { return files_.size(); }
    size_t index() const { return at_; }
    const std::vector<std::filesystem::path>& files() const { return files_; }

private:
    void Show_();

    std::vector<std::filesystem::path> files_;
    size_t at_ = 0;
    engine::Vector2 dragFrom_;
};

}  // namespace salon
