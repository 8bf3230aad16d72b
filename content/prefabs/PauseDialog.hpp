#pragma once
#include "content/scenes/SceneBuilder.hpp"

namespace salon::content {

inline constexpr int kPauseDialogCanvasOrder = 5000;
inline constexpr engine::Vector3 kPauseContinueAt{-1.15f, 0, 0};
inline constexpr engine::Vector3 kPauseQuitAt{1.15f, 0, 0};
inline constexpr float kPauseButtonSize = 1.8f;

// The pause dialog, closed, and the back key on `camera` that opens it: a dimmed screen with a
// card holding "go on" ("BtContinue") and "leave the game" ("BtQuit"). Everything behind it is
// out of reach while it is open. Returns the dialog's root, "DialogQuit".
engine::GameObject* MakePauseDialog(SceneBuilder& b, engine::GameObject* camera);

}  // namespace salon::content
