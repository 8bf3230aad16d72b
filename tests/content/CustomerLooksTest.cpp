// A level's lines about the customer's looks and its next level, and the customer they build.
#include <gtest/gtest.h>

#include "content/levels/LevelFile.hpp"
#include "content/prefabs/Customer.hpp"
#include "content/scenes/SalonScene.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/content/LevelText.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::content {
namespace {
using namespace salon::content;

// The looks on lines 2..7, next on line 14, the target after it.
const char* kLooksLevel =
    "skin golden\n"
    "face 2\nbrows 3\neyes 2\niris blue\nmarks freckles\ntop mint\n"
    "L1 2 4 12\nL2 2 4 12\nL3 2 4 12\nR1 2 4 12\nR2 2 4 12\nR3 2 4 12\n"
    "next NV_Davang4\n"
    "target L1 1 2 0\ntarget L2 2 4 0\ntarget L3 2 4 0\n"
    "target R1 1 2 0\ntarget R2 2 4 0\ntarget R3 3 3 5\n"
    "target crown none\n";

// Parses one level three ways: as written, with its looks and next lines cut out, and with "next
// none". The next level has three states: a name, an empty string when the line says none, and no
// value at all when the line is absent. Code that reads it must keep the last two apart.
TEST(CustomerLooks, LevelLinesPickHerFeaturesAndTheNextLevel) {
    std::vector<std::string> errors;
    auto data = ParseLevelData(kLooksLevel, "lvl", errors);
    ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
    const CustomerVariant& v = data->start.variant;
    EXPECT_EQ(v.face, 2);
    EXPECT_EQ(v.brows, 3);
    EXPECT_EQ(v.eyes, 2);
    EXPECT_EQ(v.iris, "blue");
    EXPECT_EQ(v.marks, "freckles");
    EXPECT_EQ(v.top, "mint");
    EXPECT_EQ(data->next, "NV_Davang4");

    // Without the lines she has the first customer's face and top, and the level names no next.
    std::string plain = kLooksLevel;
    // Each pass edits the result of the one before, so all seven lines are gone by the end. The
    // newline goes with the text, which leaves no blank line behind.
    for (const char* line : {"face 2\n", "brows 3\n", "eyes 2\n", "iris blue\n", "marks freckles\n", "top mint\n",
                             "next NV_Davang4\n"})
        plain = Edit(plain, line, "");
    errors.clear();
    auto bare = ParseLevelData(plain, "lvl", errors);
    ASSERT_TRUE(bare) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(bare->start.variant.face, 1);
    EXPECT_EQ(PupilPicture(bare->start.variant), "customer/pupil");
    EXPECT_TRUE(bare->start.variant.top.empty());
    EXPECT_FALSE(bare->next);

    errors.clear();
    auto last = ParseLevelData(Edit(kLooksLevel, "next NV_Davang4", "next none"), "lvl", errors);
    ASSERT_TRUE(last) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(last->next, "");
}

TEST(CustomerLooks, EachBadLineIsNamedByFileAndLine) {
    struct Case {
        std::string from, to, error;
    } cases[] = {
        {"face 2", "face 4", "lvl:2: face must be 1 to 3, not '4'"},
        {"face 2", "face", "lvl:2: face must be 1 to 3, not ''"},
        {"brows 3", "brows 0", "lvl:3: brows must be 1 to 3, not '0'"},
        {"eyes 2", "eyes 2 3", "lvl:4: eyes needs one value"},
        {"iris blue", "iris violet", "lvl:5: iris must be one of brown, dark, hazel, green, blue, grey, not 'violet'"},
        {"marks freckles", "marks scar", "lvl:6: marks must be one of none, freckles, mole, not 'scar'"},
        {"top mint", "top plaid", "lvl:7: top must be one of sky,"},
        {"top mint", "face 1", "lvl:7: face is given twice"},
        {"next NV_Davang4", "next NV_Davang9", "lvl:14: next must be a story level or 'none', not 'NV_Davang9'"},
        {"next NV_Davang4", "next ModeFree", "lvl:14: next must be a story level or 'none', not 'ModeFree'"},
        {"next NV_Davang4", "next", "lvl:14: next needs one value, a level name or 'none'"},
        {"next NV_Davang4", "next none NV_Daden1", "lvl:14: next needs one value, a level name or 'none'"},
        {"target crown none", "next none", "lvl:21: next is given twice"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseLevelData(Edit(kLooksLevel, c.from, c.to), "lvl", errors)) << c.to;
        bool named = false;
        // rfind from position 0 matches the start of a message only. That lets the top case stop
        // after "sky," without repeating the whole colour list, while the file name and line
        // number must still come first. Any of the errors may match, as one edit can break more
        // than one rule.
        for (const auto& e : errors) named = named || e.rfind(c.error, 0) == 0;
        EXPECT_TRUE(named) << c.to << " gave: " << (errors.empty() ? "nothing" : errors.front());
    }
}

// Builds a customer in a test world and looks at her layers by their path below the "Customer"
// object. Build() or tw.Build() has to run first, because Picture() uses that object without
// checking that it was found.
class BuiltCustomer : public ::testing::Test {
protected:
    TestWorld tw;

