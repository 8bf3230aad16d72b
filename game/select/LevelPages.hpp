#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace salon {

// The arrows of the level list: slide it a page on, or back, with the list's own TweenCustom.
class LevelPages final : public engine::Cloneable<LevelPages> {
public:
    // Where the list sits, relative to its parent, to show each page.
    std::vector<engine::Vector3> pages;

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

    int page = 0;
};

}  // namespace salon
