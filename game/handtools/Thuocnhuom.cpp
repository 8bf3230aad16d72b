/*
 * Holds the picked colour until the sweep ends, when Apply gives it to the piece. The base class
 * sets the timing, and this code adds only the motion and the dye.
 */
#include "game/handtools/Thuocnhuom.hpp"

#include "game/hair/HairComponent.hpp"
#include "platform/core/Log.hpp"

namespace salon {

void Thuocnhuom::SetColor(int indexcolor) {
    // With four pictures 0 to 3 pass; -1 and 4 change neither the value nor the picture.
    if (indexcolor < 0 || static_cast<size_t>(indexcolor) >= spriteMaunhuom.size()) {
        engine::Log::Warning("dye bottle '" + gameObject()->name + "': colour " + std::to_string(indexcolor) +
                             " has no picture; colour " + std::to_string(ColorValue) + " kept");
        return;
    }
    ColorValue = indexcolor;
    if (auto* r = renderMaunhuom.Get()) r->sprite = spriteMaunhuom[static_cast<size_t>(indexcolor)];
    else engine::Log::Warning("dye bottle '" + gameObject()->name + "' has no renderer for its colour");
}

void Thuocnhuom::MoveEff(int indexPos) {
    // The slide takes kSweepSeconds, the same time the base class waits before dyeing.
    MoveAlong(transform(), PosRunEffBegin, PosRunEffEnd, indexPos, static_cast<float>(kSweepSeconds));
}

void Thuocnhuom::Apply(HairComponent& piece) { piece.SetColor(ColorValue); }

}  // namespace salon
