#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/IRenderer.hpp"
#include "platform/render/SoftwareRenderer.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Makes `slot` a texture of the asked size, format and access (SDL's values), replacing one of
// another size; drawn without blending and scaled smoothly. False, with one line naming `who` and
// `kind`, when SDL cannot.
bool EnsureSdlTexture(SDL_Renderer* renderer, SDL_Texture*& slot, int& slotW, int& slotH, int width, int height,
                      uint32_t format, int access, const char* who, const char* kind);

// IRenderer on an SDL_Renderer: textured triangles with a colour per item, texture uploads
// cached by texture id + version. Every picture is drawn into a target texture; the screen one
// stays for Present and ReadScreen.
//
// Where the renderer can blend premultiplied colour (GPU renderers), textures are uploaded
// premultiplied so translucent targets come out right. SDL's software renderer cannot, so there
// a translucent offscreen picture is drawn by the CPU renderer instead.
class SdlRenderer final : public IRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(int width, int height, Color clear, std::span<const DrawItem> items,
                Texture2D* offscreen) override;
    bool ReadScreen(Texture2D& out) override;

    // The last screen picture, or null before the first.
    SDL_Texture* ScreenTexture() const { return hasScreen_ ? screen_ : nullptr; }
    bool Premultiplied() const { return premultiplied_; }
    size_t CachedTextureCount() const { return cache_.size(); }
    // Texels sent to SDL so far: shows that an edit of a small part sends that part alone.
    uint64_t UploadedTexels() const { return uploadedTexels_; }
    // After the GPU device was lost (Android, Direct3D) every SDL texture is gone: upload again.
    void ForgetTextures();

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastUse = 0;
    };
    SDL_Texture* TextureFor(const Texture2D& texture);
    // Uploads `part` (rows from the top) of `texture`, premultiplied when blending wants it.
    bool Send(SDL_Texture* target, const Texture2D& texture, RectInt part);
    bool EnsureTarget(SDL_Texture*& slot, int& slotW, int& slotH, int width, int height);
    bool DrawInto(SDL_Texture* target, Color clear, std::span<const DrawItem> items);
    bool ReadTarget(SDL_Texture* target, int width, int height, Texture2D& out);
    void EvictUnused();

    SDL_Renderer* renderer_;
    bool premultiplied_ = false;
    int blendMode_ = 0;  // SDL_BlendMode
    std::unordered_map<uint64_t, Upload> cache_;
    std::vector<uint8_t> staging_;
    uint64_t uploadedTexels_ = 0;
    SDL_Texture* screen_ = nullptr;
    int screenW_ = 0, screenH_ = 0;
    bool hasScreen_ = false;
    SDL_Texture* offscreen_ = nullptr;
    int offscreenW_ = 0, offscreenH_ = 0;
    SoftwareRenderer cpu_;
    uint64_t frame_ = 0;
    bool warnedGeometry_ = false;
};

}  // namespace engine
