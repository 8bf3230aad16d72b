#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "game/level/CheckCompare.hpp"
#include "game/photo/PhotoShot.hpp"
#include "platform/io/PhotoStore.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/Png.hpp"
#include "tests/e2e/ScriptedRun.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::e2e {
namespace {

namespace fs = std::filesystem;

// The render target of the photo and the cut the frame shows (origin bottom-left), as the level builds them.
constexpr int kTargetW = salon::photo::kTargetWidth, kTargetH = salon::photo::kTargetHeight;
const engine::RectInt kCut = salon::photo::Scaled(salon::photo::kStoryCut, salon::photo::kSharpness);

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Mean colour of a rectangle (origin top-left) of a picture.
Rgb Mean(const engine::Texture2D& t, engine::RectInt r) {
    Rgb m;
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const engine::Color c = t.GetPixel(x, t.height() - 1 - y);  // GetPixel counts rows from the bottom
            m.r += c.r;
            m.g += c.g;
            m.b += c.b;
            ++n;
        }
    if (n > 0) m = {m.r / n, m.g / n, m.b / n};
    return m;
}

// The screen rectangle (720 x 1200, top-left) that a rectangle of the photo shows.
engine::RectInt OnScreen(engine::RectInt inPhoto, int screenW, int screenH) {
    const double sx = static_cast<double>(screenW) / kTargetW, sy = static_cast<double>(screenH) / kTargetH;
    const int topOfCut = kTargetH - (kCut.y + kCut.h);  // rows above the cut in the target
    return {static_cast<int>((kCut.x + inPhoto.x) * sx), static_cast<int>((topOfCut + inPhoto.y) * sy),
            static_cast<int>(inPhoto.w * sx), static_cast<int>(inPhoto.h * sy)};
}

class StoryEndToEnd : public ::testing::Test {
protected:
    Recorder log{Recorder::CapturingLog{}};
    fs::path pictures = fs::temp_directory_path() / ("salon-story-" + std::to_string(::getpid()));
    ScriptedRun run;

    void SetUp() override {
        fs::remove_all(pictures);
        run.picturesDir = pictures;
    }
    void TearDown() override { fs::remove_all(pictures); }

    int Stars() { return run.world().Get<engine::PlayerPrefs>()->GetInt("NV_Datrang1Star"); }
    int NextOpen() { return run.world().Get<engine::PlayerPrefs>()->GetInt("NV_Datrang2"); }
    std::vector<fs::path> Files() {
        std::vector<fs::path> out;
        if (fs::exists(pictures))
            for (const auto& e : fs::recursive_directory_iterator(pictures))
                if (e.is_regular_file()) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Every file is a finished photo: nothing half-written or temporary is left beside them.
    void ExpectOnlyPhotos(size_t count) {
        const auto files = Files();
        EXPECT_EQ(files.size(), count);
        for (const fs::path& f : files) {
            EXPECT_EQ(f.extension(), ".png") << f;
            EXPECT_EQ(f.filename().string().rfind("salon-", 0), 0u) << f;
        }
    }
    // The kept photo is the framed cut and shows what the screen showed just before it.
    void ExpectPhotoOf(const fs::path& file, const engine::Texture2D& screen) {
        auto photo = engine::LoadPngFile(file);
        ASSERT_TRUE(photo) << file;
        EXPECT_EQ(photo->width(), kCut.w);
        EXPECT_EQ(photo->height(), kCut.h);
        // Her hair beside the face on both sides, her face, her top: each region as on the screen.
        const engine::RectInt regions[] = {{110, 300, 50, 120}, {290, 300, 50, 120}, {190, 300, 50, 40}, {180, 500, 70, 50}};
        for (engine::RectInt r : regions) {
            r = salon::photo::Scaled(r, salon::photo::kSharpness);  // placed on a photo of the least size
            const Rgb a = Mean(*photo, r), b = Mean(screen, OnScreen(r, screen.width(), screen.height()));
            EXPECT_LT(std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b), 0.15)
                << "photo region " << r.x << "," << r.y << " " << a.r << "/" << a.g << "/" << a.b << " vs screen "
                << b.r << "/" << b.g << "/" << b.b;
        }
    }
    void Play() {
        while (run.world().time().unscaledTime < run.EndTime() + 1.0) {
            for (const std::string& name : run.Frame()) OnShot(name);
        }
        if (auto* store = run.world().Get<engine::PhotoStore>()) store->Finish();
    }
    std::function<void(const std::string&)> OnShot = [](const std::string&) {};
};

// The whole level to three stars and the next level open; the photo kept on disk. Then the level
// again, done at once: one star now, stored over the three.
TEST_F(StoryEndToEnd, ThreeStarsThenPlayingAgainWorseStoresOne) {
    ASSERT_TRUE(run.Start("NV_Datrang1", "story3.input"));
    OnShot = [&](const std::string& name) {
        if (name == "s3_result.png") {
            EXPECT_EQ(Stars(), 3);
            EXPECT_EQ(NextOpen(), 1);
            auto* result = run.world().FindObjectOfType<CheckCompare>();
            ASSERT_NE(result, nullptr);
            EXPECT_FLOAT_EQ(result->total(), 6.0f);
        }
        if (name == "s3_saved.png") {
            auto* store = run.world().Get<engine::PhotoStore>();
            ASSERT_NE(store, nullptr);
            store->WaitIdle();
            ExpectOnlyPhotos(1);
            const auto files = Files();
            if (!files.empty()) ExpectPhotoOf(files.front(), run.shots["s3_before_photo.png"]);
        }
        if (name == "again_s1_result.png") {
            EXPECT_EQ(Stars(), 1) << "the later, worse play is what is stored";
            EXPECT_EQ(NextOpen(), 1) << "an open level stays open";
        }
    };
    Play();
    for (const char* shot : {"s3_pink.png", "s3_result.png", "s3_saved.png", "again_s1_result.png", "again_s1_saved.png"})
        EXPECT_TRUE(run.shots.count(shot)) << shot << " was taken";
    ExpectOnlyPhotos(2);
    for (const auto& line : log.Of(Recorder::Kind::Log)) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

// The look as she came in: one star, yet the next level opens; the photo is kept all the same.
TEST_F(StoryEndToEnd, TheLookAsSheCameInGetsOneStar) {
    ASSERT_TRUE(run.Start("NV_Datrang1", "story1.input"));
    OnShot = [&](const std::string& name) {
        if (name == "s1_result.png") {
            EXPECT_EQ(Stars(), 1);
            EXPECT_EQ(NextOpen(), 1);
        }
    };
    Play();
    ASSERT_TRUE(run.shots.count("s1_saved.png"));
    ExpectOnlyPhotos(1);
    const auto files = Files();
    ASSERT_FALSE(files.empty());
    ExpectPhotoOf(files.front(), run.shots["s1_before_photo.png"]);
    for (const auto& line : log.Of(Recorder::Kind::Log)) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

}  // namespace
}  // namespace salon::testing::e2e
