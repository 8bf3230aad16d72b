#pragma once
#include <string>
#include <vector>

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace salon {

class SlidePanel;
class TweenScrollEff;

// What the panel icons share: sliding their panel by its TweenManager, closing the other panels
// and the scroll hint. Each thing missing is said once per icon, naming it: a child may press an
// icon many times, and one line says enough.
class PanelSlider {
public:
    // How long after a panel's first opening its scroll hint runs.
    static constexpr double kHintDelay = 0.5;

    // Slides `panel` (the icon's field `field`) in or out.
    void Slide(const engine::Behaviour& icon, engine::GameObject* panel, const char* field, bool show);
    // Closes `other` when it is shown. An empty one is reported when it is `required`.
    void CloseIfShown(const engine::Behaviour& icon, SlidePanel* other, const char* field, bool required);
    // Scroll() on the panel's hint: on its list's content, or on the panel itself.
    void Scroll(const engine::Behaviour& icon, engine::GameObject* panel, const char* field, bool hintOnPanel);
    void WarnOnce(std::string line);

private:
    std::vector<std::string> said_;
};

// The scroll hint of a panel's list: the TweenScrollEff on the first child of its second child.
TweenScrollEff* ListScrollHint(engine::GameObject* panel);

}  // namespace salon
