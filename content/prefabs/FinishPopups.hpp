#pragma once
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace engine {
class Button;
}

namespace salon {
class FinishScreen;
class PopupFinishScreen;
}  // namespace salon

namespace salon::content {

struct FinishPopupsConfig {
    engine::GameObject* next = nullptr;  // btNext: the control hidden once the finish shows
    bool checklist = true;               // without it the finish popup comes at once
    const char* layer = kLayerUI;
    int order = 120;  // over the result screen too
    int canvasOrder = 120;
};

struct FinishPopups {
    engine::GameObject* root = nullptr;  // "FinishScreen", carries FinishScreen; always active
    FinishScreen* finish = nullptr;      // the scene binds its finish control to Finish()
    engine::GameObject* checklist = nullptr;    // "PopupChecklist", inactive
    engine::Button* checklistDone = nullptr;    // calls Call_ShowPopupFinish
    engine::GameObject* finishPopup = nullptr;  // "PopupFinish", inactive, with PopupFinishScreen
    PopupFinishScreen* popup = nullptr;
    engine::GameObject* star3 = nullptr;
};

// The simple finish: the checklist card with its done button, then the finish popup with its
// three stars. Each popup, while shown, takes every press on the screen.
FinishPopups MakeFinishPopups(SceneBuilder& b, const FinishPopupsConfig& config);

}  // namespace salon::content
