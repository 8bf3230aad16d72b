/*
 * Recolours or erases the pixels of a sprite with a round brush, working on a private copy of its
 * picture. Awake makes the copy, gives it to the renderer and records how many pixels count as
 * coloured; CheckPixel later compares the present count with that record. Update applies the brush
 * at a target or the pointer while the game is not paused. A null texture means the surface could
 * not be set up, and the painting methods then do nothing. Code that changes pixels calls Apply
 * and then GiveToRenderer.
 */
#include "game/paint/Paint.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

namespace {

// World distance to texture pixels: 0.5 units is 50 pixels.
constexpr double kPixelsPerUnit = 100.0;
// Beyond this a centre is far off any texture; keeps the integer maths from overflowing.
constexpr double kFarOff = 1e9;

// The sprite's own cell of its texture, as a texture of its own.
std::shared_ptr<engine::Texture2D> CopyCell(const engine::Sprite& sprite) {
    const engine::Texture2D& source = *sprite.texture;
    const engine::RectInt cell =
        engine::RectInt::Intersect(sprite.rect, {0, 0, source.width(), source.height()});
    // Rejects a sprite rectangle wholly outside the picture, and a pixel buffer shorter than its
    // size implies, since the row copies below would read past its end.
    if (cell.Empty() || source.Pixels().size() < static_cast<size_t>(source.width()) * source.height() * 4)
        return nullptr;
    auto copy = std::make_shared<engine::Texture2D>(cell.w, cell.h);
    copy->name = source.name + " (painted)";
    for (int row = 0; row < cell.h; ++row)
        std::copy_n(source.RowFromTop(cell.y + row) + static_cast<size_t>(cell.x) * 4,
                    static_cast<size_t>(cell.w) * 4, copy->RowFromTop(row));
    copy->Apply();
    return copy;
}

}  // namespace

// Counts the pixels whose four bytes are all non-zero. An erased pixel has alpha 0 and drops out,
// and so does one with a zero in any colour channel.
std::int64_t CountColouredPixels(const engine::Texture2D& texture) {
    const std::vector<uint8_t>& p = texture.Pixels();
    // Rounded down to whole pixels, so the four-byte copy never reads past the buffer.
    const size_t n = std::min(p.size(), static_cast<size_t>(texture.width()) * texture.height() * 4) / 4 * 4;
    // A word with no zero byte: the classic bit test, which the compiler turns into vector code.
    std::int64_t count = 0;
    for (size_t i = 0; i < n; i += 4) {
        uint32_t v;
        std::memcpy(&v, p.data() + i, 4);
        // Subtracting one sets the top bit of a zero byte, and ~v discards bytes whose top bit was
        // already set. 0xFF102030 leaves 0 and is counted; 0xFF002030 leaves 0x00800000 and is
        // not.
        count += ((v - 0x01010101u) & ~v & 0x80808080u) == 0;
    }
    return count;
}

const engine::MethodTable& Paint::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Paint>({
        {"ClearAll", &Paint::ClearAll},
    });
    return table;
}

void Paint::Awake() {
    texture.reset();  // a copy of a surface paints a picture of its own
    auto* r = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!r || !r->sprite || !r->sprite->texture || r->sprite->texture->Empty()) {
        engine::Log::Warning("paint surface '" + gameObject()->name + "' has no sprite picture: it paints nothing");
        return;
    }
    texture = CopyCell(*r->sprite);
    if (!texture) {
        engine::Log::Warning("paint surface '" + gameObject()->name + "': its sprite lies outside its texture '" +
                             r->sprite->texture->name + "': it paints nothing");
        return;
    }
    GiveToRenderer();
    // Counted here because ClearAll in Start would already have set the alphas to 0. The count is
    // added to what CountPixels holds, in 64 bits, and clamped so that the narrowing cannot wrap.
    const std::int64_t sum = std::int64_t{CountPixels} + CountColouredPixels(*texture);
    CountPixels = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void Paint::Start() {
    if (ClearAwake) ClearAll();
}

void Paint::Update() {
    if (world().time().paused()) return;
    switch (myType) {
        case PaintType::Draw: PaintTexture(TargetBegin.Get()); break;
        case PaintType::Clear: ClearTexure(TargetBegin.Get()); break;
        case PaintType::Default: break;
    }
}

void Paint::GiveToRenderer() {
    auto* r = gameObject()->GetComponent<engine::SpriteRenderer>();
    // Nothing to do while the renderer still shows the painted texture, which keeps the call cheap
    // after every brush step.
    if (!r || !texture || (r->sprite && r->sprite->texture == texture)) return;
    // Something swapped the picture: keep its placement, show the painted texture.
    auto sprite = r->sprite ? std::make_shared<engine::Sprite>(*r->sprite) : std::make_shared<engine::Sprite>();
    // The change is made on a new sprite object, because the old one is held by a shared pointer
    // and may be in use elsewhere. The rectangle covers the whole texture, as the copy holds only
    // the sprite's own cell.
    sprite->texture = texture;
    sprite->rect = {0, 0, texture->width(), texture->height()};
    r->sprite = std::move(sprite);
}

void Paint::ClearAll() {
    if (!texture) return;
    std::vector<uint8_t>& p = texture->Pixels();
    // Only the alpha bytes change, at offsets 3, 7, 11 and so on. Scan skips pixels with alpha 0,
    // so nothing can be painted on the surface after this.
    for (size_t i = 3; i < p.size(); i += 4) p[i] = 0;
    texture->Apply();
    GiveToRenderer();
}

