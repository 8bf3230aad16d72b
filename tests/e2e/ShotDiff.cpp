// Compares two screenshots of a scripted run: passes when enough of a screen rectangle changed
// between them. Either file missing or unreadable fails, naming it.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/render/Png.hpp"
#include "tests/e2e/ScreenDiff.hpp"

namespace {

// Succeeds only when from_chars consumes the whole argument: "12px" stops at the p and fails,
// though out may already hold 12 by then. An empty argument fails as well.
bool Number(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    double v[5];
    bool ok = argc == 8;
    // The argc test comes first, so argv[3] to argv[7] are read only when they exist, and the loop
    // stops at the first bad number.
    for (int i = 0; ok && i < 5; ++i) ok = Number(argv[3 + i], v[i]);
    if (!ok) {
        std::fputs("usage: shot_diff BEFORE.png AFTER.png X Y W H MIN_SHARE\n", stderr);
        return 2;
    }
    auto before = engine::LoadPngFile(argv[1]);
    auto after = engine::LoadPngFile(argv[2]);
    for (auto [shot, file] : {std::pair{&before, argv[1]}, std::pair{&after, argv[2]}})
        if (!*shot) {
            std::fprintf(stderr, "shot_diff: '%s' could not be read\n", file);
            return 1;
        }
    // The casts drop fractions, so 10.9 becomes 10.
    const engine::RectInt r{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                            static_cast<int>(v[3])};
    const double share = salon::testing::e2e::ChangedShare(*before, *after, r);
    std::printf("shot_diff: %.4f of the rectangle changed (%s -> %s), at least %.4f wanted\n", share, argv[1],
                argv[2], v[4]);
    // Reaching the wanted share exactly passes; bad usage returns 2, apart from this 1.
    return share >= v[4] ? 0 : 1;
}
