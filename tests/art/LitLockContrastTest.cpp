#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/hair/HairComponent.hpp"
#include "game/hair/HairGlow.hpp"
#include "game/hair/HairPaths.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::art {
namespace {

// Mean colour change (0..255 per channel, Euclidean over r, g, b divided by sqrt 3) over the
// lock's outline ring, between the lit and the unlit lock, that every colour must exceed. The
// highlight tint alone gives about 5 on blonde hair; the glow about 38 on blonde coils, the
// hardest case, and 60 to 100 on dark hair.
constexpr double kMinRingContrast = 30;
// Half the ring's width, in screen pixels, each side of the lock's visible edge.
constexpr int kRingHalfWidth = 6;

constexpr int kWidth = 720, kHeight = 1200;

using Mask = std::vector<bool>;

// Grows (or with `grow` false shrinks) a w x h mask by a square of k pixels each side; running
// counts keep each pass linear.
Mask Morph(const Mask& m, int w, int h, int k, bool grow) {
    auto pass = [&](const Mask& in, bool horizontal) {
        Mask res(in.size());
        const int lines = horizontal ? h : w, len = horizontal ? w : h;
        std::vector<int> run(static_cast<size_t>(len + 1));
        for (int line = 0; line < lines; ++line) {
            auto at = [&](int i) { return static_cast<size_t>(horizontal ? line * w + i : i * w + line); };
            for (int i = 0; i < len; ++i) run[static_cast<size_t>(i + 1)] = run[static_cast<size_t>(i)] + (in[at(i)] ? 1 : 0);
            for (int i = 0; i < len; ++i) {
                const int lo = std::max(0, i - k), hi = std::min(len, i + k + 1);
                const int set = run[static_cast<size_t>(hi)] - run[static_cast<size_t>(lo)];
                // Past the edge counts as outside the mask.
                res[at(i)] = grow ? set > 0 : set == 2 * k + 1;
            }
        }
        return res;
    };
    return pass(pass(m, true), false);
}

// A real level on the software renderer, shot straight from its camera without stepping, so
// that only what the test changes differs between two shots.
class LitLockContrast : public ::testing::Test {
protected:
    engine::SoftwareRenderer renderer;
    TestWorld tw{1.0 / 60.0, &renderer};

    bool Load(const std::string& scene) {
        if (!tw.runtime().LoadScene(scene)) return false;
        tw.Step(2);
        return true;
    }

    HairComponent* Piece(std::string_view name) {
        engine::GameObject* go = tw.world().Find(name);
        return go ? go->GetComponent<HairComponent>() : nullptr;
    }

    engine::Texture2D Shot() {
        engine::Texture2D t;
        auto* system = tw.world().Get<engine::RenderSystem>();
        EXPECT_TRUE(system && system->RenderToTexture(tw.world(), engine::Camera::Main(tw.world()), kWidth, kHeight, t));
        return t;
    }

    // The scene with no piece lit, the picture each piece is measured against.
    engine::Texture2D Unlit() {
        for (std::string_view name : kPieceNames) Piece(name)->SetColor_IsNormal();
        return Shot();
    }

    // The lit-against-unlit figure of one piece as the scene stands, all pieces unlit as in `unlit`.
    double RingContrast(HairComponent* piece, const engine::Texture2D& unlit) {
        auto* r = piece->gameObject()->GetComponent<engine::SpriteRenderer>();
        r->SetEnabled(false);
        const engine::Texture2D without = Shot();
        r->SetEnabled(true);
        piece->SetColor_IsSelect();
        const engine::Texture2D lit = Shot();
        piece->SetColor_IsNormal();
        // What the piece adds to the picture is its visible part; the ring lies within its box
        // grown by the ring's half width, so only that box is measured.
        auto differs = [&](int x, int y) {
            return !std::equal(unlit.RowFromTop(y) + x * 4, unlit.RowFromTop(y) + x * 4 + 3, without.RowFromTop(y) + x * 4);
        };
        int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (differs(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 < 0) {
            ADD_FAILURE() << piece->gameObject()->name << " does not show at all";
            return 0;
        }
        x0 = std::max(0, x0 - kRingHalfWidth), y0 = std::max(0, y0 - kRingHalfWidth);
        x1 = std::min(kWidth - 1, x1 + kRingHalfWidth), y1 = std::min(kHeight - 1, y1 + kRingHalfWidth);
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        Mask seen(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) seen[static_cast<size_t>(y * w + x)] = differs(x0 + x, y0 + y);
        // The box's edge is the screen's or lies beyond the ring, so cutting there changes nothing.
        const Mask outer = Morph(seen, w, h, kRingHalfWidth, true), inner = Morph(seen, w, h, kRingHalfWidth, false);
        double sum = 0;
        long count = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y * w + x);
                if (!outer[i] || inner[i]) continue;
                const uint8_t *a = lit.RowFromTop(y0 + y) + (x0 + x) * 4, *b = unlit.RowFromTop(y0 + y) + (x0 + x) * 4;
                double d2 = 0;
                for (int c = 0; c < 3; ++c) d2 += (a[c] - b[c]) * (a[c] - b[c]);
                sum += std::sqrt(d2 / 3);
                ++count;
            }
        EXPECT_GT(count, 2000) << piece->gameObject()->name << " shows too little of itself to measure";
        return count ? sum / static_cast<double>(count) : 0;
    }
};

