// The generated asset tree: complete, matching its manifest, trimmed, sized as the layout says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "tests/art/ArtAssets.hpp"

namespace salon::testing::art {
namespace {
namespace fs = std::filesystem;
namespace lay = salon::art;

std::set<std::string> PngsUnder(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".png") {
            std::string rel = fs::relative(e.path(), dir).replace_extension().generic_string();
            out.insert(rel);
        }
    return out;
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each process works in a temporary folder named after its process id, so test runs side by side
// do not share output. The folder is cleared before the test as well, because a run that crashed
// under the same id would have skipped TearDown.
class FreshRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("artgen-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Three lists must agree: the paths written out by hand, the PNGs on disk and the manifest's
// entries. A picture missing from one of them, or extra in one, fails a comparison.
TEST_F(FreshRun, WritesEveryPathAndTheManifestNamesExactlyThem) {
    const artgen::GenerateResult r = artgen::Generate(SALON_SOURCE_DIR "/content/art", dir_.string());
    // The message is only built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    const auto expectedList = ExpectedPaths();
    const std::set<std::string> expected(expectedList.begin(), expectedList.end());
    EXPECT_EQ(r.images, expected.size());
    EXPECT_EQ(PngsUnder(dir_), expected);

    std::vector<std::string> errors;
    const auto manifest = artgen::ReadManifest((dir_ / "sprites.meta").string(), errors);
    EXPECT_TRUE(errors.empty());
    // Kept as a list because a set would hide order and repeats: a, a, b makes the same set as a,
    // b, but counts 3 against 2.
    std::vector<std::string> paths;
    for (const auto& e : manifest) {
        paths.push_back(e.path);
        EXPECT_TRUE(std::isfinite(e.pivotX) && std::isfinite(e.pivotY)) << e.path;
    }
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()), expected);
    EXPECT_EQ(paths.size(), expected.size()) << "a path is listed twice";

