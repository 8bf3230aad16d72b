// artgen: draws the game's pictures into an asset folder at build time.
//   artgen <out-dir> [--art <content/art>] [--threads N]
//   artgen --contact-sheet <out.png> [--assets <dir>] [--tone T] [--scale S] [--boxes] [--tint #rrggbb]
//   artgen --preview <out.png> --style N --length L [--assets <dir>] [--tone T] [--boxes]
//   artgen --measure <assets-dir>   (prints the selection boxes the drawn hair covers)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "tools/artgen/Catalog.hpp"
#include "tools/artgen/ContactSheet.hpp"
#include "tools/artgen/Measure.hpp"

namespace {
int Usage() {
    engine::Log::Error(
        "usage: artgen <out-dir> [--art <dir>] [--threads N] | --contact-sheet <png> [--assets <dir>] [--tone T] "
        "[--scale S] [--boxes] [--tint #rrggbb] | --preview <png> --style N --length L [--assets <dir>] [--tone T] [--boxes]");
    return 2;
}

// atoi and atof would overflow or read "nan"; anything but a plain number in range is a usage error.
bool NumberArg(const std::string& s, double lo, double hi, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out >= lo && out <= hi;
}

int Report(const std::vector<std::string>& errors) {
    for (const auto& e : errors) engine::Log::Error(e);
    return errors.empty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out, art = ARTGEN_ART_DIR, assets, tone = "light", tint, mode = "generate";
    double scale = 0.5;
    int style = 1, length = 1;
    unsigned threads = 0;
    bool boxes = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        auto value = [&]() -> std::string { return args[++i]; };
        if (a == "--measure" && hasValue) {
            mode = "measure";
            assets = value();
            out = std::string("-");  // assigning the literal trips GCC 12's -Wrestrict at -O3
        } else if ((a == "--contact-sheet" || a == "--preview") && hasValue) {
            mode = a.substr(2);
            out = value();
        } else if (a == "--art" && hasValue) art = value();
        else if (a == "--assets" && hasValue) assets = value();
        else if (a == "--tone" && hasValue) tone = value();
        else if (a == "--tint" && hasValue) tint = value();
        else if ((a == "--scale" || a == "--style" || a == "--length" || a == "--threads") && hasValue) {
            double v = 0;
            if (!NumberArg(value(), 0, 1000, v)) return Usage();
            if (a == "--scale") scale = v;
            else if (a == "--style") style = static_cast<int>(v);
            else if (a == "--length") length = static_cast<int>(v);
            else threads = static_cast<unsigned>(v);
        }
        else if (a == "--boxes") boxes = true;
        else if (!a.empty() && a[0] != '-' && out.empty()) out = a;
        else return Usage();
    }
    if (out.empty()) return Usage();

    if (mode == "generate") {
        const artgen::GenerateResult r = artgen::Generate(art, out, threads);
        char line[256];
        std::snprintf(line, sizeof line, "artgen: %zu images in %.2f s on %u threads -> %s", r.images, r.seconds, r.threads,
                      out.c_str());
        engine::Log::Info(line);
        return Report(r.errors);
    }
    std::vector<std::string> errors;
    if (mode == "measure") {
        artgen::PrintHairBounds(assets, errors);
        return Report(errors);
    }
    artgen::SheetOptions o;
    o.assets = assets.empty() ? std::string(ARTGEN_DEFAULT_ASSETS) : assets;
    o.out = out;
    o.tone = tone;
    o.scale = scale > 0.05 && scale <= 2 ? scale : 0.5;
    o.boxes = boxes;
    if (!tint.empty()) {
        o.tint = artgen::Color::FromHex(tint);
        if (!o.tint) return Usage();
    }
    if (mode == "contact-sheet") artgen::WriteContactSheet(o, errors);
    else if (style < 1 || length < 1 || length > 4) return Usage();
    else artgen::WritePreview(o, style, length, errors);
    return Report(errors);
}
