#pragma once
#include <array>

#include "game/gate/GrownUpCheck.hpp"

namespace salon::testing {

// The two digits a grown-up types on the check: its answer, or the number after it (still two
// digits, since no product asked passes 81).
inline std::array<int, GrownUpCheck::kDigits> GrownUpDigits(const GrownUpCheck& check, bool right = true) {
    const int n = check.Answer_() + (right ? 0 : 1);
    return {n / 10, n % 10};
}

// Types them straight into the check, the way its keys report them.
inline void TypeGrownUpAnswer(GrownUpCheck& check, bool right = true) {
    for (int d : GrownUpDigits(check, right)) check.Choose(d);
}

}  // namespace salon::testing
