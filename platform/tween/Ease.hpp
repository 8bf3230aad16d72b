#pragma once

namespace engine {

// The usual easing curves. OutQuad is the default of every tween: quick start, soft landing.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

// The eased progress for t in 0..1 (clamped; NaN reads as 0). Exactly 0 at t = 0 and exactly 1 at
// t = 1 for every curve; Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace engine
