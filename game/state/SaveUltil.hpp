#pragma once
#include <string>

namespace salon {

// State handed from a level's result screen back to the level-select screen. It lives for the
// whole process and is never saved.
class SaveUltil {
public:
    SaveUltil() {}

    // The level the player last left through the result screen's way back to level select.
    static std::string LastSelectedScene;
    // One-shot: the next screen that shows the menu group on return shows it, then clears this.
    static bool ShowWhenBackMenusValue;
    // One-shot: the level list scrolls to LastSelectedScene's page, then clears this.
    static bool ShowWhenBackMenusValue_MoveTo;
};

}  // namespace salon
