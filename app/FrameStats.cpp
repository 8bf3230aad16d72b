/*
 * Collects the milliseconds of each frame and turns them into one line of text. Add starts the
 * figures over on the frame that first ends in a level, so Summary speaks of the frames after it,
 * or of the whole run when none did. The frame counter is not reset with them, so printed frame
 * numbers count from the start of the run, beginning at 0.
 */
#include "app/FrameStats.hpp"

#include <algorithm>
#include <cstdio>

namespace salon {

void FrameStats::Add(double ms, bool inLevel, bool levelAfter) {
    const long long frame = frames_++;
    if (levelBuiltAt_ < 0 && levelAfter) {
        levelBuiltAt_ = frame;
        // What came before was the way in: start-up, the menus, the loading screen.
        counted_.clear();
        slowest_.clear();
        longest_ = busiestLevel_ = {};
        return;
    }
    counted_.push_back(ms);
    constexpr size_t kSlowest = 3;
    slowest_.push_back({ms, frame});
    std::stable_sort(slowest_.begin(), slowest_.end(), [](const Longest& a, const Longest& b) { return a.ms > b.ms; });
    // The sort is stable, so a newcomer that ties with the third entry lands behind it and is the
    // one dropped.
    if (slowest_.size() > kSlowest) slowest_.pop_back();
    // Frame -1 marks "none yet", so even a first frame of 0 ms is recorded.
    if (ms > longest_.ms || longest_.frame < 0) longest_ = {ms, frame};
    if (inLevel && levelBuiltAt_ >= 0 && (ms > busiestLevel_.ms || busiestLevel_.frame < 0)) busiestLevel_ = {ms, frame};
}

std::string FrameStats::Summary() const {
    std::vector<double> sorted = counted_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double share) {
        if (sorted.empty()) return 0.0;
        // Takes a real sample, without interpolating: of 4 frames the median is index 2, the upper
        // middle one; of 50, p99 is index 49, the slowest.
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * static_cast<double>(sorted.size())))];
    };
    char line[400];
    if (levelBuiltAt_ >= 0)
        std::snprintf(line, sizeof line,
                      "frame stats: %zu frames after the first level was built (frame %lld); CPU a frame: median %.2f ms, "
                      "p99 %.2f ms, busiest level frame %.2f ms (frame %lld), longest %.2f ms (frame %lld)",
                      sorted.size(), levelBuiltAt_, at(0.5), at(0.99), busiestLevel_.ms, busiestLevel_.frame,
                      longest_.ms, longest_.frame);
    else
        std::snprintf(line, sizeof line,
                      "frame stats: %zu frames, no level built; CPU a frame: median %.2f ms, p99 %.2f ms, longest %.2f ms "
                      "(frame %lld)",
                      sorted.size(), at(0.5), at(0.99), longest_.ms, longest_.frame);
    std::string out = line;
    for (size_t i = 0; i < slowest_.size(); ++i) {
        char one[64];
        std::snprintf(one, sizeof one, "%s frame %lld %.2f ms", i ? "," : "; slowest:", slowest_[i].frame, slowest_[i].ms);
        out += one;
    }
    return out;
}

}  // namespace salon
