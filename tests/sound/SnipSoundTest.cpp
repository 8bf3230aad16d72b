/*
 * Checks that the snip clip comes from the resource tree and is shared between loads, and that a
 * missing file or tree yields null with a log line instead of a failure. The recorder is created
 * before the loads so that it catches what they log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/sounds/SnipSound.hpp"
#include "game/sound/SoundNames.hpp"
#include "platform/resources/Resources.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::sound {
namespace {

TEST(SnipSound, ComesFromTheAssetTree) {
    engine::Resources resources(SALON_ASSET_DIR);
    const auto snip = content::LoadSnipSound(&resources);
    ASSERT_NE(snip, nullptr);
    EXPECT_EQ(snip, resources.Load<engine::AudioClip>(sounds::kSnip)) << "loaded once and shared";
    // Rules out a file that loads but holds next to no sound.
    EXPECT_GT(snip->length(), 0.05f);
}

// Without the file the cut goes on silently, and the log says once what is missing.
TEST(SnipSound, MissingIsSilentWithOneLine) {
    const auto empty = std::filesystem::temp_directory_path() / "salon-snip-missing";
    std::filesystem::create_directories(empty);
    Recorder recorder(Recorder::CapturingLog{});
    engine::Resources resources(empty);
    EXPECT_EQ(content::LoadSnipSound(&resources), nullptr);
    EXPECT_EQ(content::LoadSnipSound(&resources), nullptr);
    EXPECT_EQ(content::LoadSnipSound(nullptr), nullptr);
    // Three loads should give two lines: the second try on the same empty tree adds nothing, while
    // the null tree has a reason of its own.
    int naming = 0;
    for (const auto& line : recorder.Of(Recorder::Kind::Log))
        if (line.find(sounds::kSnip) != std::string::npos) ++naming;
    EXPECT_EQ(naming, 2) << "one line for the missing file, one for the missing tree";
    std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace salon::testing::sound
