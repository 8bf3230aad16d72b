#include "platform/ui/Text.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/World.hpp"
#include "platform/render/ITextRasterizer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/UIRect.hpp"

namespace engine {

// A copy makes its own picture: sharing the cache would tie two objects' strings together.
Text::Text(const Text& other)
    : Cloneable<Text, Renderer>(other),
      text(other.text),
      font(other.font),
      fontSize(other.fontSize),
      pixelsPerUnit(other.pixelsPerUnit),
      color(other.color),
      alignment(other.alignment) {}

const Texture2D* Text::Picture() const {
    const Key wanted{text, font, fontSize};
    if (have_ && made_ == wanted) return picture_.Empty() ? nullptr : &picture_;
    if (text.empty() || fontSize <= 0) return nullptr;
    World& w = world();
    auto* rasterizer = w.Get<ITextRasterizer>();
    auto* resources = w.Get<Resources>();
    if (!rasterizer || !resources) {
        if (!warnedNoRasterizer_)
            Log::Warning("Text on '" + gameObject()->name + "': no text rasteriser or resources; nothing drawn");
        warnedNoRasterizer_ = true;
        return nullptr;
    }
    // Resources names a missing font once; trying again each frame would only repeat the miss.
    made_ = wanted;
    have_ = true;
    picture_.Resize(0, 0);
    std::shared_ptr<const Font> loaded = resources->Load<Font>(font);
    if (!loaded) return nullptr;
    ++rasterizations_;
    // The bytes share the font's lifetime, so the rasteriser may hold on to them.
    const ITextRasterizer::FontBytes bytes(loaded, &loaded->bytes);
    if (!rasterizer->Rasterize(bytes, loaded->name, text, fontSize, picture_)) picture_.Resize(0, 0);
    return picture_.Empty() ? nullptr : &picture_;
}

void Text::CollectDraws(const DrawContext& context) const {
    if (color.a <= 0 || pixelsPerUnit <= 0) return;
    const Texture2D* pic = Picture();
    if (!pic) return;
    const float w = static_cast<float>(pic->width()) / pixelsPerUnit;
    const float h = static_cast<float>(pic->height()) / pixelsPerUnit;
    float left = -w / 2, centerY = 0;
    if (const auto* rect = gameObject()->GetComponent<UIRect>()) {
        const Vector2 lo = rect->localMin(), hi = rect->localMax();
        centerY = (lo.y + hi.y) / 2;
        left = alignment == Alignment::Left ? lo.x : alignment == Alignment::Right ? hi.x - w : (lo.x + hi.x - w) / 2;
    } else if (alignment != Alignment::Center) {
        left = alignment == Alignment::Left ? 0 : -w;
    }
    // Texture pixels (v down) to the local plane (y up), top-left corner at (left, centerY + h/2).
    const Affine2D local = Affine2D::Translate(left, centerY + h / 2) *
                           Affine2D::Scale(1 / pixelsPerUnit, -1 / pixelsPerUnit);
    DrawItem item = DrawItem::Whole(*pic, SnapToPixels(context.worldToTarget * transform()->LocalToWorld() * local),
                                    color);
    item.clip = TargetClip(*this, context.worldToTarget);
    context.out->push_back(item);
}

}  // namespace engine
