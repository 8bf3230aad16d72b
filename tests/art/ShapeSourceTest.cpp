// Editable sources: bad lines are named by file and line, and a source with any of them draws nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/art/ArtAssets.hpp"
#include "tools/artgen/HairStyle.hpp"
#include "tools/artgen/ShapeDoc.hpp"
#include "tools/artgen/ShapeRenderer.hpp"

namespace salon::testing::art {
namespace {
namespace fs = std::filesystem;

// Plain substring search that stops at the first hit; an empty list gives false. It suits checks
// where several errors may be present, since neither their order nor their number matters to it.
bool AnyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

// `line` is pasted unchanged into the source text, and `complaint` is a fragment of the expected
// message, so rewording the rest of a message breaks no row. Both point at string literals, which
// live as long as the program.
struct BadLine {
    const char* line;
    const char* complaint;
};

class ShapeParserBadLine : public ::testing::TestWithParam<BadLine> {};

// Puts the bad line between good ones and asks for exactly one error, so a row also fails if its
// mistake sets off follow-on errors. For "begin scale=0,1" this means the refused group must not
// stay open: it would swallow the last circle and then lack its 'end'.
TEST_P(ShapeParserBadLine, IsReportedWithItsLineAndReadingGoesOn) {
    const std::string text = std::string("sprite a/b\ncircle 0 0 1 fill=#ffffff\n") + GetParam().line +
                             "\ncircle 1 1 1 fill=#ffffff\n";
    const artgen::ParseResult r = artgen::ParseShapes(text, "f.shapes");
    // An ASSERT, because the next checks index errors[0].
    ASSERT_EQ(r.errors.size(), 1u) << GetParam().line;
    EXPECT_NE(r.errors[0].find("f.shapes:3:"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find(GetParam().complaint), std::string::npos) << r.errors[0];
    // Both circles must be there at top level: the one before the bad line is kept and the one
    // after it is still read.
    EXPECT_EQ(r.doc.nodes.size(), 2u);
    EXPECT_EQ(r.doc.sprite, "a/b");
}

// Each row runs as its own test, named by its index, so a row inserted in the middle renumbers
// those after it. A row must hold a single mistake: "ellipse 0 0 1", for example, has a valid fill
// and lacks just its fourth number.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShapeParserBadLine,
    ::testing::Values(BadLine{"ellipse 0 0 1 fill=#ffffff", "needs 4 numbers"}, BadLine{"circle 0 0 x fill=#ffffff", "not a number"},
                      BadLine{"blob fill=#ffffff : 0 0 1 1", "at least 3 points"}, BadLine{"rect 0 0 1 1 fill=red", "bad colour"},
                      BadLine{"frobnicate 1 2", "unknown command"}, BadLine{"path fill=#ffffff : L 0 0", "must start with M"},
                      BadLine{"ellipse 0 0 1 1 glow=3", "unknown option"}, BadLine{"end", "'end' without 'begin'"},
                      BadLine{"units 1 1 0 0", "empty units region"}, BadLine{"curve w=2 colour=#000000 : 0 0 1", "x y pairs"},
                      // Numbers that would slip past range checks or overflow a conversion.
                      BadLine{"circle nan 0 1 fill=#ffffff", "not a finite number"},
                      BadLine{"circle 0 0 1 fill=#ffffff ow=-inf", "not a finite number"},
                      BadLine{"rect 0 0 1e300 1 fill=#ffffff", "number out of range"},
                      BadLine{"units -1 -1 1 nan", "not a finite number"}, BadLine{"pixels 1e10 10", "number out of range"},
                      BadLine{"pixels 4000 10", "whole number from 1 to 2048"}, BadLine{"pixels 10.5 10", "whole number"},
                      BadLine{"pixels -3 1", "whole number from 1"}, BadLine{"sizes", "at least one pixel size"},
                      BadLine{"sizes 48 5000", "whole number from 1 to 2048"}, BadLine{"begin scale=0,1", "scale must not be zero"},
                      // Output paths that leave the asset folder or cannot be a file name.
                      BadLine{"sprite /etc/passwd", "must be relative"}, BadLine{"sprite ui/../../x", "'..'"},
                      BadLine{"sprite ..", "'..'"}, BadLine{"sprite ui//x", "empty folder name"},
                      BadLine{"sprite ui/x/", "empty folder name"}, BadLine{"sprite ui\\x", "may hold only"},
                      BadLine{"sprite ui/$HOME", "may hold only"}, BadLine{"tone ../x #ffffff", "tone name"}));

TEST(ShapeParser, NestingDeeperThanTheLimitIsRefused) {
    auto nested = [](int depth) {
        std::string text = "sprite a/b\n";
        for (int i = 0; i < depth; ++i) text += "begin mirror\n";
        text += "circle 0 0 1 fill=#ffffff\n";
        for (int i = 0; i < depth; ++i) text += "end\n";
        return artgen::ParseShapes(text, "deep.shapes");
    };
    // The limit is inclusive: exactly kMaxGroupDepth groups are accepted.
    EXPECT_TRUE(nested(artgen::kMaxGroupDepth).errors.empty());
    const artgen::ParseResult r = nested(artgen::kMaxGroupDepth + 1);
    ASSERT_FALSE(r.errors.empty());
    const std::string line = std::to_string(artgen::kMaxGroupDepth + 2);
    EXPECT_TRUE(AnyContains(r.errors, "deep.shapes:" + line + ": groups nest deeper than")) << r.errors.front();
}

// One source uses most directives at once and ends in an unclosed `begin`, to show that the
// document is still filled in when there is an error. A '#' opens a comment at the start of a line
// or after a value, yet the one in "#ff00aa" must survive as part of the colour.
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
    // The region keeps the order of the `units` line, so index 1 is the second number, the lower y
    // bound.
    EXPECT_DOUBLE_EQ(d.region[1], -2);
    ASSERT_TRUE(d.pivot.has_value());
    EXPECT_DOUBLE_EQ(d.pivot->y, -0.25);
    ASSERT_EQ(d.colours.size(), 1u);
    EXPECT_EQ(d.colours[0].second, "#ff00aa");
    // The closed group and the unclosed one at the end: the latter is reported but still counts as
    // a node.
    ASSERT_EQ(d.nodes.size(), 2u);
    const artgen::ShapeNode& g = d.nodes[0];
    EXPECT_EQ(g.kind, artgen::ShapeNode::Kind::Group);
    ASSERT_TRUE(g.mirrorAxis.has_value());
    EXPECT_DOUBLE_EQ(g.rotate, 10);
    ASSERT_EQ(g.children.size(), 2u);
    // The parser keeps the reference as written. Colour names are looked up only when drawing,
    // which is why an unknown one is a RenderShapes error and not a parse error.
    EXPECT_EQ(g.children[0].options.fill.value_or(""), "$rose");
    // One entry for each command, M, L, Q, C and Z, however many numbers each takes.
    EXPECT_EQ(g.children[1].path.size(), 5u);
}

TEST(ShapeRenderer, DrawsInPixelSpaceAndAnyBadShapeStopsThePicture) {
    const std::string head = "sprite t/x\npixels 40 20\npivot 0 0\ntrim off\n";
    artgen::Palette palette;
    palette.colours["known"] = {1, 0, 0, 1};
    const artgen::ParseResult good = artgen::ParseShapes(head + "rect 20 0 20 20 fill=$known flat\n", "g.shapes");
    std::vector<std::string> errors;
    const auto pictures = artgen::RenderShapes(good.doc, palette, 100, errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(pictures.size(), 1u);
    // Cairo's 32-bit pixels are native-endian words with alpha in the top byte, then red, green
    // and blue, so they are read as uint32_t and not byte by byte.
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pictures[0].picture.image.get()));
    // Cairo gives the stride in bytes; dividing by 4 makes it an index step in pixels.
    const int stride = cairo_image_surface_get_stride(pictures[0].picture.image.get()) / 4;
    // The rectangle covers x 20 to 40. Column 5 of row 10 lies left of it and must be fully
    // transparent; column 30 lies inside and must be opaque red.
    EXPECT_EQ(data[10 * stride + 5] >> 24, 0u);
    EXPECT_EQ(data[10 * stride + 30], 0xffff0000u);
    // Pivot (0, 0) in pixel space is the top-left corner: 0 across, 1 up from the bottom.
    EXPECT_DOUBLE_EQ(pictures[0].picture.pivotX, 0);
    EXPECT_DOUBLE_EQ(pictures[0].picture.pivotY, 1);

