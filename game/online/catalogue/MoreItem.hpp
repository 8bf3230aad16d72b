#pragma once
#include <memory>
#include <string>

#include "game/online/catalogue/MoreItemBase.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Texture2D.hpp"
#include "platform/ui/Text.hpp"

namespace salon {

class CatalogueGate;

// One game in a list: its icon, its short name, and a tap that opens its link behind the
// grown-up check. Lives on an object with a button.
class MoreItem final : public engine::Cloneable<MoreItem, MoreItemBase> {
public:
    static constexpr std::size_t kNameLetters = 14;

    engine::Ref<engine::SpriteRenderer> _image;
    engine::Ref<engine::Text> _name;
    std::shared_ptr<engine::Texture2D> error;  // shown when the icon cannot be had
    engine::Vector2 iconBox_{1.5f, 1.5f};      // the room the icon is fitted into, world units
    float nameWidth_ = 2.9f;                   // a wider name is drawn smaller, world units
    engine::Ref<CatalogueGate> gate_;

    void FillData(const MoreData& moreData) override;
    void ReloadUI();
    void Start() override;
    // What a tap does: the link held now, through the gate.
    void Tap_();

    const MoreData& moreData_() const { return _moreData; }
    const std::string& link_() const { return _link; }

private:
    MoreData _moreData;
    std::string _link;
};

}  // namespace salon
