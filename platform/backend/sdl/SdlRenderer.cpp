/*
 * Draws lists of textured quads through SDL into target textures, either the kept screen picture
 * or a temporary one that is read back to memory. Render picks the target, DrawInto clears it and
 * draws the items in order, and TextureFor supplies each item's SDL texture from a cache,
 * uploading what changed through Send. The blend mode chosen in the constructor decides whether
 * uploads, tints and clear colours are premultiplied and whether read-back pixels are divided
 * again, so these places must change together. After drawing, the render target is set back to the
 * window and uploads not used lately are released.
 */
#include "platform/backend/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/Log.hpp"

namespace engine {

namespace {

// Uploads unused for this many renders are released.
constexpr uint64_t kEvictAfterRenders = 300;

// NaN and infinities become 0 before the conversion.
uint8_t Byte(float v) { return ToByte(std::isfinite(v) ? v : 0.0f); }

// Colour times alpha, in place; `straight` reverses it.
void Premultiply(uint8_t* p, size_t count) {
    // The 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Opaque pixels
    // are unchanged by the sum, so they are skipped.
    for (size_t i = 0; i < count; ++i, p += 4) {
        const uint32_t a = p[3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * a + 127) / 255);
    }
}
void Unpremultiply(uint8_t* p, size_t count) {
    // The way back is not exact: 100 at alpha 128 gives (25500 + 64) / 128 = 199, where 200 went
    // in. Alpha 0 has no colour to recover and would divide by zero, so it gives black. The cap at
    // 255 catches colour larger than its alpha, such as 130 at alpha 128, which would come to 259.
    for (size_t i = 0; i < count; ++i, p += 4) {
        const uint32_t a = p[3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            p[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min<uint32_t>((p[c] * 255 + a / 2) / a, 255));
    }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The renderer says whether it can blend that way when asked to draw with it.
    SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    // Both the texture and the draw blend mode must accept it, since textured items use the first
    // and plain ones the second. A probe that cannot be created also means straight blending.
    premultiplied_ = probe && SDL_SetTextureBlendMode(probe, premultiplied) == 0 &&
                     SDL_SetRenderDrawBlendMode(renderer_, premultiplied) == 0;
    if (probe) SDL_DestroyTexture(probe);
    blendMode_ = premultiplied_ ? premultiplied : SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(blendMode_));
}

SdlRenderer::~SdlRenderer() { ForgetTextures(); }

// Has to run while the SDL_Renderer still exists, because SDL frees a renderer's textures along
// with it. Afterwards ScreenTexture gives null and ReadScreen false until a screen picture is
// drawn again.
void SdlRenderer::ForgetTextures() {
    for (auto& [id, upload] : cache_) SDL_DestroyTexture(upload.texture);
    cache_.clear();
    if (screen_) SDL_DestroyTexture(screen_);
    if (offscreen_) SDL_DestroyTexture(offscreen_);
    screen_ = offscreen_ = nullptr;
    screenW_ = screenH_ = offscreenW_ = offscreenH_ = 0;
    hasScreen_ = false;
}

SDL_Texture* SdlRenderer::TextureFor(const Texture2D& texture) {
    const int w = texture.width(), h = texture.height();
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    // Checked before the cache is touched, so a texture without enough pixels leaves no entry
    // behind. Null makes DrawInto skip the item.
    if (texture.Empty() || texture.Pixels().size() < bytes) return nullptr;
    Upload& u = cache_[texture.id()];
    u.lastUse = frame_;
    if (u.texture && u.version == texture.version() && u.width == w && u.height == h) return u.texture;
    // An SDL texture cannot change size, so a new size means a new texture and a full upload.
    if (u.texture && (u.width != w || u.height != h)) {
        SDL_DestroyTexture(u.texture);
        u.texture = nullptr;
    }
    if (!u.texture) {
        u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!u.texture) {
            Log::Error("SDL renderer: cannot create texture '" + texture.name + "' " + std::to_string(w) +
                       "x" + std::to_string(h) + ": " + SDL_GetError());
            // Drops the entry made above, so the next use tries again; `u` dangles from here on.
            cache_.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(u.texture, static_cast<SDL_BlendMode>(blendMode_));
        SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
        u.width = w;
        u.height = h;
        u.version = 0;
    }
    // A texture already up here and edited in one place sends only that place.
    RectInt part{0, 0, w, h};
    // Version 0 marks a fresh SDL texture with nothing in it yet, which needs the whole picture.
    // Otherwise, if ChangedSince reports an 8x8 edit in a 512x512 texture, 64 texels are sent
    // instead of 262144; with no answer from it the whole texture goes.
    if (u.version != 0)
        if (const std::optional<RectInt> changed = texture.ChangedSince(u.version)) part = *changed;
    uploadedTexels_ += static_cast<uint64_t>(part.w > 0 && part.h > 0 ? part.w * part.h : 0);
    if (!part.Empty() && !Send(u.texture, texture, part))
        Log::Error("SDL renderer: cannot upload texture '" + texture.name + "': " + SDL_GetError());
    u.version = texture.version();
    return u.texture;
}

// `part` must lie inside the texture. The source is const and stays straight, so premultiplying
// happens in staging_, which is reused between uploads. Rows are packed there, so the pitch
// changes too: an 8 pixel wide part of a 512 wide texture goes from 2048 bytes a row to 32.
bool SdlRenderer::Send(SDL_Texture* target, const Texture2D& texture, RectInt part) {
    const size_t pitch = static_cast<size_t>(texture.width()) * 4;
    const uint8_t* pixels = texture.Pixels().data() + static_cast<size_t>(part.y) * pitch +
                            static_cast<size_t>(part.x) * 4;
    size_t sentPitch = pitch;
    if (premultiplied_) {
        const size_t rowBytes = static_cast<size_t>(part.w) * 4;
        staging_.resize(rowBytes * static_cast<size_t>(part.h));
        for (int row = 0; row < part.h; ++row) {
            uint8_t* out = staging_.data() + static_cast<size_t>(row) * rowBytes;
            std::copy_n(pixels + static_cast<size_t>(row) * pitch, rowBytes, out);
            Premultiply(out, static_cast<size_t>(part.w));
        }
        pixels = staging_.data();
        sentPitch = rowBytes;
    }
    const SDL_Rect rect{part.x, part.y, part.w, part.h};
    return SDL_UpdateTexture(target, &rect, pixels, static_cast<int>(sentPitch)) == 0;
}

bool EnsureSdlTexture(SDL_Renderer* renderer, SDL_Texture*& slot, int& slotW, int& slotH, int width, int height,
                      uint32_t format, int access, const char* who, const char* kind) {
    // Only the size is compared, so a slot has to be used with one format and access throughout. A
    // replaced texture loses its picture. On failure the slot is null with size 0, and the next
    // call tries again.
    if (slot && slotW == width && slotH == height) return true;
    if (slot) SDL_DestroyTexture(slot);
    slot = SDL_CreateTexture(renderer, format, access, width, height);
    if (!slot) {
        Log::Error(std::string(who) + ": cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " " +
                   kind + ": " + SDL_GetError());
        slotW = slotH = 0;
        return false;
    }
    SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
    slotW = width;
    slotH = height;
    return true;
}

bool SdlRenderer::EnsureTarget(SDL_Texture*& slot, int& slotW, int& slotH, int width, int height) {
    return EnsureSdlTexture(renderer_, slot, slotW, slotH, width, height, SDL_PIXELFORMAT_RGBA32,
                            SDL_TEXTUREACCESS_TARGET, "SDL renderer", "render target");
}

// Leaves `target` bound, so the caller must set the render target back. True means the target
// could be bound and cleared; items that cannot be drawn are skipped without failing the picture.
bool SdlRenderer::DrawInto(SDL_Texture* target, Color clear, std::span<const DrawItem> items) {
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        Log::Error(std::string("SDL renderer: cannot draw into a texture: ") + SDL_GetError());
        return false;
    }
    float ca = std::clamp(std::isfinite(clear.a) ? clear.a : 0.0f, 0.0f, 1.0f);
    const float k = premultiplied_ ? ca : 1.0f;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r * k), Byte(clear.g * k), Byte(clear.b * k), Byte(ca));
    SDL_RenderClear(renderer_);
    // Items without a texture blend by this draw mode, while textured ones use the mode set on
    // their texture.
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(blendMode_));

    for (const DrawItem& item : items) {
        SDL_Texture* texture = nullptr;
        // Size 1 keeps the divisions below valid for items without a texture.
        float tw = 1, th = 1;
        if (item.texture) {
            texture = TextureFor(*item.texture);
            if (!texture) continue;
            tw = static_cast<float>(item.texture->width());
            th = static_cast<float>(item.texture->height());
        }
        if (item.src.Empty()) continue;
        const float a = std::clamp(std::isfinite(item.tint.a) ? item.tint.a : 0.0f, 0.0f, 1.0f);
        if (a <= 0) continue;
        const float k2 = premultiplied_ ? a : 1.0f;
        // SDL multiplies this with the texel, so with premultiplied texels the tint must be
        // premultiplied as well: red 1 at alpha 0.5 becomes (0.5, 0, 0, 0.5).
        const SDL_Color color{Byte(item.tint.r * k2), Byte(item.tint.g * k2), Byte(item.tint.b * k2), Byte(a)};
        const float w = static_cast<float>(item.src.w), h = static_cast<float>(item.src.h);
        // Corners are in source pixels from the item's own origin, and toTarget places them.
        // Texture coordinates are fractions of the whole texture: src.x 32 and width 16 in a 64
        // wide texture run from 0.5 to 0.75.
        const Vector2 quad[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = item.toTarget.Apply(quad[i]);
            vertices[i].position = {p.x, p.y};
            vertices[i].color = color;
            vertices[i].tex_coord = {(static_cast<float>(item.src.x) + quad[i].x) / tw,
                                     (static_cast<float>(item.src.y) + quad[i].y) / th};
        }
        if (item.clip) {
            const SDL_Rect rect{item.clip->x, item.clip->y, item.clip->w, item.clip->h};
            if (rect.w <= 0 || rect.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &rect);
        }
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        // Logged once per renderer, as a failure here would likely repeat for each item of each
        // frame.
        if (SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6) != 0 && !warnedGeometry_) {
            warnedGeometry_ = true;
            Log::Error(std::string("SDL renderer: cannot draw triangles: ") + SDL_GetError());
        }
        // Without this the clip would also cut later items that have none.
        if (item.clip) SDL_RenderSetClipRect(renderer_, nullptr);
    }
    return true;
}

