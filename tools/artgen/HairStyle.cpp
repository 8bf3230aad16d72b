/*
 * Turns the text of the style table into a HairStyleSet, one line at a time. A line is stripped of
 * its comment, split into words and read as either an ink entry or a style entry. Numbers pass
 * through one strict reader, and style keys are then held against a table of ranges. A line that
 * fails adds a message with its file and line number and changes nothing in the set.
 */
#include "tools/artgen/HairStyle.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace artgen {
namespace {
// NaN would pass every range test below and then be converted to an integer.
bool Number(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be consumed, so "0.5x" fails. The empty test is needed because strtod
    // leaves end at the start of an empty string, which would look like a full match. An
    // overflowing value comes back as infinity and is refused here.
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && std::fabs(out) <= 1e6;
}

// What each key may hold. The painter's mark and step counts grow with width over radius or
// period, so these bounds also bound its work and memory (a fuzzer found 2 GB at width 9).
struct KeyRange {
    // Both ends are allowed values.
    double lo, hi;
};
const std::map<std::string, KeyRange>& Ranges() {
    static const std::map<std::string, KeyRange> r = {
        {"width", {0.2, 3}},     {"volume", {0, 1}}, {"amp", {0, 1}},   {"period", {0.1, 3}},
        {"radius", {0.05, 1}},   {"seed", {0, 1e6}}, {"merge", {0, 1}}, {"dull", {0, 0.49}},
    };
    return r;
}

// Default stream formatting gives "0.2" in messages, where std::to_string would give "0.200000".
std::string Trimmed(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

const std::map<std::string, HairFamily>& Families() {
    static const std::map<std::string, HairFamily> f = {
        {"straight", HairFamily::Straight}, {"waves", HairFamily::Waves}, {"ringlets", HairFamily::Ringlets},
        {"coils", HairFamily::Coils},       {"spirals", HairFamily::Spirals}, {"frizz", HairFamily::Frizz},
        {"puffs", HairFamily::Puffs},
    };
    return f;
}
}  // namespace

HairStyleSet ParseHairStyles(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
    HairStyleSet set;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        const auto hash = raw.find("# ");
        // Only a hash followed by a space cuts the line here, so in "ink base #e8e8e8 # soft" the
        // colour survives and the note goes. A hash in the first column is handled by the next
        // test.
        if (hash != std::string::npos) raw.resize(hash);
        if (!raw.empty() && raw[0] == '#') raw.clear();
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        const std::string where = file + ":" + std::to_string(line) + ": ";
        if (w[0] == "ink" && w.size() == 3) {
            const auto c = Color::FromHex(w[2]);
            double width = 0;
            // A width is a number, not a colour, so it has to be tried before the colour check can
            // refuse it.
            if (w[1] == "width" && Number(w[2], width) && width > 0) set.ink.outlineWidth = width;
            else if (!c) errors.push_back(where + "bad ink colour '" + w[2] + "'");
            else if (w[1] == "base") set.ink.base = *c;
            else if (w[1] == "light") set.ink.light = *c;
            else if (w[1] == "shade") set.ink.shade = *c;
            else if (w[1] == "outline") set.ink.outline = *c;
            else if (w[1] == "detail") set.ink.detail = *c;
            else errors.push_back(where + "unknown ink '" + w[1] + "'");
            continue;
        }
        if (w[0] != "style" || w.size() < 3) {
            errors.push_back(where + "expected 'style <id> <family> key=value...' or 'ink <name> <colour>'");
            continue;
        }
        HairStyle st;
        double id = 0;
        // The range is tested on the double, so the conversion to int below cannot overflow.
        if (!Number(w[1], id) || id < 1 || id > 99) {
            errors.push_back(where + "bad style id '" + w[1] + "'");
            continue;
        }
        st.id = static_cast<int>(id);
        const auto fam = Families().find(w[2]);
        if (fam == Families().end()) {
            errors.push_back(where + "unknown family '" + w[2] + "'");
            continue;
        }
        st.family = fam->second;
        bool ok = true;
        // Stops at the first bad pair, which gives one message per line; the half-filled style is
        // then dropped because ok is false.
        for (size_t i = 3; i < w.size() && ok; ++i) {
            const auto eq = w[i].find('=');
            double v = 0;
            if (eq == std::string::npos || !Number(w[i].substr(eq + 1), v) || v < 0) {
                errors.push_back(where + "bad value '" + w[i] + "'");
                ok = false;
                break;
            }
            const std::string k = w[i].substr(0, eq);
            const auto range = Ranges().find(k);
            // The end test must come first, since an unknown key has no range to read.
            if (range == Ranges().end() || v < range->second.lo || v > range->second.hi) {
                errors.push_back(where + "unknown or out-of-range key '" + k + "'" +
                                 (range == Ranges().end() ? std::string()
                                                          : " (" + Trimmed(range->second.lo) + " to " + Trimmed(range->second.hi) + ")"));
                ok = false;
                break;
            }
            // Only keys listed in Ranges() get this far, so the final else can only mean dull. A
            // key added to that table needs its own branch here, or its value would land in dull.
            if (k == "width") st.width = v;
            else if (k == "volume") st.volume = v;
            else if (k == "amp") st.amp = v;
            else if (k == "period") st.period = v;
            else if (k == "radius") st.radius = v;
            else if (k == "seed") st.seed = static_cast<unsigned>(v);
            else if (k == "merge") st.merged = v > 0;
            else st.dull = v;
        }
        // A repeated id replaces the earlier style as a whole: keys left out the second time fall
        // back to the defaults.
        if (ok) set.styles[st.id] = st;
    }
    return set;
}

}  // namespace artgen
