#pragma once
#include <memory>
#include <string>

#include "platform/render/Renderer.hpp"
#include "platform/render/Texture2D.hpp"

namespace engine {

// A line of text drawn at the object: aligned inside its UIRect when it has one, else on its origin,
// and centred vertically. The picture is made once and kept until the string, font or size changes;
// colour changes cost nothing (the glyphs are white and tinted when drawn).
class Text final : public Cloneable<Text, Renderer> {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    std::string font = "fonts/DejaVuSans";  // resource path, loaded as a Font
    int fontSize = 32;                      // glyph height in texture pixels
    float pixelsPerUnit = 100;              // as sprites: 100 texture pixels to a world unit
    Color color = Color::White();
    Alignment alignment = Alignment::Center;

    Text() = default;
    Text(const Text& other);
    Text& operator=(const Text&) = delete;

    void CollectDraws(const DrawContext& context) const override;

    // The picture for the current string and style; null when there is nothing to draw.
    const Texture2D* Picture() const;
    // How many times the text was rasterised, so callers can see the cache at work.
    int rasterizations() const { return rasterizations_; }

private:
    struct Key {
        std::string text, font;
        int size = 0;
        bool operator==(const Key&) const = default;
    };
    // Cached picture and what it was made from; mutable because drawing is const.
    mutable Texture2D picture_;
    mutable Key made_;
    mutable bool have_ = false;
    mutable bool warnedNoRasterizer_ = false;
    mutable int rasterizations_ = 0;
};

}  // namespace engine
