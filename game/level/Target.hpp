#pragma once

namespace salon {

// The target card. Its static flag tells the rest of the game that the target look is open;
// the tray's icons refuse to bring out tools meanwhile. It lives for the whole process.
class Target {
public:
    static inline bool IsShow = false;
};

}  // namespace salon
