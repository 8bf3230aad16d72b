#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Texture2D.hpp"

namespace salon {

class CatalogueGate;

// One game in the title's strip: only its icon, and a tap that opens its link behind the
// grown-up check. Lives on an object with a button.
class AdsItem final : public engine::Cloneable<AdsItem> {
public:
    engine::Ref<engine::SpriteRenderer> iconGame;
    std::shared_ptr<engine::Texture2D> loadFailIcon;  // shown when the icon cannot be had
    engine::Vector2 iconBox_{1.1f, 1.1f};
    engine::Ref<CatalogueGate> gate_;

    void FillData(std::string iconLink, std::string gameLink);
    void Start() override;
    void Tap_();

    const std::string& iconLink_() const { return _iconLink; }
    const std::string& gameLink_() const { return _gameLink; }

private:
    std::string _iconLink;
    std::string _gameLink;
};

}  // namespace salon
