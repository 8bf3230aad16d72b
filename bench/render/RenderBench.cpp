// Frame cost of the software renderer on the game's screen: a full-screen backdrop plus fifteen
// character-sized sprites, placed four ways: whole pixels, sub-pixel, sub-pixel and scaled, rotated;
// every frame drawn whole. One full-screen layer blended, against a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/Png.hpp"
#include "platform/render/SoftwareRenderer.hpp"

namespace {

using namespace engine;

constexpr int kWidth = 720, kHeight = 1200;

// Opaque everywhere, with gradients in red and green and a 40-pixel checker in blue, so
// neighbouring areas differ. The sums peak at 239 and 219, within a byte.
Texture2D Backdrop() {
    Texture2D t(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = t.RowFromTop(y);
        for (int x = 0; x < kWidth; ++x) {
            row[x * 4 + 0] = static_cast<uint8_t>(180 + (x * 60) / kWidth);
            row[x * 4 + 1] = static_cast<uint8_t>(120 + (y * 100) / kHeight);
            row[x * 4 + 2] = static_cast<uint8_t>(((x / 40 + y / 40) & 1) ? 200 : 170);
            row[x * 4 + 3] = 255;
        }
    }
    // The rows were written in place, so this comes after the last write.
    t.Apply();
    return t;
}

// An opaque blob with a soft one-pixel rim and transparent corners, like a cut-out character part.
Texture2D Sprite(int w, int h, int seed) {
    Texture2D t(w, h);
    // Radii of 0.48 leave a clear margin: a 300x400 sprite has radii 144 and 192, so 6 pixels stay
    // free left and right, 8 above and below.
    const float cx = w * 0.5f, cy = h * 0.5f, rx = w * 0.48f, ry = h * 0.48f;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = t.RowFromTop(y);
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // Turns the normalised distance from the rim into pixels along x; clamped to 0..1 it
            // becomes the alpha. Above and below the centre the rim is ry / rx as wide, 1.33
            // pixels for 300x400.
            const float edge = (1.0f - std::sqrt(dx * dx + dy * dy)) * rx;
            const float a = std::clamp(edge, 0.0f, 1.0f);
            // Fits a byte for seeds up to 15; the scene uses 0 to 14, which gives 60 to 242.
            row[x * 4 + 0] = static_cast<uint8_t>(60 + seed * 13);
            row[x * 4 + 1] = static_cast<uint8_t>(90 + (y * 120) / h);
            row[x * 4 + 2] = static_cast<uint8_t>(200 - seed * 7);
            row[x * 4 + 3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    }
    t.Apply();
    return t;
}

// The values are also the benchmark arguments and index kLabels in BM_Frame, so the order must
// match there.
enum Placement { kWholePixels, kSubPixel, kSubPixelScaled, kRotated };

struct Scene {
    Texture2D backdrop = Backdrop();
    std::vector<Texture2D> sprites;
    std::vector<DrawItem> items;

