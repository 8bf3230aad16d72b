#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Texture2D.hpp"

namespace salon {

// A sprite that can be painted on or rubbed away pixel by pixel, centred on a tool or on the
// finger, and that tells how much of its coloured area is left. It paints a copy of its picture
// made when it is created, so two surfaces cut from one picture never paint each other.
class Paint final : public engine::Cloneable<Paint> {
public:
    enum class PaintType : std::int32_t { Draw = 0, Clear = 1, Default = 2 };

    bool ClearAwake = false;
    std::shared_ptr<engine::Texture2D> TargetTexture;
    PaintType myType = PaintType::Default;
    std::int32_t RectPaint = 0;
    float R = 0;
    std::int32_t CountPixels = 0;
    engine::Ref<engine::Transform> TargetBegin;
    engine::Color cPaint = engine::Color::White();

    void Awake() override;
    void Start() override;
    void Update() override;
    const engine::MethodTable& Methods() const override;

    void SetTargetBegin(engine::Transform* T) { TargetBegin = T; }
    void SetTargetTexture(std::shared_ptr<engine::Texture2D> T) { TargetTexture = std::move(T); }
    void ClearAll();
    // Coloured pixels now, in percent of those at creation; 0 when there were none then.
    float CheckPixel() const;
    void PaintTexture(engine::Transform* Target);
    void ClearTexure(engine::Transform* Target);

    // The picture being painted; null when the object had no sprite to copy.
    const std::shared_ptr<engine::Texture2D>& Texture() const { return texture; }
private:
    // The texture pixel (x right, y up from the bottom row) a disc is centred on now.
    bool CentrePixel_(engine::Transform* Target, long long& cx, long long& cy) const;
    enum class Op { Paint, Clear };
    void Scan(engine::Transform* Target, Op op);
    void GiveToRenderer();
    bool CheckSettings();

    std::shared_ptr<engine::Texture2D> texture;
    bool warnedSettings_ = false;
    mutable bool warnedNoCount_ = false;
};

// Pixels whose four channels are all above zero.
std::int64_t CountColouredPixels(const engine::Texture2D& texture);

}  // namespace salon
