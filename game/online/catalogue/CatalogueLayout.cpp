/*
 * Places the active children of its object by index and, for a column or left row, sets its
 * UIRect's length to match. Update recounts the shown children and calls Arrange when the count
 * differs from the one Arrange recorded last. Only the count is compared, so a new order, spacing
 * or padding at the same count needs a direct call to Arrange.
 */
#include "game/online/catalogue/CatalogueLayout.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon {
namespace {

bool ShownChild(const engine::Transform* child) {
    return child->gameObject()->activeSelf() && !child->gameObject()->destroying();
}

std::vector<engine::Transform*> ActiveChildren(const engine::Transform& t) {
    std::vector<engine::Transform*> out;
    for (engine::Transform* child : t.children())
        if (ShownChild(child)) out.push_back(child);
    return out;
}

}  // namespace

void CatalogueLayout::Update() {
    // Counted in place: nothing is built each frame only to learn its size.
    const auto& children = transform()->children();
    const int now = static_cast<int>(std::count_if(children.begin(), children.end(), ShownChild));
    // The recorded count starts at -1, so even an empty list is arranged once.
    if (now != arranged_) Arrange();
}

void CatalogueLayout::Arrange() {
    const std::vector<engine::Transform*> items = ActiveChildren(*transform());
    const float n = static_cast<float>(items.size());
    const float needed = padding * 2 + spacing * n;
    const float length = std::max(minLength, needed);
    // A short row sits in the middle of its window.
    const float lead = kind == Kind::Row ? (length - needed) / 2 : 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Centres sit half a spacing into their slots: padding 0.2 and spacing 2 give 1.2, 3.2,
        // 5.2.
        const float at = padding + spacing * (static_cast<float>(i) + 0.5f);
        switch (kind) {
        case Kind::Column: items[i]->SetLocalPosition({0, -at, z}); break;
        case Kind::Row: items[i]->SetLocalPosition({lead + at, 0, z}); break;
        case Kind::CentredRow:
            // Three items 2 apart go to -2, 0 and 2.
            items[i]->SetLocalPosition({spacing * (static_cast<float>(i) - (n - 1) / 2), 0, z});
            break;
        }
    }
    if (auto* rect = gameObject()->GetComponent<engine::UIRect>(); rect && kind != Kind::CentredRow) {
        if (kind == Kind::Column) {
            rect->size.y = length;
            // The pivot is the edge the items are measured from, so extra length goes downwards.
            rect->pivot = {0.5f, 1};
        } else {
            rect->size.x = length;
            rect->pivot = {0, 0.5f};
        }
    }
    arranged_ = static_cast<int>(items.size());
}

}  // namespace salon
