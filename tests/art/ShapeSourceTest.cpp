// Editable sources: bad lines are named by file and line, skipped, and the rest still draws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/art/ArtAssets.hpp"
#include "tools/artgen/HairStyle.hpp"
#include "tools/artgen/ShapeDoc.hpp"
#include "tools/artgen/ShapeRenderer.hpp"

namespace {
namespace fs = std::filesystem;

bool AnyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

struct BadLine {
    const char* line;
    const char* complaint;
};

class ShapeParserBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ShapeParserBadLine, IsReportedWithItsLineAndTheRestIsKept) {
    const std::string text = std::string("sprite a/b\ncircle 0 0 1 fill=#ffffff\n") + GetParam().line +
                             "\ncircle 1 1 1 fill=#ffffff\n";
    const artgen::ParseResult r = artgen::ParseShapes(text, "f.shapes");
    ASSERT_EQ(r.errors.size(), 1u) << GetParam().line;
    EXPECT_NE(r.errors[0].find("f.shapes:3:"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find(GetParam().complaint), std::string::npos) << r.errors[0];
    EXPECT_EQ(r.doc.nodes.size(), 2u);
    EXPECT_EQ(r.doc.sprite, "a/b");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShapeParserBadLine,
    ::testing::Values(BadLine{"ellipse 0 0 1 fill=#ffffff", "needs 4 numbers"}, BadLine{"circle 0 0 x fill=#ffffff", "not a number"},
                      BadLine{"blob fill=#ffffff : 0 0 1 1", "at least 3 points"}, BadLine{"rect 0 0 1 1 fill=red", "bad colour"},
                      BadLine{"frobnicate 1 2", "unknown command"}, BadLine{"path fill=#ffffff : L 0 0", "must start with M"},
                      BadLine{"ellipse 0 0 1 1 glow=3", "unknown option"}, BadLine{"end", "'end' without 'begin'"},
                      BadLine{"units 1 1 0 0", "empty units region"}, BadLine{"curve w=2 colour=#000000 : 0 0 1", "x y pairs"}));

TEST(ShapeParser, ReadsDirectivesGroupsAndComments) {
    const artgen::ParseResult r = artgen::ParseShapes(
        "# a comment line\n"
        "sprite customer/head_$tone   # trailing comment\n"
        "tones\n"
        "units -1 -2 1 2\n"
        "pivot 0.5 -0.25\n"
        "colour rose #ff00aa\n"
        "begin mirror translate=0.1,0 rotate=10\n"
        "  ellipse 0 0 0.5 0.4 fill=$rose hl=3 sh=4\n"
        "  path fill=#00ff00 : M 0 0 L 1 0 Q 1 1 0 1 C 0 0.5 0 0.5 0 0 Z\n"
        "end\n"
        "begin\n",
        "g.shapes");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("'begin' without 'end'"), std::string::npos);
    const artgen::ShapeDoc& d = r.doc;
    EXPECT_EQ(d.sprite, "customer/head_$tone");
    EXPECT_TRUE(d.perTone);
    EXPECT_FALSE(d.pixels);
    EXPECT_DOUBLE_EQ(d.region[1], -2);
    ASSERT_TRUE(d.pivot.has_value());
    EXPECT_DOUBLE_EQ(d.pivot->y, -0.25);
    ASSERT_EQ(d.colours.size(), 1u);
    EXPECT_EQ(d.colours[0].second, "#ff00aa");
    ASSERT_EQ(d.nodes.size(), 2u);
    const artgen::ShapeNode& g = d.nodes[0];
    EXPECT_EQ(g.kind, artgen::ShapeNode::Kind::Group);
    ASSERT_TRUE(g.mirrorAxis.has_value());
    EXPECT_DOUBLE_EQ(g.rotate, 10);
    ASSERT_EQ(g.children.size(), 2u);
    EXPECT_EQ(g.children[0].options.fill.value_or(""), "$rose");
    EXPECT_EQ(g.children[1].path.size(), 5u);
}

