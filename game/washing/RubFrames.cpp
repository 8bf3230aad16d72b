#include "game/washing/RubFrames.hpp"

#include <algorithm>
#include <cmath>

namespace salon {

int RubFrames::Take(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return 0;
    held_ += seconds;
    // Frame times summed in floating point fall a hair short of whole sixtieths: still whole frames.
    constexpr double kSlack = 1e-6;
    const double whole = std::floor((held_ + kSlack) / kFrameSeconds);
    held_ = std::max(0.0, held_ - whole * kFrameSeconds);
    return static_cast<int>(whole);
}

}  // namespace salon
