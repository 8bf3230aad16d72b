// The photos the real scenes take, with the generated art: their size, what is in them and how
// finely they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/prefabs/PhotoScreen.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/photo/Capture.hpp"
#include "game/photo/Capture_FreeMode.hpp"
#include "game/photo/PhotoShot.hpp"
#include "game/run/ControlLamtoc.hpp"
#include "game/talk/MollyTalk.hpp"
#include "platform/io/PhotoStore.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/render/PixelTestUtil.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::photo {
namespace {
using render::At;

// Pixels of `a` and `b` whose colour differs, over the whole of two same-sized pictures.
int Differing(const engine::Texture2D& a, const engine::Texture2D& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const render::Rgba p = At(a, x, y), q = At(b, x, y);
            n += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
        }
    return n;
}

// How sharp a picture is: the mean squared step between neighbours along rows, over `area`.
// Blur spreads an edge's step over more pixels and this falls with it.
double Sharpness(const engine::Texture2D& t, engine::RectInt area) {
    double sum = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x + 1 < area.x + area.w; ++x) {
            const render::Rgba p = At(t, x, y), q = At(t, x + 1, y);
            for (int c = 0; c < 3; ++c) sum += (p[c] - q[c]) * (p[c] - q[c]);
        }
    return sum / (static_cast<double>(area.w - 1) * area.h);
}

// `t` enlarged `k` times, bilinear: the old way, a small picture scaled up.
engine::Texture2D ScaledUp(const engine::Texture2D& t, int k) {
    engine::Texture2D out(t.width() * k, t.height() * k);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(k) - 0.5f;
            const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(k) - 0.5f;
            const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, t.width() - 1);
            const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, t.height() - 1);
            const int x1 = std::min(x0 + 1, t.width() - 1), y1 = std::min(y0 + 1, t.height() - 1);
            const float ax = std::clamp(fx - static_cast<float>(x0), 0.0f, 1.0f);
            const float ay = std::clamp(fy - static_cast<float>(y0), 0.0f, 1.0f);
            uint8_t* o = out.RowFromTop(y) + x * 4;
            for (int c = 0; c < 4; ++c) {
                const float top = static_cast<float>(At(t, x0, y0)[c]) * (1 - ax) + static_cast<float>(At(t, x1, y0)[c]) * ax;
                const float bottom = static_cast<float>(At(t, x0, y1)[c]) * (1 - ax) + static_cast<float>(At(t, x1, y1)[c]) * ax;
                o[c] = static_cast<uint8_t>(std::lround(top * (1 - ay) + bottom * ay));
            }
        }
    return out;
}

// A level or free play as the program builds it, drawn by the software renderer, keeping photos
// in a temporary folder.
class ScenePhoto : public ::testing::Test {
protected:
    engine::SoftwareRenderer renderer;
    TestWorld tw{1.0 / 60.0, &renderer};
    prefs::TempDir dir;
    std::shared_ptr<engine::PhotoStore> store;

    engine::World& w() { return tw.world(); }

    void Open(std::string_view scene) {
        store = std::make_shared<engine::PhotoStore>(dir.Path(), w().mainThreadQueue());
        w().Provide<engine::PhotoStore>(store);
        ASSERT_TRUE(tw.runtime().LoadScene(std::string(scene)));
        // The helper's story bubble has grown in by then.
        tw.StepSeconds(1.5);
    }

    // The kept file, decoded.
    std::optional<engine::Texture2D> Kept() {
        store->WaitIdle();
        tw.Step();
        const auto files = prefs::ListNames(dir.Path());
        if (files.size() != 1) return std::nullopt;
        const std::string bytes = prefs::ReadBytes(dir.Path() / files[0]);
        return engine::DecodePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    }
};

// At least 1000 pixels tall, both kept and framed, and in the frame the same size as ever.
TEST_F(ScenePhoto, KeptPhotosAreOverAThousandPixelsTallAndFillTheSameFrame) {
    Open(content::kSalonScene);
    auto* story = w().FindObjectOfType<Capture>();
    ASSERT_NE(story, nullptr);
    story->CaptureScreen();
    ASSERT_TRUE(story->shot());
    const auto* frame = story->imgKhunghinh.Get();
    ASSERT_TRUE(frame && frame->sprite);
    EXPECT_EQ(frame->sprite->rect.w, 864);
    EXPECT_EQ(frame->sprite->rect.h, 1144);
    EXPECT_NEAR(frame->sprite->size().x, content::kPhotoSize.x, 1e-4f) << "the frame's window holds it as before";
    EXPECT_NEAR(frame->sprite->size().y, content::kPhotoSize.y, 1e-4f);
    story->save();
    const auto storyFile = Kept();
    ASSERT_TRUE(storyFile);
    EXPECT_EQ(storyFile->width(), 864);
    EXPECT_EQ(storyFile->height(), 1144);
}

