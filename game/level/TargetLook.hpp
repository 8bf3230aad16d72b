#pragma once

namespace salon {

// The look a level asks for, as its level file gives it: per hair piece (L1, L2, L3, R1, R2, R3)
// the style folder, the length 1..4 and the colour index, and the crown worn, if any.
struct TargetLook {
    static constexpr int kNoCrown = 0;
    int style[6] = {2, 2, 2, 2, 2, 2};
    int length[6] = {4, 4, 4, 4, 4, 4};
    int colour[6] = {12, 12, 12, 12, 12, 12};
    int crown = kNoCrown;
};

}  // namespace salon