    const artgen::ParseResult bad =
        artgen::ParseShapes(head + "rect 0 0 20 20 fill=$missing\nrect 20 0 20 20 fill=$known flat\n", "h.shapes");
    // The source is well formed, so parsing must succeed; the missing colour can come to light
    // only in RenderShapes.
    ASSERT_TRUE(bad.errors.empty());
    errors.clear();
    // The second rectangle is valid, but a picture with one shape missing is not handed out: the
    // result is empty.
    EXPECT_TRUE(artgen::RenderShapes(bad.doc, palette, 100, errors).empty());
    EXPECT_TRUE(AnyContains(errors, "h.shapes:5: unknown colour $missing"));
    EXPECT_TRUE(AnyContains(errors, "h.shapes: has errors, nothing drawn"));
}

// A 30-byte source must not ask for gigabytes: the size is checked before a surface exists.
TEST(ShapeRenderer, RefusesAnOversizedUnitsRegion) {
    // The region is 198 units a side, which at 100 pixels per unit would be 19800 pixels each way.
    const artgen::ParseResult r = artgen::ParseShapes("sprite a/b\nunits -99 -99 99 99\n", "big.shapes");
    ASSERT_TRUE(r.errors.empty());
    std::vector<std::string> errors;
    EXPECT_TRUE(artgen::RenderShapes(r.doc, {}, 100, errors).empty());
    EXPECT_TRUE(AnyContains(errors, "big.shapes:2: the units region is over 2048 px")) << errors.front();
    // The canvas guards itself too, including sizes no int can hold.
    EXPECT_FALSE(artgen::Canvas::ForUnits(-1e300, -1, 1e300, 1, 100).Ok());
    // 42 units at 100 pixels per unit make 4200 pixels, which is refused; the 20 units in the last
    // check make 2000, which still passes.
    EXPECT_FALSE(artgen::Canvas::ForUnits(-21, -1, 21, 1, 100).Ok());
    EXPECT_FALSE(artgen::Canvas::ForPixels(artgen::kMaxCanvasSide + 1, 1).Ok());
    EXPECT_TRUE(artgen::Canvas::ForUnits(-10, -1, 10, 1, 100).Ok());
}