TEST_F(ScenePhoto, FreePlaysKeptPhotoIsOverAThousandPixelsTallToo) {
    Open(content::kFreeModeScene);
    auto* free = w().FindObjectOfType<Capture_FreeMode>();
    ASSERT_NE(free, nullptr);
    free->CaptureScreen();
    const auto* frame = free->imgKhunghinh.Get();
    ASSERT_TRUE(frame && frame->sprite);
    EXPECT_NEAR(frame->sprite->size().x, 4.58f, 1e-4f) << "framed at the size it always had";
    EXPECT_NEAR(frame->sprite->size().y, 7.52f, 1e-4f);
    free->save();
    const auto file = Kept();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->width(), 916);
    EXPECT_EQ(file->height(), 1504);
}

// Each effect is on screen, in the camera's view, yet the photo is the same with it as without it.
TEST_F(ScenePhoto, ThePerfumeTheSparklesAndTheHelpersBubbleStayOutOfThePhoto) {
    Open(content::kSalonScene);
    auto* cap = w().FindObjectOfType<Capture>();
    ASSERT_NE(cap, nullptr);
    engine::Camera* camera = cap->camera.Get();
    ASSERT_NE(camera, nullptr);
    const auto talks = w().FindObjectsOfType<MollyTalk>();
    ASSERT_FALSE(talks.empty());
    engine::GameObject* bubble = talks.front()->gameObject();
    ASSERT_TRUE(bubble->activeInHierarchy()) << "the story bubble is up at the start of the level";
    auto* finish = w().FindObjectOfType<ControlLamtoc>();
    ASSERT_NE(finish, nullptr);
    engine::GameObject* perfume = finish->Nuochoa.Get();
    engine::GameObject* sparkles = finish->EffDone.Get();
    ASSERT_TRUE(perfume && sparkles);

    auto* render = w().Get<engine::RenderSystem>();
    auto photo = [&] {
        cap->CaptureScreen();
        return *cap->shot();
    };
    // What the camera sees, under the photo screen that the last photo opened.
    auto everything = [&] {
        if (engine::GameObject* screen = cap->GrCapture.Get()) screen->SetActive(false);
        engine::Texture2D all;
        EXPECT_TRUE(render->RenderToTexture(w(), camera, salon::photo::kTargetWidth, salon::photo::kTargetHeight, all));
        return all;
    };
    const struct {
        const char* what;
        engine::GameObject* object;
    } effects[] = {{"perfume", perfume}, {"sparkles", sparkles}, {"helper's bubble", bubble}};
    for (const auto& e : effects) e.object->SetActive(false);
    const engine::Texture2D bare = photo();
    const engine::Texture2D bareView = everything();
    for (const auto& e : effects) {
        SCOPED_TRACE(e.what);
        e.object->SetActive(true);
        EXPECT_GT(Differing(everything(), bareView), 500) << "it shows in the camera's view";
        EXPECT_EQ(Differing(photo(), bare), 0) << "but not in the photo";
        e.object->SetActive(false);
    }
}

// Drawn at its own size from the art: sharper than the photo the old size gave, scaled up to the
// same size, and yet the same picture (that photo is this one's half).
TEST_F(ScenePhoto, ThePhotoIsDrawnAtItsSizeNotScaledUp) {
    Open(content::kSalonScene);
    auto* cap = w().FindObjectOfType<Capture>();
    ASSERT_NE(cap, nullptr);
    cap->CaptureScreen();
    const engine::Texture2D sharp = *cap->shot();

    cap->renderTexture = std::make_shared<engine::RenderTexture>(salon::photo::kLeastWidth, salon::photo::kLeastHeight);
    cap->CaptureScreen();
    const engine::Texture2D small = *cap->shot();
    const engine::Texture2D enlarged = ScaledUp(small, salon::photo::kSharpness);
    ASSERT_EQ(enlarged.width(), sharp.width());
    ASSERT_EQ(enlarged.height(), sharp.height());

    // Her face and hair, the part of the photo the frame shows.
    const engine::RectInt face{220, 500, 480, 500};
    const double drawn = Sharpness(sharp, face), scaled = Sharpness(enlarged, face);
    EXPECT_GT(drawn, 1.5 * scaled) << "drawn " << drawn << ", scaled up " << scaled;

    // Same framing: the mean difference from the enlarged small photo stays small.
    double sum = 0;
    for (int y = 0; y < sharp.height(); ++y)
        for (int x = 0; x < sharp.width(); ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(At(sharp, x, y)[c] - At(enlarged, x, y)[c]);
    EXPECT_LT(sum / (3.0 * sharp.width() * sharp.height()), 4.0);
}

}  // namespace
}  // namespace salon::testing::photo
