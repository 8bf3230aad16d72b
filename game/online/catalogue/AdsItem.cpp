/*
 * Keeps an icon link and a game link, loads the icon into its image, and on a tap hands the game
 * link to the gate.
 */
#include "game/online/catalogue/AdsItem.hpp"

#include "game/online/catalogue/CatalogueGate.hpp"
#include "game/online/catalogue/ItemTaps.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/online/IconIntoImage.hpp"
#include "platform/ui/Button.hpp"

namespace salon {

void AdsItem::FillData(std::string iconLink, std::string gameLink) {
    _iconLink = std::move(iconLink);
    _gameLink = std::move(gameLink);
    // Without an image the links are still stored, so a tap keeps working.
    if (engine::SpriteRenderer* image = iconGame.Get())
        engine::LoadIconIntoImage(world().Get<engine::ImageCache>(), *image, _iconLink, loadFailIcon, iconBox_);
}

void AdsItem::Start() { ListenForTaps(this, &AdsItem::Tap_, "catalogue icon"); }

// The object's name stands for the item in the log, as no game name is held here.
void AdsItem::Tap_() { CatalogueGate::OpenThrough(gate_.Get(), _gameLink, gameObject()->name); }

}  // namespace salon