// Gives the present count as a percentage of the recorded one: 500 left of 2000 is 25. The whole
// texture is counted again on each call, so the cost grows with its size.
float Paint::CheckPixel() const {
    const std::int64_t now = texture ? CountColouredPixels(*texture) : 0;
    // A share of nothing is no share: an infinite or NaN one would mislead every comparison.
    if (CountPixels <= 0) {
        // Without a picture at all the surface has already said so.
        if (texture && !std::exchange(warnedNoCount_, true))
            engine::Log::Warning("paint surface '" + gameObject()->name +
                                 "' had nothing coloured when it was made; its share reads 0");
        return 0;
    }
    return 100.0f * static_cast<float>(now) / static_cast<float>(CountPixels);
}

void Paint::PaintTexture(engine::Transform* Target) { Scan(Target, Op::Paint); }
void Paint::ClearTexure(engine::Transform* Target) { Scan(Target, Op::Clear); }

// Needs a texture, which Scan checks first. The warning and the result use different tests: a
// brush larger than the picture is reported once but still used, since Scan clips it. Only a
// square of 0 or less, or a negative or NaN radius, stops the scan.
bool Paint::CheckSettings() {
    const int side = std::max(texture->width(), texture->height());
    const bool bad = RectPaint <= 0 || !(R > 0) || RectPaint > side || R > static_cast<float>(side);
    if (bad && !std::exchange(warnedSettings_, true))
        engine::Log::Warning("paint surface '" + gameObject()->name + "': square " + std::to_string(RectPaint) +
                             " and radius " + std::to_string(R) + " do not fit its " + std::to_string(texture->width()) +
                             "x" + std::to_string(texture->height()) + " picture");
    return RectPaint > 0 && R >= 0;
}

// Finds the texture pixel under the target, or under the pointer when there is no target. The
// surface's position is taken as the texture's middle, and its rotation and scale play no part. A
// target 1.5 units to the right on a picture 400 wide gives 150 + 200 = 350.
bool Paint::CentrePixel_(engine::Transform* Target, long long& cx, long long& cy) const {
    if (!texture) return false;
    engine::Vector2 point;
    if (Target) {
        const engine::Vector3 p = Target->position();
        point = {p.x, p.y};
    } else {
        const auto* input = world().Get<engine::Input>();
        if (!input) return false;
        point = input->mousePosition();
        if (const auto* toWorld = world().Get<engine::ScreenToWorld>()) point = toWorld->ToWorld(point);
    }
    const engine::Vector3 self = transform()->position();
    const double fx = std::trunc((static_cast<double>(point.x) - self.x) * kPixelsPerUnit);
    const double fy = std::trunc((static_cast<double>(point.y) - self.y) * kPixelsPerUnit);
    // Written as a negated less-than so that NaN is refused too; converting such a value to an
    // integer would be undefined.
    if (!(std::fabs(fx) < kFarOff) || !(std::fabs(fy) < kFarOff)) return false;
    cx = static_cast<long long>(fx) + texture->width() / 2;
    cy = static_cast<long long>(fy) + texture->height() / 2;
    return true;
}

void Paint::Scan(engine::Transform* Target, Op op) {
    if (!texture || !CheckSettings()) return;
    long long cx = 0, cy = 0;
    if (!CentrePixel_(Target, cx, cy)) return;
    const int w = texture->width(), h = texture->height();
    // Columns run from cx - half up to, but not including, cx + half. With a square of 20 and cx
    // at 5 that is -5 to 15, clipped to columns 0 to 14.
    const long long half = RectPaint / 2;
    // The square is clipped to the texture: nothing past an edge is written or wrapped.
    const int i0 = static_cast<int>(std::clamp<long long>(cx - half, 0, w));
    const int i1 = static_cast<int>(std::clamp<long long>(cx + half, 0, w));
    const int j0 = static_cast<int>(std::clamp<long long>(cy - half, 0, h));
    const int j1 = static_cast<int>(std::clamp<long long>(cy + half, 0, h));
    // Squared once here, so the distance test in the loop needs no square root.
    const double r2 = static_cast<double>(R) * R;
    const uint8_t c[4] = {engine::ToByte(cPaint.r), engine::ToByte(cPaint.g), engine::ToByte(cPaint.b),
                          engine::ToByte(cPaint.a)};

    int x0 = w, y0 = h, x1 = -1, y1 = -1;  // changed pixels, rows from the top
    for (int j = j0; j < j1; ++j) {
        // j counts upwards from the bottom, as world y does, while rows are stored from the top:
        // in a picture 100 high, j 0 is row 99.
        const int row = h - 1 - j;
        uint8_t* line = texture->RowFromTop(row);
        const double dy = static_cast<double>(j - cy);
        bool rowChanged = false;
        for (int i = i0; i < i1; ++i) {
            const double dx = static_cast<double>(i - cx);
            if (dx * dx + dy * dy > r2) continue;
            uint8_t* p = line + static_cast<size_t>(i) * 4;
            if (p[3] == 0) continue;  // paint stays inside the shape; a cleared pixel stays cleared
            if (op == Op::Paint) {
                // A pixel that already has the paint colour is not a change, so holding the brush
                // still does not widen the changed area.
                if (p[0] == c[0] && p[1] == c[1] && p[2] == c[2] && p[3] == c[3]) continue;
                std::copy_n(c, 4, p);
            } else {
                p[3] = 0;
            }
            x0 = std::min(x0, i);
            x1 = std::max(x1, i);
            rowChanged = true;
        }
        if (rowChanged) {
            y0 = std::min(y0, row);
            y1 = std::max(y1, row);
        }
    }
    // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide. x1 is still -1 when no
    // pixel changed.
    texture->Apply(x1 < 0 ? engine::RectInt{} : engine::RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1});
    // Called even when no pixel changed, so a picture swapped in by other code is replaced on the
    // next brush step.
    GiveToRenderer();
}

}  // namespace salon
