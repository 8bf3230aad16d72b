/*
 * Steps the level list through the positions in pages by handing the target to the TweenCustom on
 * the same object. The current index is worked out from where the list sits, at Start and again in
 * OnPage_, and the arrows count on from it.
 */
#include "game/select/LevelPages.hpp"

#include <cmath>

#include "game/tween/TweenCustom.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"

namespace salon {

const engine::MethodTable& LevelPages::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<LevelPages>({
        {"NextPage", &LevelPages::NextPage},
        {"PrevPage", &LevelPages::PrevPage},
        {"OnPage_", &LevelPages::OnPage_},
    });
    return table;
}

void LevelPages::Start() { page = Nearest_(); }

void LevelPages::NextPage() { GoTo_(page + 1); }
void LevelPages::PrevPage() { GoTo_(page - 1); }
void LevelPages::OnPage_() { page = Nearest_(); }

void LevelPages::GoTo_(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) return;  // the ends just stay put
    auto* mover = gameObject()->GetComponent<TweenCustom>();
    if (!mover) {
        engine::Log::Warning("LevelPages on '" + gameObject()->name + "': no TweenCustom to slide the list");
        return;
    }
    // Set before the slide ends, so a second press during it aims one page further.
    page = index;
    mover->MoveTo(pages[static_cast<size_t>(index)]);
}

// Adds the x and y distances and ignores z. With pages at x 0, -10 and -20 and the list at -12,
// the distances are 12, 2 and 8, so page 1 wins. A tie keeps the lower index, and an empty list
// gives 0.
int LevelPages::Nearest_() const {
    const engine::Vector3 at = transform()->localPosition();
    int best = 0;
    float bestDistance = INFINITY;
    for (size_t i = 0; i < pages.size(); ++i) {
        const float d = std::fabs(pages[i].x - at.x) + std::fabs(pages[i].y - at.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace salon
