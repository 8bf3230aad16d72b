#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace salon {

class MoreItem;

// The more-games panel: one item per game of the catalogue manager's list, filled at the end of
// the first frame this object is active; the title's more-games button only shows the panel.
class MoreGameManager final : public engine::Cloneable<MoreGameManager> {
public:
    engine::Ref<MoreItem> moreItemPB;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::GameObject> morePanel;
    // Pops up when the panel opens, so the tap answers at once; none: the panel just appears.
    engine::Ref<engine::Transform> card_;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kPopFrom = 0.85f;

    void Start() override;
    void MoreGame();
    void CloseMore_();

    const std::vector<engine::Ref<MoreItem>>& moreItems_() const { return moreItems; }
    const engine::MethodTable& Methods() const override;

private:
    engine::Coroutine Fill_();
    std::vector<engine::Ref<MoreItem>> moreItems;
};

}  // namespace salon