    void Build(const CustomerLook& look) {
        // The look is captured by value, so the builder holds its own copy whenever the world runs
        // it. The step after it lets the world run once before a test looks at the pictures.
        tw.Build([look](engine::World& w) { BuildSalonScene(w, look); });
        tw.Step();
    }
    // Null when there is no object at the path, which is how the tests below state that a layer
    // was not made.
    engine::SpriteRenderer* Picture(const char* path) {
        engine::Transform* t = tw.world().Find("Customer")->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
    // A missing object, renderer or sprite all come back as an empty string, so a failed check
    // prints a plain mismatch instead of crashing on a null pointer.
    std::string SpriteOf(const char* path) {
        const engine::SpriteRenderer* r = Picture(path);
        return r && r->sprite ? r->sprite->name : "";
    }
};

// Sets her features through the same key and value reader that the level words describe, with
// numbers that differ between neighbours: face 3 gives head_3, brows 2 gives face_base_2 and eyes
// 3 gives eye_whites_3. A mix-up of face and brows would therefore show.
TEST_F(BuiltCustomer, HerLooksPickTheLayersAndTints) {
    CustomerLook look;
    look.skin = SkinTone::Deep;
    std::vector<std::string> errors;
    // The first entry is spelled as a std::pair to give the list its element type; the braced
    // entries after it cannot be deduced alone.
    for (const auto& [key, value] : {std::pair{"face", "3"}, {"brows", "2"}, {"eyes", "3"}, {"iris", "green"},
                                     {"marks", "mole"}, {"top", "coral"}})
        ASSERT_TRUE(ReadVariantLine(key, value, look.variant, errors.emplace_back())) << errors.back();
    Build(look);
    EXPECT_EQ(SpriteOf("Head"), "customer/head_3");
    const engine::Color skin = Picture("Head")->color;
    // The tint is compared as a fraction of 255: 0x8c is 140, about 0.549, and 0x3c is 60, about
    // 0.235. The small tolerance absorbs float rounding.
    EXPECT_NEAR(skin.r, 0x8c / 255.0f, 1e-3f) << "the white outline takes the deep skin";
    EXPECT_NEAR(skin.b, 0x3c / 255.0f, 1e-3f);
    EXPECT_EQ(SpriteOf("FaceBase"), "customer/face_base_2");
    EXPECT_EQ(SpriteOf("Marks"), "customer/beauty_mark");
    EXPECT_EQ(SpriteOf("Eye/Whites"), "customer/eye_whites_3");
    EXPECT_EQ(SpriteOf("Eye/PupilL"), "customer/pupil_green");
    EXPECT_EQ(SpriteOf("Eye/PupilR"), "customer/pupil_green");
    ASSERT_NE(Picture("Top"), nullptr);
    EXPECT_EQ(SpriteOf("Top"), "customer/top");
    EXPECT_EQ(Picture("Top")->color, *TopTint("coral"));
    EXPECT_EQ(SpriteOf("Neckline"), "customer/neckline_deep");
    // In front of the body's own top, on its order.
    EXPECT_EQ(Picture("Top")->sortingOrder, Picture("Body")->sortingOrder);
    // With equal sorting orders the depth decides, and the smaller z is nearer: neckline, then
    // top, then body.
    EXPECT_LT(Picture("Top")->transform()->position().z, Picture("Body")->transform()->position().z);
    EXPECT_LT(Picture("Neckline")->transform()->position().z, Picture("Top")->transform()->position().z);

    // After a blink the eyes open as they were, not as the first customer's.
    tw.StepSeconds(4.5);
    EXPECT_EQ(SpriteOf("Eye/Whites"), "customer/eye_whites_3");
    EXPECT_EQ(SpriteOf("Eye/PupilL"), "customer/pupil_green");
}

// Default features use picture names without a number, and the light head is left untinted. Top,
// neckline and marks must have no picture at all, not merely an empty one.
TEST_F(BuiltCustomer, WithoutLooksLinesSheIsTheFirstCustomer) {
    Build(CustomerLook{});
    EXPECT_EQ(SpriteOf("Head"), "customer/head_light");
    EXPECT_EQ(Picture("Head")->color, engine::Color::White());
    EXPECT_EQ(SpriteOf("FaceBase"), "customer/face_base");
    EXPECT_EQ(SpriteOf("Eye/Whites"), "customer/eye_whites");
    EXPECT_EQ(SpriteOf("Eye/PupilL"), "customer/pupil");
    EXPECT_EQ(Picture("Top"), nullptr);
    EXPECT_EQ(Picture("Neckline"), nullptr);
    EXPECT_EQ(Picture("Marks"), nullptr);
}

// Goes straight to MakeCustomer, because the level parser already refuses "plaid" and the bad name
// would never reach the builder. The builder must cope by itself: no top layer, her body picture
// unchanged, and a log line that names the colour.
TEST_F(BuiltCustomer, AnUnknownTopColourKeepsHerOwnTopAndSaysSo) {
    tw.Build([](engine::World& w) {
        SceneBuilder b(w);
        CustomerConfig config;
        config.variant.top = "plaid";
        MakeCustomer(b, config);
    });
    tw.Step();
    EXPECT_EQ(Picture("Top"), nullptr);
    EXPECT_EQ(SpriteOf("Body"), "customer/body_light");
    EXPECT_TRUE(tw.log().Contains("customer: no top colour 'plaid'"));
}

}  // namespace
}  // namespace salon::testing::content
