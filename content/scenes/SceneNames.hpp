#pragma once
#include <string_view>

namespace salon::content {

// The scene where the first customer is styled.
inline constexpr std::string_view kSalonScene = "NV_Datrang1";
// Styling and dressing up with no target.
inline constexpr std::string_view kFreeModeScene = "ModeFree";
// The start-up scene, which makes the music object, and the title it leads to.
inline constexpr std::string_view kHomeLoadingScene = "HomeLoading";
inline constexpr std::string_view kHomeScene = "Home";
// The terms screen the program opens with; its tick goes on to start-up.
inline constexpr std::string_view kTermsScene = "Terms";
// The loading screen between a button and the scene it asked for.
inline constexpr std::string_view kLoadingScene = "Loading";
// The photos the game kept.
inline constexpr std::string_view kAlbumScene = "Album";
// The grown-ups' page, behind the grown-up check on the title.
inline constexpr std::string_view kParentsCornerScene = "ParentsCorner";
// The level list, where a level's result leads back to.
inline constexpr std::string_view kSelectLevelScene = "SelectLevel";

// Sorting layers, back to front.
inline constexpr const char* kLayerBackground = "Background";
inline constexpr const char* kLayerDefault = "Default";
inline constexpr const char* kLayerItem = "Item";
inline constexpr const char* kLayerParticle = "Particle";
inline constexpr const char* kLayerTarget = "Target";
inline constexpr const char* kLayerUI = "UI";

}  // namespace salon::content
