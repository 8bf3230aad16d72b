#pragma once
#include <memory>
#include <vector>

#include "game/hair/HairElement.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

class HairComponent;

// The pointing hand of the styling menu shows what is still to do. It compares her hair with the
// look the level asks for, piece by piece, the way the result scores it: with the tray up it
// points at the first tool on the tray whose work would bring a piece closer (longer than asked:
// the scissors; shorter: the growth spray; another colour: the dye; another style: the
// straightener or the curler that makes it), then at the crown, and at the done button when
// nothing is left. With a tool held it points at the lock that tool should work on, and goes while
// the tool is busy or has nothing to do. Without a look to reach (free play) it suggests the first
// tool. Scrolled out of the row, an icon is pointed at from the row's nearer end.
class ShowNextStep final : public engine::Cloneable<ShowNextStep> {
public:
    enum class Fix { Shorter, Longer, Colour, Style };
    struct Tool {
        engine::Ref<engine::GameObject> icon;  // its launcher on the tray
        engine::Ref<engine::GameObject> tool;  // active while it is held
        Fix fix = Fix::Shorter;
        int style = 0;  // Fix::Style: the style it makes
    };

    std::vector<engine::Ref<HairComponent>> pieces;
    std::vector<HairElement> need;  // per piece; empty: no look to reach
    std::vector<Tool> tools;        // in the order they are suggested
    engine::Ref<engine::SpriteRenderer> crownWorn;
    std::shared_ptr<const engine::Sprite> crownNeed;  // empty: no crown asked for
    engine::Ref<engine::GameObject> crownIcon;
    engine::Ref<engine::GameObject> hand;  // the fingertip is its position
    engine::Ref<engine::GameObject> menu;  // the tray: icons are pointed at only while it shows
    engine::Ref<engine::GameObject> done;
    // From the middle of an icon (or the done button) to where the fingertip taps.
    engine::Vector3 tapOffset;

    void Update() override;

    // What the hand points at now (an icon, the done button or a hair piece), or null when hidden.
    engine::GameObject* pointsAt() const { return pointsAt_.Get(); }
    // Whether the tool's work would bring the piece closer to the look asked for.
    bool Helps(const Tool& tool, const HairComponent& piece, const HairElement& wanted) const;

private:
    void PointAt_(engine::GameObject* target, engine::Vector3 at);
    bool PointAtLock_(const Tool& held);
    bool PointAtTray_();
    // Scrolled out of the row, an icon is shown from the row's nearer end.
    void PointAtIcon_(engine::GameObject& icon);
    // The first piece the tool would bring closer, or null.
    HairComponent* Needs_(const Tool& tool) const;

    engine::Ref<engine::GameObject> pointsAt_;
    // The lock point found last: a piece's area changes only with its length.
    engine::Ref<HairComponent> lockOf_;
    int lockLength_ = 0;
    engine::Vector2 lockAt_;
};

}  // namespace salon
