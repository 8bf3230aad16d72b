/*
 * Pins down the names under which progress and settings are stored, the order of the levels, and
 * how stored values are read. Saved files hold these exact names, so changing one would cut
 * players off from what they had saved. The reading tests use preferences held in memory and write
 * values directly, to show which ones open a level or leave the sound on.
 */
#include "game/state/PrefKeys.hpp"

#include <gtest/gtest.h>

#include <set>

#include "platform/prefs/PlayerPrefs.hpp"

namespace salon::testing::state {
namespace {
using engine::PlayerPrefs;

TEST(PrefKeys, ComposedKeysMatchTheStoredNames) {
    EXPECT_EQ(salon::StarKey("NV_Davang3"), "NV_Davang3Star");
    EXPECT_EQ(salon::HelpShownKey("NV_Daden1"), "IsShowHelpFirstNV_Daden1");
    // The key is a prefix, the level name and a closing 1: "UnlockLevel", "NV_Datrang2" and "1".
    // The 21 at the end is therefore a 2 from the name and the added 1, not a number.
    EXPECT_EQ(salon::HintSuppressKey("NV_Datrang2"), "UnlockLevelNV_Datrang21");
    EXPECT_EQ(salon::NumberedUnlockKey(1), "UnlockLevel1");
    EXPECT_EQ(salon::NumberedUnlockKey(11), "UnlockLevel11");
    // The only level-name spelling that collides with a numbered key.
    EXPECT_EQ(salon::HintSuppressKey(""), salon::NumberedUnlockKey(1));
    EXPECT_EQ(salon::UnlockKey("NV_Datrang2"), "NV_Datrang2");
    EXPECT_EQ(salon::ItemIndexKey("Vay"), "Vay");
    EXPECT_EQ(salon::kIsSound, "IsSound");
    EXPECT_EQ(salon::kScene, "Scene");
    EXPECT_EQ(salon::kMoveGameCache, "MoveGameCache");
}

TEST(PrefKeys, EighteenLevelsInPlayOrder) {
    std::vector<std::string> expected;
    // The skins form the outer loop, so six Datrang levels come first and index 6 is NV_Davang1;
    // three times six makes eighteen.
    for (const char* skin : {"Datrang", "Davang", "Daden"})
        for (int n = 1; n <= 6; ++n) expected.push_back(std::string("NV_") + skin + std::to_string(n));
    // Stops the test on a wrong count, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(salon::kLevelScenes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(salon::kLevelScenes[i], expected[i]) << i;
    EXPECT_EQ(salon::kFirstLevel, "NV_Datrang1");
}

TEST(PrefKeys, OnlyAStoredOneOpensALevel) {
    PlayerPrefs prefs;  // never opened: memory only, touches no disk
    EXPECT_TRUE(salon::IsLevelOpen(prefs, "NV_Datrang1"));
    for (const auto level : salon::kLevelScenes) {
        if (level != salon::kFirstLevel) {
            EXPECT_FALSE(salon::IsLevelOpen(prefs, level)) << level;
        }
    }

    struct Case {
        const char* what;
        int stored;
        bool open;
    };
    for (const Case c : {Case{"two", 2, false}, Case{"minus one", -1, false}, Case{"zero", 0, false},
                         Case{"one", 1, true}}) {
        SCOPED_TRACE(c.what);
        // Every row overwrites the same key, so the level opens on the last row even after three
        // values that kept it shut.
        prefs.SetInt("NV_Davang4", c.stored);
        EXPECT_EQ(salon::IsLevelOpen(prefs, "NV_Davang4"), c.open);
    }
    prefs.SetString("NV_Daden2", "1");  // a text "1" is not the integer 1
    EXPECT_FALSE(salon::IsLevelOpen(prefs, "NV_Daden2"));
    prefs.SetInt("NV_Datrang1", 0);  // the first level needs no key and ignores one
    EXPECT_TRUE(salon::IsLevelOpen(prefs, "NV_Datrang1"));
}

TEST(PrefKeys, SoundIsOnOnlyWhileTheSwitchReadsZero) {
    PlayerPrefs prefs;
    // With nothing stored the switch reads as 0, so a new player starts with sound.
    EXPECT_TRUE(salon::IsSoundOn(prefs));
    prefs.SetInt("IsSound", 1);
    EXPECT_FALSE(salon::IsSoundOn(prefs));
    // Shows that the test is against 0 and not against 1: any other number also means silence.
    prefs.SetInt("IsSound", 2);
    EXPECT_FALSE(salon::IsSoundOn(prefs));
    prefs.SetInt("IsSound", 0);
    EXPECT_TRUE(salon::IsSoundOn(prefs));
    prefs.SetInt("issound", 1);  // keys are case-sensitive
    EXPECT_TRUE(salon::IsSoundOn(prefs));
}

}  // namespace
}  // namespace salon::testing::state
