#pragma once

namespace salon {

// The lather and the conditioner move a fixed amount per rubbing frame, amounts set for frames of
// 1/60 s. Counting the frames as they come made a slow machine (or a fast screen) rub at another
// pace; this turns the time the finger rubs into frames of that length instead.
class RubFrames {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // The whole rubbing frames that `seconds` more of rubbing complete; the rest waits for the next
    // call. Nothing for a paused (zero), negative or endless time.
    int Take(double seconds);

private:
    double held_ = 0;
};

}  // namespace salon