    explicit Scene(Placement placement) {
        // All sprites exist before the first item is built from one, so a growing vector cannot
        // move a texture afterwards.
        for (int i = 0; i < 15; ++i) sprites.push_back(Sprite(300, 400, i));
        // First in the list, which BM_Photo relies on to remove it.
        items.push_back(DrawItem::Whole(backdrop));
        for (int i = 0; i < 15; ++i) {
            // Three columns and five rows, closer together than the 300x400 sprites are large, so
            // they overlap and blend. The last starts at (420, 910): it ends at the screen's 720
            // width but runs 110 past its 1200 height, so clipping is included.
            const float x = 20.0f + (i % 3) * 200.0f, y = 30.0f + (i / 3) * 220.0f;
            Affine2D map = Affine2D::Translate(std::floor(x), std::floor(y));
            if (placement == kSubPixel) map = Affine2D::Translate(x + 0.37f, y + 0.61f);
            if (placement == kSubPixelScaled)
                map = Affine2D::Translate(x + 0.37f, y + 0.61f) * Affine2D::Scale(1.1f, 1.1f);
            // Reads right to left: the sprite's centre goes to the origin, is turned there and is
            // then put in place. Angles run from -20 to 22 degrees in steps of 3 and skip 0, so no
            // sprite is drawn unrotated.
            if (placement == kRotated)
                map = Affine2D::Translate(x + 150, y + 200) * Affine2D::RotateDegrees(-20.0f + i * 3.0f) *
                      Affine2D::Translate(-150, -200);
            // Sprites 0, 4, 8 and 12 get a tint with alpha 0.9, so even their solid middles must
            // be blended.
            items.push_back(DrawItem::Whole(sprites[static_cast<size_t>(i)], map,
                                            i % 4 == 0 ? Color{1, 0.9f, 0.8f, 0.9f} : Color::White()));
        }
    }
};

void BM_Frame(benchmark::State& state) {
    Scene scene(static_cast<Placement>(state.range(0)));
    SoftwareRenderer renderer;
    renderer.SetPartialRedraw(false);  // the same items each frame would redraw nothing
    for (auto _ : state) {
        renderer.Render(kWidth, kHeight, {0, 0, 0, 1}, scene.items, nullptr);
        benchmark::DoNotOptimize(renderer.Screen().Pixels().data());
    }
    static const char* const kLabels[] = {"whole pixels", "sub-pixel", "sub-pixel, scaled 1.1", "rotated"};
    state.SetLabel(kLabels[state.range(0)]);
}
BENCHMARK(BM_Frame)
    ->Arg(kWholePixels)
    ->Arg(kSubPixel)
    ->Arg(kSubPixelScaled)
    ->Arg(kRotated)
    ->Unit(benchmark::kMillisecond);

// One full-screen layer drawn over an opaque picture, whole pixels: an opaque one, a cut-out (an
// opaque oval with a soft rim and transparent corners), a tinted cut-out.
void BM_Layer(benchmark::State& state) {
    const Texture2D backdrop = Backdrop();
    const Texture2D cutOut = Sprite(kWidth, kHeight, 3);
    const bool opaque = state.range(0) == 0;
    const DrawItem item = DrawItem::Whole(opaque ? backdrop : cutOut, {},
                                          state.range(0) == 2 ? Color{1, 0.8f, 0.6f, 1} : Color::White());
    SoftwareRenderer renderer;
    Texture2D target = backdrop;
    renderer.Draw(target, item);  // the texture prepared outside the loop
    for (auto _ : state) {
        renderer.Draw(target, item);
        benchmark::DoNotOptimize(target.Pixels().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 4);
    static const char* const kLabels[] = {"opaque", "cut-out", "tinted cut-out"};
    state.SetLabel(kLabels[state.range(0)]);
}
BENCHMARK(BM_Layer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// What a layer is held to: copying the same bytes.
void BM_CopyBaseline(benchmark::State& state) {
    std::vector<uint8_t> from(static_cast<size_t>(kWidth) * kHeight * 4, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(from.size()));
}
BENCHMARK(BM_CopyBaseline)->Unit(benchmark::kMillisecond);

// A photo: the same frame on a transparent background, read back into a texture.
void BM_Photo(benchmark::State& state) {
    // The scaled placement, so the figure compares with the third case of BM_Frame, less the
    // backdrop.
    Scene scene(kSubPixelScaled);
    scene.items.erase(scene.items.begin());  // no backdrop: sprites over transparency
    SoftwareRenderer renderer;
    Texture2D photo;
    for (auto _ : state) {
        // Passing `photo` adds the read-back, which BM_Frame leaves out with a null target.
        renderer.Render(kWidth, kHeight, Color::Clear(), scene.items, &photo);
        benchmark::DoNotOptimize(photo.Pixels().data());
    }
}
BENCHMARK(BM_Photo)->Unit(benchmark::kMillisecond);

void BM_EncodePng(benchmark::State& state) {
    Scene scene(kSubPixelScaled);
    SoftwareRenderer renderer;
    Texture2D photo;
    // Rendered once, untimed, with the backdrop kept: the encoder gets a full picture and the loop
    // measures encoding alone.
    renderer.Render(kWidth, kHeight, {0, 0, 0, 1}, scene.items, &photo);
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        EncodePng(photo, bytes, state.range(0) != 0);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetLabel(state.range(0) ? "fast" : "default");
}
// Argument 0 encodes with the fast flag off, 1 with it on.
BENCHMARK(BM_EncodePng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
