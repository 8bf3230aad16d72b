// Compares two pictures of a frame. By default they are the same frame from two builds (the
// desktop's and the browser's): it passes when at most MAX_SHARE of the pixels differ by more than
// TOLERANCE in some channel. With --changed they are two moments of one run: it passes when more
// than MAX_SHARE differ. --area X,Y,W,H (top-left origin) looks only there. The figures are printed
// either way, with where the differing pixels lie; DIFF.png, when named, shows them in red over a
// faded copy of the first picture.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Png.hpp"

namespace {

constexpr const char* kUsage =
    "usage: shotcompare [--changed] [--area X,Y,W,H] FIRST.png SECOND.png TOLERANCE MAX_SHARE [DIFF.png]\n";

// Accepts the text only when from_chars uses all of it, so "0.5" passes and "0.5%" fails; the last
// test refuses negatives and also NaN, which compares false.
bool Number(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && out >= 0;
}

bool Area(std::string_view text, engine::RectInt& out) {
    int v[4];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        auto [next, ec] = std::from_chars(at, end, v[i]);
        // A comma must follow each of the first three numbers and the text must end right after
        // the fourth; next == end is tested before *next, so "1,2" is refused without reading past
        // the text.
        if (ec != std::errc{} || v[i] < 0 || (i < 3 ? next == end || *next != ',' : next != end)) return false;
        at = next + 1;
    }
    out = {v[0], v[1], v[2], v[3]};
    return out.w > 0 && out.h > 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool changed = false;
    std::optional<engine::RectInt> area;
    std::vector<std::string_view> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        engine::RectInt r;
        // An --area whose value Area refuses falls through to rest, where the two extra entries
        // push an otherwise complete command past the accepted count and bring up the usage text.
        if (arg == "--changed") changed = true;
        else if (arg == "--area" && i + 1 < argc && Area(argv[i + 1], r)) area = r, ++i;
        else rest.push_back(arg);
    }
    double tolerance = 0, maxShare = 0;
    if ((rest.size() != 4 && rest.size() != 5) || !Number(rest[2], tolerance) || !Number(rest[3], maxShare)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string first(rest[0]), second(rest[1]);
    auto a = engine::LoadPngFile(first);
    auto b = engine::LoadPngFile(second);
    for (auto [shot, file] : {std::pair{&a, &first}, std::pair{&b, &second}})
        if (!*shot) {
            std::fprintf(stderr, "shotcompare: '%s' could not be read\n", file->c_str());
            return 1;
        }
    // The loop below walks both pictures with one x and y, so their sizes have to match.
    if (a->width() != b->width() || a->height() != b->height()) {
        std::fprintf(stderr, "shotcompare: '%s' is %dx%d, '%s' is %dx%d\n", first.c_str(), a->width(), a->height(),
                     second.c_str(), b->width(), b->height());
        return 1;
    }
    const engine::RectInt r = area.value_or(engine::RectInt{0, 0, a->width(), a->height()});
    if (r.x + r.w > a->width() || r.y + r.h > a->height()) {
        std::fprintf(stderr, "shotcompare: the area %d,%d,%d,%d does not fit the %dx%d pictures\n", r.x, r.y, r.w, r.h,
                     a->width(), a->height());
        return 1;
    }
    engine::Texture2D diff(a->width(), a->height());
    long differing = 0, over = 0;
    // The bounds start inside out, so the first bad pixel sets all four; they mean nothing while
    // over is zero, which is why it is tested before they are printed.
    int largest = 0, left = r.x + r.w, top = r.y + r.h, right = -1, bottom = -1;
    for (int y = 0; y < a->height(); ++y) {
        const uint8_t* p = a->RowFromTop(y);
        const uint8_t* q = b->RowFromTop(y);
        uint8_t* d = diff.RowFromTop(y);
        for (int x = 0; x < a->width(); ++x, p += 4, q += 4, d += 4) {
            const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            int most = 0;
            // Bytes are promoted to int before subtracting, so 10 against 250 gives 240 rather
            // than wrapping; alpha counts as a channel too.
            for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(p[c] - q[c]));
            // Strictly greater: with a tolerance of 8, a difference of 8 is let through and 9
            // counts.
            const bool bad = inside && most > tolerance;
            if (inside) {
                largest = std::max(largest, most);
                differing += most > 0;
            }
            if (bad) {
                ++over;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
            // Halving and adding 128 maps 0..255 to 128..255, which still fits a byte; pixels
            // outside the area are faded too but never red.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(bad ? (c == 0 ? 255 : 0) : 128 + p[c] / 2);
            d[3] = 255;
        }
    }
    const double pixels = static_cast<double>(r.w) * r.h;
    // A fraction, not a percentage, as MAX_SHARE is: 50 of 20000 pixels give 0.0025, printed as
    // 0.2500%.
    const double share = over / pixels;
    std::printf("shotcompare: %s and %s, %dx%d at %d,%d: %ld pixels (%.4f%%) differ at all, largest channel "
                "difference %d; %ld (%.4f%%) by more than %g",
                first.c_str(), second.c_str(), r.w, r.h, r.x, r.y, differing, 100.0 * differing / pixels, largest, over,
                100.0 * share, tolerance);
    if (over > 0) std::printf(", within x %d..%d, y %d..%d", left, right, top, bottom);
    std::printf("; %s %.4f%% wanted\n", changed ? "more than" : "at most", 100.0 * maxShare);
    // A failed write is only reported; the exit code still follows the comparison.
    if (rest.size() == 5 && !engine::SavePngFile(diff, std::string(rest[4])))
        std::fprintf(stderr, "shotcompare: '%s' not written\n", std::string(rest[4]).c_str());
    // A share equal to MAX_SHARE passes by default and fails with --changed, so with 0 the default
    // allows no pixel over the tolerance and --changed needs at least one. Exit code 1 also covers
    // unreadable or mismatched pictures.
    return (changed ? share > maxShare : share <= maxShare) ? 0 : 1;
}
