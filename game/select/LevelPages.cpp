/*
 * Keeps a page index for a sliding list and draws the arrows and dots from it. GoTo_ moves the
 * index to the destination as soon as the slide begins, while Start and OnPage_ work it out from
 * where the list actually sits. Each of them ends in Show_, so the arrows and dots follow the
 * index.
 */
#include "game/select/LevelPages.hpp"

#include <cmath>

#include "game/tween/TweenCustom.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

const engine::MethodTable& LevelPages::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<LevelPages>({
        {"NextPage", &LevelPages::NextPage},
        {"PrevPage", &LevelPages::PrevPage},
        {"OnPage_", &LevelPages::OnPage_},
    });
    return table;
}

void LevelPages::Start() {
    page = Nearest_();
    Show_();
}

void LevelPages::NextPage() { GoTo_(page + 1); }
void LevelPages::PrevPage() { GoTo_(page - 1); }
void LevelPages::OnPage_() {
    page = Nearest_();
    Show_();
}

void LevelPages::GoTo_(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) return;  // the ends just stay put
    auto* mover = gameObject()->GetComponent<TweenCustom>();
    if (!mover) {
        engine::Log::Warning("LevelPages on '" + gameObject()->name + "': no TweenCustom to slide the list");
        return;
    }
    // Set only once a mover is known to exist, so a list that cannot slide keeps its page, arrows
    // and dots.
    page = index;
    // The slide under way gives way to this one, from where the list is now: two slides at once
    // would fight, and the first one's arrival would report a page half-way.
    engine::Tween::Kill(transform());
    mover->MoveTo(pages[static_cast<size_t>(index)]);
    Show_();
}

void LevelPages::Show_() {
    // The cast to int matters for an empty list: last becomes -1, and with page at 0 both arrows
    // are hidden.
    const int last = static_cast<int>(pages.size()) - 1;
    if (engine::GameObject* arrow = prevArrow.Get()) arrow->SetActive(page > 0);
    if (engine::GameObject* arrow = nextArrow.Get()) arrow->SetActive(page < last);
    for (size_t i = 0; i < dots.size(); ++i) {
        engine::SpriteRenderer* dot = dots[i].Get();
        if (!dot) continue;
        const bool open = static_cast<int>(i) == page;
        dot->color = open ? dotOpen : dotShut;
        const float scale = open ? dotOpenScale : 1.0f;
        dot->transform()->SetLocalScale({scale, scale, 1});
    }
}

int LevelPages::Nearest_() const {
    const engine::Vector3 at = transform()->localPosition();
    int best = 0;
    float bestDistance = INFINITY;
    for (size_t i = 0; i < pages.size(); ++i) {
        // The distance is the x gap plus the y gap. With pages at x 0 and -10 and the list at -7,
        // the gaps are 7 and 3, so page 1 wins.
        const float d = std::fabs(pages[i].x - at.x) + std::fabs(pages[i].y - at.y);
        // The strict comparison gives a tie to the lower index, and an empty list leaves the
        // result at 0.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace salon
