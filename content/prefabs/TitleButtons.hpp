#pragma once
#include "content/scenes/SceneBuilder.hpp"

namespace salon {
class ButtonControl;
}

namespace salon::content {

inline constexpr engine::Vector3 kTitlePlayAt{0, -2.2f, -1};
inline constexpr float kTitlePlaySize = 3.0f;
inline constexpr engine::Vector3 kTitleMoreAt{2.6f, -5.0f, -1};
inline constexpr float kTitleMoreSize = 1.2f;
inline constexpr engine::Vector3 kTitleAlbumAt{-2.6f, -5.0f, -1};
inline constexpr engine::Vector3 kTitleParentsAt{-2.95f, 5.25f, -1};
inline constexpr float kTitleParentsSize = 1.0f;

// A tappable picture that sends `message` to `receiver`, drawn `size` world units across.
engine::GameObject* MakeTapPicture(SceneBuilder& b, const std::string& name, engine::Vector3 at, const char* picture,
                                   float size, engine::GameObject* receiver, const char* message);

// The title's buttons and the handler they talk to ("ButtonControl"): the big play button
// ("BtPlay"), the developer's other games ("BtMoreGame") and, behind the grown-up check, the
// grown-ups' page ("BtParents"). With `moreGames` the more-games button sends it "MoreGame" (the
// more-games panel); without, the handler opens the store page behind the grown-up check.
ButtonControl* MakeTitleButtons(SceneBuilder& b, engine::GameObject* moreGames = nullptr);

}  // namespace salon::content
