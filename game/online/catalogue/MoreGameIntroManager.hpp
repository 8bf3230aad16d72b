#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace salon {

class AdsItem;

// The title's strip of game icons, filled at the end of the first frame this object is active;
// hidden when the catalogue is empty.
class MoreGameIntroManager final : public engine::Cloneable<MoreGameIntroManager> {
public:
    engine::Ref<engine::GameObject> adsItemPB;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::GameObject> panel;

    void Awake() override;
    void Start() override;

    const std::vector<engine::Ref<AdsItem>>& adsItems_() const { return adsItems; }

private:
    engine::Coroutine Fill_();
    std::vector<engine::Ref<AdsItem>> adsItems;
};

}  // namespace salon
