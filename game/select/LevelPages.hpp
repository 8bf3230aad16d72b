#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

// The arrows of the level list: slide it a page on, or back, with the list's own TweenCustom. A
// tap during a slide turns on from the page it was going to, so two quick taps turn two pages.
// Each arrow shows only while there is a page its way, and a dot a page shows which is open.
class LevelPages final : public engine::Cloneable<LevelPages> {
public:
    // Where the list sits, relative to its parent, to show each page.
    std::vector<engine::Vector3> pages;
    engine::Ref<engine::GameObject> prevArrow;
    engine::Ref<engine::GameObject> nextArrow;
    std::vector<engine::Ref<engine::SpriteRenderer>> dots;
    engine::Color dotOpen = engine::Color::White();
    engine::Color dotShut{0.78f, 0.72f, 0.88f, 1};
    float dotOpenScale = 1.35f;

    void NextPage();
    void PrevPage();
    // The list's TweenCustom says it arrived.
    void OnPage_();

    void Start() override;
    const engine::MethodTable& Methods() const override;

    int page_() const { return page; }

private:
    void GoTo_(int index);
    int Nearest_() const;
    void Show_();

    int page = 0;
};

}  // namespace salon
