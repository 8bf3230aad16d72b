/*
 * Each Update decides afresh where the hand goes: the first tool shown as held wins, then the tray
 * while the menu shows, and otherwise the hand hides. Both routes ask Needs_, which walks pieces
 * and need in step and lets Helps compare one piece with its wanted look. They end in PointAt_,
 * where the hand and pointsAt_ change together. Only the lock point is kept from one frame to the
 * next as a saved result.
 */
#include "game/hints/ShowNextStep.hpp"

#include <algorithm>

#include "game/hair/HairComponent.hpp"
#include "game/hair/LockPoint.hpp"
#include "game/handtools/HandSweep.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace salon {
namespace {
// How far inside the row's end the hand points at an icon scrolled out of view.
constexpr float kRowEndInset = 0.5f;

bool Shown(const engine::Ref<engine::GameObject>& o) { return o.Get() && o->activeInHierarchy(); }
}  // namespace

bool ShowNextStep::Helps(const Tool& tool, const HairComponent& piece, const HairElement& wanted) const {
    // A piece of size 4 with 2 wanted is helped by Shorter, one of size 1 by Longer, and at size 2
    // by neither. A Style tool must make exactly the wanted style.
    switch (tool.fix) {
        case Fix::Shorter: return piece.DefaultSize > wanted.size;
        case Fix::Longer: return piece.DefaultSize < wanted.size;
        case Fix::Colour: return !engine::Color::Same(piece.NormalTint(), wanted.Color);
        case Fix::Style: return piece.DefaultType != wanted.type && tool.style == wanted.type;
    }
    return false;
}

HairComponent* ShowNextStep::Needs_(const Tool& tool) const {
    // With need empty nothing is found, so in free play a held tool gets no hand.
    for (size_t i = 0; i < pieces.size() && i < need.size(); ++i)
        if (HairComponent* piece = pieces[i].Get(); piece && Helps(tool, *piece, need[i])) return piece;
    return nullptr;
}

void ShowNextStep::PointAt_(engine::GameObject* target, engine::Vector3 at) {
    engine::GameObject* h = hand.Get();
    if (!h) return;
    pointsAt_ = target;
    if (!target) {
        h->SetActive(false);
        return;
    }
    h->transform()->SetPosition({at.x, at.y, h->transform()->position().z});
    h->SetActive(true);
}

bool ShowNextStep::PointAtLock_(const Tool& held) {
    const auto* sweep = held.tool->GetComponent<HandSweep>();
    if (sweep && sweep->sweeping()) return false;  // at work: nothing to cover
    HairComponent* piece = Needs_(held);
    if (!piece) return false;
    // A failed lookup leaves the saved point untouched and is tried again next frame.
    if (lockOf_.Get() != piece || lockLength_ != piece->DefaultSize) {
        const auto at = LockPoint(*piece);
        if (!at) return false;
        lockOf_ = piece;
        lockLength_ = piece->DefaultSize;
        lockAt_ = *at;
    }
    PointAt_(piece->gameObject(), {lockAt_.x, lockAt_.y, 0});
    return true;
}

void ShowNextStep::PointAtIcon_(engine::GameObject& icon) {
    engine::Vector3 at = icon.transform()->position();
    if (const auto* row = engine::ScrollRect::FindInParents(icon); row && !row->ViewportContains({at.x, at.y})) {
        engine::Vector2 lo, hi;
        // With bounds 0 to 4, an icon at x 7 is pointed at from 3.5. The row must be at least
        // twice the inset wide, since std::clamp needs its low bound no higher than its high one.
        if (row->ViewportBounds(lo, hi)) at.x = std::clamp(at.x, lo.x + kRowEndInset, hi.x - kRowEndInset);
    }
    PointAt_(&icon, at + tapOffset);
}

bool ShowNextStep::PointAtTray_() {
    // In view first: a tool the child can take at once beats one scrolled away.
    const Tool* wanted = nullptr;
    bool wantedInView = false;
    for (const Tool& t : tools) {
        if (!Shown(t.icon) || (!need.empty() && !Needs_(t))) continue;
        const engine::Vector3 at = t.icon->transform()->position();
        const auto* row = engine::ScrollRect::FindInParents(*t.icon.Get());
        const bool inView = !row || row->ViewportContains({at.x, at.y});
        // The first useful tool is kept unless it is out of view and a later one is in view.
        if (!wanted || (inView && !wantedInView)) {
            wanted = &t;
            wantedInView = inView;
        }
        // Without a look to reach, the first shown icon ends the search even when scrolled away.
        if (inView || need.empty()) break;
    }
    if (wanted) {
        PointAtIcon_(*wanted->icon.Get());
        return true;
    }
    if (need.empty()) return false;
    if (crownNeed && Shown(crownIcon)) {
        const engine::SpriteRenderer* worn = crownWorn.Get();
        if (!worn || worn->sprite != crownNeed) {
            PointAtIcon_(*crownIcon.Get());
            return true;
        }
    }
    if (!Shown(done)) return false;
    PointAt_(done.Get(), done->transform()->position() + tapOffset);
    return true;
}

void ShowNextStep::Update() {
    for (const Tool& t : tools)
        if (Shown(t.tool)) {
            // A held tool ends the search even with nothing to do, so the tray is not pointed at
            // meanwhile.
            if (!PointAtLock_(t)) PointAt_(nullptr, {});
            return;
        }
    if (Shown(menu) && PointAtTray_()) return;
    PointAt_(nullptr, {});
}

}  // namespace salon
