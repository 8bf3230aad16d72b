#pragma once

namespace salon {

// What the dye bottle offers the colour icon: the colour index chosen before it comes out.
// The icon finds it among the bottle's behaviours, so the two need not know each other's class.
class DyeColourTaker {
public:
    virtual void SetColor(int indexcolor) = 0;

protected:
    ~DyeColourTaker() = default;
};

}  // namespace salon