TEST(ShapeRenderer, SkipsAShapeWithAnUnknownColourAndDrawsTheRest) {
    const artgen::ParseResult r = artgen::ParseShapes(
        "sprite t/x\npixels 40 20\npivot 0 0\ntrim off\n"
        "rect 0 0 20 20 fill=$missing\n"
        "rect 20 0 20 20 fill=$known flat\n",
        "h.shapes");
    ASSERT_TRUE(r.errors.empty());
    artgen::Palette palette;
    palette.colours["known"] = {1, 0, 0, 1};
    std::vector<std::string> errors;
    const auto pictures = artgen::RenderShapes(r.doc, palette, 100, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("h.shapes:5: unknown colour $missing"), std::string::npos) << errors[0];
    ASSERT_EQ(pictures.size(), 1u);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pictures[0].picture.image.get()));
    const int stride = cairo_image_surface_get_stride(pictures[0].picture.image.get()) / 4;
    EXPECT_EQ(data[10 * stride + 5] >> 24, 0u) << "the broken shape was drawn";
    EXPECT_EQ(data[10 * stride + 30], 0xffff0000u) << "the good shape is missing";
    // Pivot (0, 0) in pixel space is the top-left corner: 0 across, 1 up from the bottom.
    EXPECT_DOUBLE_EQ(pictures[0].picture.pivotX, 0);
    EXPECT_DOUBLE_EQ(pictures[0].picture.pivotY, 1);
}

TEST(ShapeRenderer, DrawsOnePicturePerToneWithItsSkin) {
    const artgen::ParseResult r = artgen::ParseShapes("sprite c/head_$tone\ntones\npixels 4 4\ntrim off\nrect 0 0 4 4 fill=$skin flat\n", "t.shapes");
    artgen::Palette palette;
    palette.tones = {{"light", {1, 1, 1, 1}}, {"deep", {0, 0, 1, 1}}};
    std::vector<std::string> errors;
    const auto pictures = artgen::RenderShapes(r.doc, palette, 100, errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].path, "c/head_light");
    EXPECT_EQ(pictures[1].path, "c/head_deep");
    const auto* deep = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pictures[1].picture.image.get()));
    EXPECT_EQ(deep[5], 0xff0000ffu);
}

TEST(HairStyles, BadLinesAreNamedAndGoodOnesKept) {
    std::vector<std::string> errors;
    const artgen::HairStyleSet set = artgen::ParseHairStyles(
        "style 1 waves amp=0.1 period=0.8\n"
        "style 2 wobbly\n"
        "style 3 straight width=-1\n"
        "ink base #zzzzzz\n"
        "style 4 coils radius=0.09 merge=1\n",
        "HairStyles.txt", errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_TRUE(AnyContains(errors, "HairStyles.txt:2: unknown family 'wobbly'"));
    EXPECT_TRUE(AnyContains(errors, "HairStyles.txt:3: bad value"));
    EXPECT_TRUE(AnyContains(errors, "HairStyles.txt:4: bad ink colour"));
    ASSERT_EQ(set.styles.size(), 2u);
    EXPECT_EQ(set.styles.at(1).family, artgen::HairFamily::Waves);
    EXPECT_DOUBLE_EQ(set.styles.at(1).period, 0.8);
    EXPECT_TRUE(set.styles.at(4).merged);
}

// A broken source tree still gives every picture it can, and says what is wrong.
TEST(Generate, BrokenSourcesLoseOnlyWhatIsBroken) {
    const fs::path root = fs::temp_directory_path() / ("artgen-broken-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "art");
    std::ofstream(root / "art/palette.txt") << "tone light #f0d0c0\n";
    std::ofstream(root / "art/HairStyles.txt") << "style 3 straight\nstyle 9 ???\n";
    std::ofstream(root / "art/good.shapes") << "sprite ui/good\npixels 10 10\nrect 0 0 10 10 fill=#ff0000\nellipse oops\n";
    const artgen::GenerateResult r = artgen::Generate((root / "art").string(), (root / "out").string());
    EXPECT_TRUE(AnyContains(r.errors, "HairStyles.txt:2: unknown family"));
    EXPECT_TRUE(AnyContains(r.errors, "good.shapes:4:"));
    EXPECT_TRUE(AnyContains(r.errors, "hair style 1 is missing"));
    const arttest::Assets out((root / "out").string());
    EXPECT_TRUE(out.Load("ui/good").Ok());
    EXPECT_TRUE(out.Hair(3, 6, 4).Ok());
    EXPECT_FALSE(out.Hair(1, 1, 1).Ok());
    EXPECT_TRUE(out.Load("fx/lock_L_SN").Ok());
    EXPECT_EQ(r.images, out.Manifest().size());
    fs::remove_all(root);
}

TEST(Generate, UnwritableOutputFolderIsAnErrorNotACrash) {
    const fs::path file = fs::temp_directory_path() / ("artgen-file-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    const artgen::GenerateResult r = artgen::Generate(SALON_SOURCE_DIR "/content/art", (file / "out").string());
    EXPECT_TRUE(AnyContains(r.errors, "cannot make output folder"));
    EXPECT_EQ(r.images, 0u);
    fs::remove(file);
}

}  // namespace
