/*
 * Builds the preference keys and reads the yes-or-no settings, each with the default that an
 * absent key stands for.
 */
#include "game/state/PrefKeys.hpp"

#include "platform/prefs/PlayerPrefs.hpp"

namespace salon {
namespace {
// Returns an owned string, so the views passed in need to live only until the call ends.
std::string Concat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}
}  // namespace

std::string UnlockKey(std::string_view levelName) { return std::string(levelName); }

std::string StarKey(std::string_view levelName) { return Concat(levelName, kStarSuffix); }

std::string HelpShownKey(std::string_view levelName) { return Concat(kHelpShownPrefix, levelName); }

std::string HintSuppressKey(std::string_view levelName) {
    return Concat(kUnlockLevelPrefix, levelName, "1");
}

std::string NumberedUnlockKey(int number) { return Concat(kUnlockLevelPrefix, std::to_string(number)); }

std::string ItemIndexKey(std::string_view itemObjectName) { return std::string(itemObjectName); }

// The first level is answered without reading the store. For the others a stored 2 counts as
// closed, just like an absent key.
bool IsLevelOpen(const engine::PlayerPrefs& prefs, std::string_view levelName) {
    return levelName == kFirstLevel || prefs.GetInt(UnlockKey(levelName), 0) == 1;
}

// An absent key reads as 0, so a fresh install has sound.
bool IsSoundOn(const engine::PlayerPrefs& prefs) { return prefs.GetInt(std::string(kIsSound), 0) == 0; }

bool MaySendCrashReports(const engine::PlayerPrefs& prefs) {
    return prefs.GetInt(std::string(kSendCrashReports), 0) == 1;
}

}  // namespace salon