// Tries each way out of the output folder: a leading '..', one hidden behind a subfolder, an
// absolute path and a symlink. A normal path is saved at the end, so a SavePng that refused
// everything would fail too.
TEST(SavePng, RefusesFilesOutsideTheFolder) {
    // The process id keeps test processes running at the same time out of each other's folders;
    // the remove_all below clears what an aborted run with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("artgen-escape-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "out");
    fs::create_directories(root / "elsewhere");
    // "linked/escaped" is relative and has no '..', so a check of the path's text alone would let
    // it through; the link has to be resolved to see that it leads to `elsewhere`.
    fs::create_directory_symlink(root / "elsewhere", root / "out/linked");
    artgen::Canvas c = artgen::Canvas::ForPixels(2, 2);
    const artgen::Picture p = c.Finish({0, 0}, false);
    const std::string out = (root / "out").string();
    for (const std::string rel : {"../escaped", "ui/../../escaped", "/tmp/escaped", "linked/escaped"}) {
        std::string error;
        EXPECT_FALSE(artgen::SavePng(p, out, rel, error)) << rel;
        EXPECT_NE(error.find("outside"), std::string::npos) << rel << ": " << error;
    }
    // Both '..' paths would end up at this one file, next to `out`.
    EXPECT_FALSE(fs::exists(root / "escaped.png"));
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
    std::string error;
    // `ui` was not created above, so this also shows that SavePng makes missing subfolders.
    EXPECT_TRUE(artgen::SavePng(p, out, "ui/inside", error)) << error;
    EXPECT_TRUE(fs::exists(root / "out/ui/inside.png"));
    fs::remove_all(root);
}

