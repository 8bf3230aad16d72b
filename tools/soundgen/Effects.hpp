#pragma once
#include "tools/soundgen/Dsp.hpp"

namespace soundgen {

// Touch and tools.
Signal Click();
Signal Comb();
Signal Snip();
Signal Shutter();
// The grown-up check's wrong answer.
Signal GateWrong();
// Water, foam and air. The loops come out already seamless.
Signal Shower();
Signal Dryer();
Signal Spray();
Signal Pour();
Signal Drop();
Signal Foam();
Signal Rinse();
// The customer.
Signal VoiceOoh();
Signal VoiceGiggle();
Signal VoiceYay();
Signal VoiceWow();
Signal VoiceHehe();  // two quick breathy laughs, falling
Signal VoiceHee();   // one bright rising "hee!"
Signal Eat();
Signal Drink();

}  // namespace soundgen