    // The same sources draw the same pictures: a second run leaves the manifest unchanged.
    const std::string first = ReadAll(dir_ / "sprites.meta");
    // Both files must be read before the second run, which writes into the same folder. One hair
    // piece stands for the pictures' bytes.
    const std::string firstPiece = ReadAll(dir_ / (artgen::HairPath(2, 3, 4) + ".png"));
    artgen::Generate(SALON_SOURCE_DIR "/content/art", dir_.string());
    EXPECT_EQ(ReadAll(dir_ / "sprites.meta"), first);
    EXPECT_EQ(ReadAll(dir_ / (artgen::HairPath(2, 3, 4) + ".png")), firstPiece);
}

// Reads the tree at SALON_ASSET_DIR, not a fresh run. Load gives an empty Sprite both when the
// manifest lacks the path and when the PNG does not load, so Ok() covers the two at once.
TEST(ArtOutput, BuildTreeHasTheSameSetAsTheManifest) {
    const Assets assets;
    ASSERT_FALSE(assets.Manifest().empty()) << "no manifest in " << SALON_ASSET_DIR;
    for (const auto& path : ExpectedPaths()) EXPECT_TRUE(assets.Load(path).Ok()) << path;
}

TEST(ArtOutput, PicturesAreTrimmedToTheirContent) {
    const Assets assets;
    ASSERT_FALSE(assets.Manifest().empty());
    for (const auto& [path, entry] : assets.Manifest()) {
        // The desktop's icons keep a margin round their tile, as its other icons do.
        if (path.rfind("icon/", 0) == 0) continue;
        const Sprite s = assets.Load(path);
        ASSERT_TRUE(s.Ok()) << path;
        // With threshold 0 even the faintest painted pixel counts as content, so soft edges are
        // not taken for an empty border.
        const artgen::PixelBounds b = artgen::OpaqueBounds(s.image.get(), 0);
        ASSERT_FALSE(b.Empty()) << path << " is empty";
        // The widest of the four margins decides: margins of 1, 0, 2 and 4 pixels give 4 and fail.
        const int border = std::max({b.x0, b.y0, s.w - b.x1, s.h - b.y1});
        EXPECT_LE(border, 3) << path << " keeps a " << border << " px empty border";
    }
}

TEST(ArtOutput, ToolTrayAndBackdropMatchTheLayout) {
    const Assets assets;
    const double ppu = lay::kPixelsPerUnit;
    const Sprite scissors = assets.Load("tools/scissors");
    ASSERT_TRUE(scissors.Ok());
    EXPECT_NEAR(scissors.h, lay::kScissorsHeight * ppu, 3);
    EXPECT_NEAR(scissors.w, lay::kScissorsWidth * ppu, 3);
    EXPECT_NEAR(scissors.pivotX, lay::kScissorsPivot.x, 0.01);
    EXPECT_NEAR(scissors.pivotY, lay::kScissorsPivot.y, 0.01);
    // The cutting point sits between the blades, not on empty background far from them.
    EXPECT_GT(scissors.AlphaAt(0, 0.12) + scissors.AlphaAt(-0.06, 0.1) + scissors.AlphaAt(0.06, 0.1), 0);

    const Sprite icon = assets.Load("ui/icon_scissors");
    ASSERT_TRUE(icon.Ok());
    EXPECT_GE(std::min(icon.w, icon.h), 96) << "tray icon below a finger's size";
    EXPECT_NEAR(icon.w, lay::kTrayIconSize * ppu, 15);

    const Sprite tray = assets.Load("ui/tray");
    ASSERT_TRUE(tray.Ok());
    // A picture has whole pixels, so the layout's size is rounded first and can then be compared
    // exactly.
    EXPECT_EQ(tray.w, std::lround(lay::kTray.w * ppu));
    EXPECT_EQ(tray.h, std::lround(lay::kTray.h * ppu));

    const Sprite backdrop = assets.Load("salon/backdrop");
    ASSERT_TRUE(backdrop.Ok());
    EXPECT_EQ(backdrop.w, std::lround(lay::kScreenWidth * ppu));
    EXPECT_EQ(backdrop.h, std::lround(lay::kScreenHeight * ppu));
    EXPECT_DOUBLE_EQ(backdrop.pivotX, 0.5);
    EXPECT_DOUBLE_EQ(backdrop.pivotY, 0.5);
    // Opaque all over: nothing of the clear colour shows through.
    EXPECT_EQ(backdrop.Alpha(0, 0), 255);
    EXPECT_EQ(backdrop.Alpha(backdrop.w - 1, backdrop.h - 1), 255);
}

// Each picture's bounds are measured in units from its own pivot, with y up. Layers laid with
// their pivots on one point can therefore be compared number for number.
TEST(CustomerArt, LayersShareTheHeadCentre) {
    const Assets assets;
    const Sprite light = assets.Load("customer/head_light");
    ASSERT_TRUE(light.Ok());
    const Rect head = light.Bounds();
    EXPECT_NEAR((head.x0 + head.x1) / 2, 0, 0.05) << "head not centred on its pivot";
    EXPECT_NEAR(head.y1, lay::kHeadRadiusY, 0.08);
    EXPECT_NEAR(head.x1 - head.x0, 2.5, 0.2) << "head should be about a third of the screen wide";
    for (const char* tone : {"golden", "deep"}) {
        const Sprite other = assets.Load(std::string("customer/head_") + tone);
        ASSERT_TRUE(other.Ok()) << tone;
        // Equal size and pivot let one skin tone replace another without the head shifting.
        EXPECT_EQ(other.w, light.w) << tone << " head is drawn differently";
        EXPECT_EQ(other.h, light.h) << tone;
        EXPECT_DOUBLE_EQ(other.pivotX, light.pivotX) << tone;
        EXPECT_DOUBLE_EQ(other.pivotY, light.pivotY) << tone;
    }
    const Rect face = assets.Load("customer/face").Bounds();
    EXPECT_NEAR((face.x0 + face.x1) / 2, 0, 0.05);
    EXPECT_TRUE(face.x0 > head.x0 && face.x1 < head.x1 && face.y0 > head.y0 && face.y1 < head.y1) << "face leaves the head";
    for (const char* layer : {"customer/body_light", "customer/chair"}) {
        const Rect r = assets.Load(layer).Bounds();
        EXPECT_NEAR((r.x0 + r.x1) / 2, 0, 0.05) << layer;
        EXPECT_LT(r.y1, head.y1) << layer << " rises above the head";
    }
    // The body reaches under the tray so no gap shows at the bottom of the screen.
    const double trayTopInHeadSpace = lay::kTray.Top() - lay::kHeadCentre.y;
    EXPECT_LT(assets.Load("customer/body_light").Bounds().y0, trayTopInHeadSpace);
}

}  // namespace
}  // namespace salon::testing::art
