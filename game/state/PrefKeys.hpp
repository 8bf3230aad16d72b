#pragma once
// Every key the game keeps in the preferences store. Composite keys are plain concatenations,
// with integers in decimal.
#include <array>
#include <string>
#include <string_view>

namespace engine {
class PlayerPrefs;
}

namespace salon {

// 0: sound on; any other value: muted (the name reads backwards, the stored sense does not change).
inline constexpr std::string_view kIsSound = "IsSound";
// 1: the desktop game fills the display (F11 or --fullscreen switch it); 0 or absent: a window.
inline constexpr std::string_view kFullscreen = "Fullscreen";
// 1: a grown-up allowed crash reports to be sent (parents' page); 0 or absent: they stay on disk.
inline constexpr std::string_view kSendCrashReports = "SendCrashReports";
// Number of the level last started by a numbered start handler; nothing reads it back.
inline constexpr std::string_view kScene = "Scene";
// The last more-games catalogue text that parsed.
inline constexpr std::string_view kMoveGameCache = "MoveGameCache";
// 1 once the terms were accepted with the terms screen's tick: the program then opens on start-up.
inline constexpr std::string_view kTermsAccepted = "TermsAccepted";

inline constexpr std::string_view kStarSuffix = "Star";
inline constexpr std::string_view kHelpShownPrefix = "IsShowHelpFirst";
inline constexpr std::string_view kUnlockLevelPrefix = "UnlockLevel";

// The story levels in play order; each name is also its level's unlock key (exactly 1 = open).
inline constexpr std::array<std::string_view, 18> kLevelScenes = {
    "NV_Datrang1", "NV_Datrang2", "NV_Datrang3", "NV_Datrang4", "NV_Datrang5", "NV_Datrang6",
    "NV_Davang1",  "NV_Davang2",  "NV_Davang3",  "NV_Davang4",  "NV_Davang5",  "NV_Davang6",
    "NV_Daden1",   "NV_Daden2",   "NV_Daden3",   "NV_Daden4",   "NV_Daden5",   "NV_Daden6",
};
// Open on a fresh install, without a key.
inline constexpr std::string_view kFirstLevel = kLevelScenes[0];

// The level's unlock flag; the level name itself.
std::string UnlockKey(std::string_view levelName);
// Stars (0 to 3) of the level's most recent scoring: "NV_Davang3" -> "NV_Davang3Star".
std::string StarKey(std::string_view levelName);
// 1 once the level button's first-time hint was shown: "IsShowHelpFirstNV_Daden1".
std::string HelpShownKey(std::string_view levelName);
// Non-zero keeps the level button's first-time hint hidden: "UnlockLevelNV_Datrang21".
std::string HintSuppressKey(std::string_view levelName);
// Written by the numbered start handlers: 11 -> "UnlockLevel11".
std::string NumberedUnlockKey(int number);
// Index of the sprite a dress-up item last showed; items sharing an object name share it.
std::string ItemIndexKey(std::string_view itemObjectName);

// The first level is always open; any other only when its key holds exactly 1.
bool IsLevelOpen(const engine::PlayerPrefs& prefs, std::string_view levelName);
// The sound gate every sound-playing operation uses.
bool IsSoundOn(const engine::PlayerPrefs& prefs);
// Off unless a grown-up switched it on: only exactly 1 counts.
bool MaySendCrashReports(const engine::PlayerPrefs& prefs);

}  // namespace salon
