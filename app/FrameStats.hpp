#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace salon {

// The CPU time of the program's frames (--frame-stats), summed up in one log line at the end of a
// run, so a benchmark can read it from the log (the browser's page shows nothing else).
// The frames up to the first one that ends in a level build it and are left out of the figures;
// with no level at all, every frame counts.
class FrameStats {
public:
    // One frame's work in ms; `inLevel`: it began and ended in the same level scene, `levelAfter`:
    // a level is up at its end.
    void Add(double ms, bool inLevel, bool levelAfter);
    // "frame stats: ..." with the count, median, 99th percentile, the busiest level frame and the
    // longest frame, each with its frame number, and the three slowest frames.
    std::string Summary() const;

private:
    struct Longest {
        double ms = 0;
        long long frame = -1;
    };
    std::vector<double> counted_;
    long long frames_ = 0;
    long long levelBuiltAt_ = -1;  // the frame that ended in the first level
    Longest busiestLevel_, longest_;
    std::vector<Longest> slowest_;  // the slowest counted frames, slowest first
};

}  // namespace salon
