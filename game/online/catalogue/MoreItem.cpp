/*
 * Shows one catalogue entry as an icon and a name, and sends its link to the gate on a tap.
 * FillData copies the entry and ReloadUI draws from that copy, so the item does not depend on the
 * catalogue staying alive.
 */
#include "game/online/catalogue/MoreItem.hpp"

#include "game/online/catalogue/CatalogueGate.hpp"
#include "game/online/catalogue/ItemName.hpp"
#include "game/online/catalogue/ItemTaps.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/online/IconIntoImage.hpp"
#include "platform/ui/Button.hpp"

namespace salon {

void MoreItem::FillData(const MoreData& moreData) {
    _moreData = moreData;
    ReloadUI();
}

void MoreItem::ReloadUI() {
    engine::Log::Info("ReloadUI " + _moreData.uri);
    if (engine::SpriteRenderer* image = _image.Get())
        engine::LoadIconIntoImage(world().Get<engine::ImageCache>(), *image, _moreData.uri, error, iconBox_);
    if (engine::Text* name = _name.Get()) {
        name->text = ShortName(_moreData.name, kNameLetters);
        // Wide letters still fit: the whole name shrinks to its room.
        name->pixelsPerUnit = engine::Sprite::kPixelsPerUnit;
        // Measured after the scale is reset, so a refilled item does not inherit the shrinking of
        // its previous name.
        const engine::Texture2D* drawn = name->Picture();
        // At 100 pixels per unit and a width of 2, a 300-pixel name is too wide; 300 / 2 = 150
        // pixels per unit makes it exactly 2 wide.
        if (drawn && nameWidth_ > 0 && static_cast<float>(drawn->width()) > nameWidth_ * name->pixelsPerUnit)
            name->pixelsPerUnit = static_cast<float>(drawn->width()) / nameWidth_;
    }
    _link = _moreData.uriLink;
}

void MoreItem::Start() { ListenForTaps(this, &MoreItem::Tap_, "catalogue item"); }

void MoreItem::Tap_() { CatalogueGate::OpenThrough(gate_.Get(), _link, _moreData.name); }

}  // namespace salon
