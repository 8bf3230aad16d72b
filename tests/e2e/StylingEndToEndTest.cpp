/*
 * Plays a recorded input script on a level, starting at the styling tray, and checks game state at
 * the moment each named screenshot is taken. Every frame returns the names of its new pictures,
 * and each name selects a row of expected hair looks, an extra check, or both. The pictures
 * themselves stay in the run's map until the script has ended. Only then are pairs of them
 * compared, to show that each tool also changed what is drawn and not just the stored values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "content/scenes/SalonScene.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/level/Target.hpp"
#include "game/pickers/CreatColorClone.hpp"
#include "game/pickers/IconVuongmien.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/render/Png.hpp"
#include "tests/e2e/ScreenDiff.hpp"
#include "tests/e2e/ScriptedRun.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::e2e {
namespace {

// Compared with a piece's DefaultType, DefaultSize and ColorValue, in that order.
struct Look {
    int style, length, colour;
};

// Each piece's style, length and colour when a screenshot of the script is taken.
struct Expected {
    const char* shot;
    // Pieces left out are not checked at that screenshot, so a row names the piece just worked on
    // and those that should have stayed as they were.
    std::map<std::string, Look> pieces;  // the pieces checked at that moment
};

TEST(StylingEndToEnd, ScriptedToolsStyleTheirPiecesFromTheTray) {
    Recorder log{Recorder::CapturingLog{}};
    ScriptedRun run;
    ASSERT_TRUE(run.Start("NV_Datrang1", "styling.input"));
    engine::World& w = run.world();
    ASSERT_TRUE(content::SkipToTheTray(w));

    // The level starts untidy (style 2), long (4) and brown (12); sky blue on the panel is dye 11,
    // which the piece shows as its colour 3.
    constexpr int kBrown = 12, kSkyBlue = 3;
    // The rows follow each piece through the script: L2 goes from length 4 to 3 when cut and back
    // to 4 when grown, its style staying 2. The "held" rows expect the look from before the tool,
    // so picking a tool up must change nothing by itself; R2 is still brown at st_dye_held.png and
    // turns to colour 3 only at st_dyed.png.
    const std::vector<Expected> expected = {
        {"st_start.png", {{"L2", {2, 4, kBrown}}, {"R2", {2, 4, kBrown}}, {"L3", {2, 4, kBrown}}, {"R3", {2, 4, kBrown}}}},
        {"st_cut.png", {{"L2", {2, 3, kBrown}}}},
        {"st_dye_held.png", {{"R2", {2, 4, kBrown}}}},
        {"st_dyed.png", {{"R2", {2, 4, kSkyBlue}}, {"R3", {2, 4, kBrown}}, {"L2", {2, 3, kBrown}}}},
        {"st_iron_held.png", {{"L3", {2, 4, kBrown}}}},
        {"st_straightened.png", {{"L3", {3, 4, kBrown}}, {"L2", {2, 3, kBrown}}}},
        {"st_curler_held.png", {{"R3", {2, 4, kBrown}}}},
        {"st_curled.png", {{"R3", {5, 4, kBrown}}, {"R2", {2, 4, kSkyBlue}}}},
        {"st_spray_held.png", {{"L2", {2, 3, kBrown}}}},
        {"st_grown.png", {{"L2", {2, 4, kBrown}}, {"L3", {3, 4, kBrown}}, {"R2", {2, 4, kSkyBlue}}, {"R3", {5, 4, kBrown}}}},
    };
    // What else must hold when a screenshot is taken.
    auto active = [&](const char* name) { return w.Find(name) != nullptr; };
    // The result of Find is dereferenced at once, so IconKeo must be present when this is called.
    auto tray = [&] { return engine::ScrollRect::FindInParents(*w.Find("IconKeo")); };
    const std::map<std::string, std::function<void()>> checks = {
        {"st_colours.png", [&] { EXPECT_TRUE(w.FindObjectOfType<CreatColorClone>()->IsShow); }},
        {"st_card_up.png", [&] {
             EXPECT_TRUE(Target::IsShow);
             EXPECT_FALSE(active("Canvas")) << "the tray hides under the zoomed card";
         }},
        {"st_card_refuses.png", [&] {
             EXPECT_FALSE(active("Thuocnhuom")) << "no tool comes out while the card is up";
         }},
        {"st_card_back.png", [&] {
             EXPECT_FALSE(Target::IsShow);
             EXPECT_TRUE(active("Canvas"));
         }},
        {"st_scrolled.png", [&] {
             ASSERT_NE(tray(), nullptr);
             EXPECT_FLOAT_EQ(tray()->horizontalNormalizedPosition(), 1.0f) << "the swipes end at the row's end";
             const engine::Vector3 spray = w.Find("IconBinhmoctoc")->transform()->position();
             EXPECT_TRUE(tray()->ViewportContains({spray.x, spray.y}));
         }},
        {"st_crowns.png", [&] {
             EXPECT_TRUE(w.FindObjectOfType<IconVuongmien>()->IsShow);
             EXPECT_FALSE(w.FindObjectOfType<CreatColorClone>()->IsShow) << "one panel at a time";
         }},
    };
    // Looks the piece up again at each check. A missing object and a missing component both give
    // null, which the caller's assertion reports with the piece's name.
    auto piece = [&](const std::string& name) -> HairComponent* {
        engine::GameObject* o = w.Find(name);
        return o ? o->GetComponent<HairComponent>() : nullptr;
    };

    // The saved files are for looking at after a run; the comparisons below use the pictures in
    // memory.
    const std::filesystem::path folder = std::filesystem::path(SALON_BINARY_DIR) / "e2e-styling";
    std::filesystem::create_directories(folder);
    // A reference, since later frames go on adding pictures to the run's map.
    std::map<std::string, engine::Texture2D>& shots = run.shots;
    // Half a second past the script's end leaves frames for whatever its last input set off.
    while (w.time().unscaledTime < run.EndTime() + 0.5) {
        for (const std::string& name : run.Frame()) {
            EXPECT_TRUE(engine::SavePngFile(shots[name], folder / name)) << name;
            // An ASSERT inside one of these checks leaves only that lambda, and the looks below
            // are still compared. The ASSERT on the piece ends the whole test.
            if (auto check = checks.find(name); check != checks.end()) check->second();
            for (const Expected& e : expected) {
                if (name != e.shot) continue;
                for (const auto& [pieceName, look] : e.pieces) {
                    HairComponent* p = piece(pieceName);
                    ASSERT_NE(p, nullptr) << pieceName;
                    EXPECT_EQ(p->DefaultType, look.style) << pieceName << " at " << name;
                    EXPECT_EQ(p->DefaultSize, look.length) << pieceName << " at " << name;
                    EXPECT_EQ(p->ColorValue, look.colour) << pieceName << " at " << name;
                }
            }
        }
    }
    // A screenshot that never came would otherwise leave its row unchecked without a failure.
    for (const Expected& e : expected) EXPECT_TRUE(shots.count(e.shot)) << e.shot << " was taken";

    // What the screen shows changes with each tool, around the piece it worked on.
    const struct {
        const char* before;
        const char* after;
        engine::RectInt around;
    } changes[] = {
        {"st_cut.png", "st_dyed.png", {400, 400, 160, 400}},           // R2
        {"st_dyed.png", "st_straightened.png", {120, 400, 120, 450}},  // L3
        {"st_straightened.png", "st_curled.png", {500, 400, 120, 450}},  // R3
        {"st_scrolled.png", "st_grown.png", {190, 550, 130, 250}},  // L2 grows past the shoulder
        {"st_card_back.png", "st_card_up.png", {150, 150, 420, 420}},  // the card over the face
    };
    // More than a twentieth of the rectangle must differ, which small changes elsewhere on the
    // screen cannot supply.
    for (const auto& c : changes)
        EXPECT_GT(ChangedShare(shots[c.before], shots[c.after], c.around), 0.05) << c.before << " -> " << c.after;
    for (const auto& line : log.Of(Recorder::Kind::Log)) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

}  // namespace
}  // namespace salon::testing::e2e