constexpr std::array<std::string_view, 2> kLitPieces = {"L1", "L2"};

// Every level as it starts, with its own hair colours.
TEST_F(LitLockContrast, EveryLevelsStartingHairLightsUpClearly) {
    std::vector<std::string> levels;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(SALON_SOURCE_DIR) / "content" / "levels"))
        if (e.path().extension() == ".level" && e.path().stem().string().rfind("NV_", 0) == 0) levels.push_back(e.path().stem());
    std::sort(levels.begin(), levels.end());
    ASSERT_EQ(levels.size(), 18u);
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Load(level));
        for (std::string_view name : kLitPieces) ASSERT_NE(Piece(name), nullptr);
        const engine::Texture2D unlit = Unlit();
        for (std::string_view name : kLitPieces) {
            HairComponent* piece = Piece(name);
            const double contrast = RingContrast(piece, unlit);
            std::printf("%-12s %s style %d colour %2d: ring contrast %.1f\n", level.c_str(), std::string(name).c_str(),
                        piece->DefaultType, piece->ColorValue, contrast);
            EXPECT_GT(contrast, kMinRingContrast) << name << " colour " << piece->ColorValue;
        }
    }
}

// Every dye colour, on untidy, straight and tightly coiled hair.
TEST_F(LitLockContrast, EveryDyeColourLightsUpClearly) {
    for (const char* level : {"NV_Datrang1", "NV_Davang2", "NV_Daden1"}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Load(level));
        for (int dye = 0; dye <= 14; ++dye) {
            for (std::string_view name : kPieceNames) Piece(name)->SetColor(dye);
            const engine::Texture2D unlit = Unlit();
            for (std::string_view name : kLitPieces) {
                HairComponent* piece = Piece(name);
                const double contrast = RingContrast(piece, unlit);
                std::printf("%-12s %s style %d colour %2d: ring contrast %.1f\n", level, std::string(name).c_str(),
                            piece->DefaultType, piece->ColorValue, contrast);
                EXPECT_GT(contrast, kMinRingContrast) << name << " colour " << piece->ColorValue;
            }
        }
    }
}

// The glow of a picture: a rim on its edge, a halo that fades out within reach, its inside left
// to the hair, and its pivot on the same point.
TEST(HairGlow, RimsTheOutlineAndKeepsThePivot) {
    auto texture = std::make_shared<engine::Texture2D>(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) texture->SetPixel(x, y, engine::Color{0.5f, 0.5f, 0.5f, 1});
    texture->Apply();
    auto hair = engine::Sprite::Create(texture, {0.25f, 0.75f});
    const auto glow = HairGlow::MakeGlow(*hair);
    ASSERT_TRUE(glow);
    const int m = HairGlow::kReach;
    ASSERT_EQ(glow->rect.w, 40 + 2 * m);
    ASSERT_EQ(glow->rect.h, 30 + 2 * m);
    // The pivot is the same pixel of the picture in both.
    EXPECT_FLOAT_EQ(glow->pivot.x * static_cast<float>(glow->rect.w), 0.25f * 40 + static_cast<float>(m));
    EXPECT_FLOAT_EQ(glow->pivot.y * static_cast<float>(glow->rect.h), 0.75f * 30 + static_cast<float>(m));
    auto alpha = [&](int x, int rowFromTop) { return glow->texture->RowFromTop(rowFromTop)[x * 4 + 3]; };
    const int mid = m + 15;
    EXPECT_EQ(alpha(m, mid), 255) << "the picture's edge is rimmed";
    EXPECT_EQ(glow->texture->RowFromTop(mid)[m * 4 + 2], 255) << "the rim is white";
    EXPECT_GT(alpha(m - 6, mid), 150) << "a halo just outside";
    EXPECT_EQ(alpha(0, mid), 0) << "nothing beyond reach";
    EXPECT_EQ(alpha(m + 20, mid), 0) << "the inside shows the hair";
    // A picture with nothing in it gets no glow rather than a crash.
    auto empty = engine::Sprite::Create(std::make_shared<engine::Texture2D>());
    EXPECT_FALSE(HairGlow::MakeGlow(*empty));
}

}  // namespace
}  // namespace salon::testing::art