TEST(ShapeRenderer, DrawsOnePicturePerToneWithItsSkin) {
    const artgen::ParseResult r = artgen::ParseShapes("sprite c/head_$tone\ntones\npixels 4 4\ntrim off\nrect 0 0 4 4 fill=$skin flat\n", "t.shapes");
    artgen::Palette palette;
    // The tones are deliberately not in alphabetical order: the pictures below must come in the
    // palette's order, light before deep.
    palette.tones = {{"light", {1, 1, 1, 1}}, {"deep", {0, 0, 1, 1}}};
    std::vector<std::string> errors;
    const auto pictures = artgen::RenderShapes(r.doc, palette, 100, errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].path, "c/head_light");
    EXPECT_EQ(pictures[1].path, "c/head_deep");
    const auto* deep = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pictures[1].picture.image.get()));
    // The picture is 4 pixels wide, so index 5 is the second pixel of the second row. `$skin` is
    // not defined in the source; it takes the colour of the tone being drawn, here opaque blue.
    EXPECT_EQ(deep[5], 0xff0000ffu);
}

TEST(HairStyles, BadLinesAreNamedAndGoodOnesKept) {
    std::vector<std::string> errors;
    const artgen::HairStyleSet set = artgen::ParseHairStyles(
        "style 1 waves amp=0.1 period=0.8\n"
        "style 2 wobbly\n"
        "style 3 straight width=-1\n"
        "ink base #zzzzzz\n"
        "style 4 coils radius=0.09 merge=1\n"
        "style nan waves\n"
        "style 8 coils seed=1e300\n"
        "style 9 coils width=9\n",
        "HairStyles.txt", errors);
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_TRUE(AnyContains(errors, "HairStyles.txt:2: unknown family 'wobbly'"));
    EXPECT_TRUE(AnyContains(errors, "HairStyles.txt:3: bad value"));
    EXPECT_TRUE(AnyContains(errors, "HairStyles.txt:4: bad ink colour"));
    EXPECT_TRUE(AnyContains(errors, "HairStyles.txt:6: bad style id 'nan'"));
    EXPECT_TRUE(AnyContains(errors, "HairStyles.txt:7: bad value 'seed=1e300'"));
    EXPECT_TRUE(AnyContains(errors, "HairStyles.txt:8: unknown or out-of-range key 'width' (0.2 to 3)"));
    // A bad value drops its whole style instead of falling back to a default, so styles 3, 8 and 9
    // are absent. The entries are looked up by style id, not by position.
    ASSERT_EQ(set.styles.size(), 2u);
    EXPECT_EQ(set.styles.at(1).family, artgen::HairFamily::Waves);
    EXPECT_DOUBLE_EQ(set.styles.at(1).period, 0.8);
    EXPECT_TRUE(set.styles.at(4).merged);
}