// SDL reads from whichever target is bound, so the pixels are taken before the window is bound
// again. Texture2D holds straight colour, hence the division by alpha afterwards.
bool SdlRenderer::ReadTarget(SDL_Texture* target, int width, int height, Texture2D& out) {
    if (SDL_SetRenderTarget(renderer_, target) != 0) return false;
    if (out.width() != width || out.height() != height) out.Resize(width, height);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Pixels().data(),
                                         width * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!ok) {
        Log::Error(std::string("SDL renderer: cannot read the picture back: ") + SDL_GetError());
        return false;
    }
    if (premultiplied_) Unpremultiply(out.Pixels().data(), out.Pixels().size() / 4);
    out.Apply();
    return true;
}

void SdlRenderer::Render(int width, int height, Color clear, std::span<const DrawItem> items,
                         Texture2D* offscreen) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Offscreen renders count too, so cached uploads age by renders and not by displayed frames.
    ++frame_;
    if (offscreen) {
        // Straight blending would darken what is drawn over transparency: such photos go to the CPU.
        const bool translucent = !(clear.a >= 1.0f);
        bool done = false;
        // Each step runs only if the one before worked, and a failure anywhere leaves `done`
        // false, so the CPU renderer makes the picture instead. A NaN clear alpha counts as
        // translucent.
        if (width > 0 && height > 0 && (premultiplied_ || !translucent) &&
            EnsureTarget(offscreen_, offscreenW_, offscreenH_, width, height) &&
            DrawInto(offscreen_, clear, items))
            done = ReadTarget(offscreen_, width, height, *offscreen);
        SDL_SetRenderTarget(renderer_, nullptr);
        if (!done) cpu_.Render(width, height, clear, items, offscreen);
    } else if (width > 0 && height > 0 && EnsureTarget(screen_, screenW_, screenH_, width, height)) {
        // DrawInto stands first so that it runs each time; the other way round, `||` would skip
        // drawing once a picture exists.
        hasScreen_ = DrawInto(screen_, clear, items) || hasScreen_;
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    EvictUnused();
}

bool SdlRenderer::ReadScreen(Texture2D& out) {
    if (!hasScreen_) return false;
    return ReadTarget(screen_, screenW_, screenH_, out);
}

void SdlRenderer::EvictUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An upload last used at render 10 stays through render 310 and goes at 311. This runs
        // after drawing, so textures of the current render are never released.
        if (it->second.lastUse + kEvictAfterRenders < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