// A broken source tree still gives every picture it can, says what is wrong, and draws
// nothing at all from a broken picture source.
TEST(Generate, BrokenSourcesLoseOnlyWhatIsBroken) {
    const fs::path root = fs::temp_directory_path() / ("artgen-broken-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "art");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before Generate reads them.
    std::ofstream(root / "art/palette.txt") << "tone light #f0d0c0\n";
    std::ofstream(root / "art/HairStyles.txt") << "style 3 straight\nstyle 9 ???\n";
    std::ofstream(root / "art/good.shapes") << "sprite ui/good\npixels 10 10\nrect 0 0 10 10 fill=#ff0000\n";
    std::ofstream(root / "art/half.shapes") << "sprite ui/half\npixels 10 10\nrect 0 0 10 10 fill=#ff0000\nellipse oops\n";
    const artgen::GenerateResult r = artgen::Generate((root / "art").string(), (root / "out").string());
    EXPECT_TRUE(AnyContains(r.errors, "HairStyles.txt:2: unknown family"));
    EXPECT_TRUE(AnyContains(r.errors, "half.shapes:4:"));
    EXPECT_TRUE(AnyContains(r.errors, "half.shapes: has errors, nothing drawn"));
    EXPECT_TRUE(AnyContains(r.errors, "hair style 1 is missing"));
    // Opened only after Generate has run, on the folder it wrote, so the checks below look at the
    // files themselves and not just at the returned result.
    const Assets out((root / "out").string());
    EXPECT_TRUE(out.Load("ui/good").Ok());
    EXPECT_FALSE(out.Load("ui/half").Ok());
    EXPECT_FALSE(fs::exists(root / "out/ui/half.png"));
    // Style 3 is drawn although the next line of its file is bad, while style 1, which no line
    // defines, gives no picture.
    EXPECT_TRUE(out.Hair(3, 6, 4).Ok());
    EXPECT_FALSE(out.Hair(1, 1, 1).Ok());
    // None of the sources written above names this picture: Generate draws it itself, and broken
    // sources must not stop that.
    EXPECT_TRUE(out.Load("fx/lock_L_SN").Ok());
    // The count must agree with the manifest, so a withheld picture may appear in neither or the
    // two drift apart.
    EXPECT_EQ(r.images, out.Manifest().size());
    fs::remove_all(root);
}

TEST(Generate, UnwritableOutputFolderIsAnErrorNotACrash) {
    // An ordinary file stands where the output folder's parent should be. Creating a folder
    // beneath it fails even for a superuser, whom a read-only folder would not stop.
    const fs::path file = fs::temp_directory_path() / ("artgen-file-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    // Uses the real art sources, so the output path is the only thing wrong. The path is joined by
    // literal concatenation, which needs SALON_SOURCE_DIR to be a string literal.
    const artgen::GenerateResult r = artgen::Generate(SALON_SOURCE_DIR "/content/art", (file / "out").string());
    EXPECT_TRUE(AnyContains(r.errors, "cannot make output folder"));
    EXPECT_EQ(r.images, 0u);
    fs::remove(file);
}

// The app icon: one drawing shrunk to each size asked for, named by size, the original not kept.
TEST(ShapeRenderer, SizesGiveOneShrunkSquareCopyEach) {
    const artgen::ParseResult r = artgen::ParseShapes(
        "sprite icon/x\nunits -1 -1 1 1\ntrim off\nsizes 48 128\nrect -1 -1 1 2 fill=#ff0000 flat\n"
        "rect 0 -1 1 2 fill=#0000ff flat\n",
        "icon.shapes");
    // The streamed message is evaluated only when the check fails, so errors[0] is not touched on
    // an empty list.
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    std::vector<std::string> errors;
    const auto pictures = artgen::RenderShapes(r.doc, {}, 100, errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(pictures.size(), 2u);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The pictures must come in the order of the `sizes` line. The drawing is 2 units, or 200
        // pixels, a side, so both copies are reductions.
        const int size = i == 0 ? 48 : 128;
        EXPECT_EQ(pictures[i].path, "icon/x_" + std::to_string(size));
        ASSERT_EQ(pictures[i].picture.Width(), size);
        ASSERT_EQ(pictures[i].picture.Height(), size);
        // Red on the left, blue on the right, all the way to the corners: the whole drawing, scaled.
        cairo_surface_t* img = pictures[i].picture.image.get();
        const auto* px = cairo_image_surface_get_data(img);
        const int stride = cairo_image_surface_get_stride(img);
        // Here the stride stays in bytes, so the row offset is added to the byte pointer before
        // the cast and only x counts in pixels.
        auto at = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(px + y * stride)[x]; };
        // The corners must be exact, opaque colours: shrinking may not blend the border pixels
        // with the transparency outside the drawing.
        EXPECT_EQ(at(0, 0), 0xffff0000u);
        EXPECT_EQ(at(size - 1, size - 1), 0xff0000ffu);
    }
}

}  // namespace
}  // namespace salon::testing::art
