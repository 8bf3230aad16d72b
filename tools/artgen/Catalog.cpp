/*
 * Turns the art sources into PNG sprites and the manifest that lists them. Loading comes first,
 * then the sources become a flat list of jobs, which worker threads run, saving the pictures as
 * they go. The results are merged in job order afterwards. Jobs from shape documents point at the
 * palette inside the loaded sources, so those sources have to outlive the job list. Problems are
 * gathered as text, and one bad source does not stop the others from being drawn.
 */
#include "tools/artgen/Catalog.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/art/HairLayout.hpp"
#include "game/hair/HairPaths.hpp"
#include "tools/artgen/HairPainter.hpp"
#include "tools/artgen/Halo.hpp"
#include "tools/artgen/JobRunner.hpp"
#include "tools/artgen/Manifest.hpp"

namespace artgen {
namespace fs = std::filesystem;
namespace lay = salon::art;

namespace {
bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Hair is drawn over a region big enough for the longest, fullest piece, then trimmed.
Canvas HairCanvas() { return Canvas::ForUnits(-2.6, -4.3, 2.6, 2.3, lay::kPixelsPerUnit); }

// A Picture owns its surface through a unique_ptr and cannot be copied, so the vector is filled by
// moving; a braced initializer list would need a copy.
std::vector<NamedPicture> One(std::string path, Picture p) {
    std::vector<NamedPicture> v;
    v.push_back({std::move(path), std::move(p)});
    return v;
}

// The ring behind a falling lock: light next to it for dark hair, a deep plum outside for fair hair.
constexpr int kRimLightPx = 3, kRimDarkPx = 3;
constexpr Color kRimLight{1, 0.97, 0.92, 0.95};
constexpr Color kRimDark{0.25, 0.1, 0.2, 0.9};

// Falling locks and bits are not tied to a style: a soft wave reads as hair in every look.
HairStyle CutStyle(const HairStyleSet& set) {
    HairStyle s;
    s.family = HairFamily::Waves;
    s.amp = 0.05;
    s.period = 0.7;
    // The width follows style 1; when that style is not in the set, the width HairStyle starts
    // with stays.
    if (const auto it = set.styles.find(1); it != set.styles.end()) s.width = it->second.width;
    return s;
}
}  // namespace

std::string HairPath(int style, int slot, int length) {
    return salon::HairSpritePath(style, slot, length);
}

ArtSources LoadSources(const std::string& artDir, std::vector<std::string>& errors) {
    ArtSources src;
    const fs::path dir(artDir);
    std::string text;
    if (ReadFile(dir / "palette.txt", text)) {
        const ParseResult r = ParseShapes(text, (dir / "palette.txt").string());
        errors.insert(errors.end(), r.errors.begin(), r.errors.end());
        src.palette = BuildPalette(r.doc, errors);
    } else {
        errors.push_back("cannot read " + (dir / "palette.txt").string() + "; skin tones and named colours missing");
    }
    if (ReadFile(dir / "HairStyles.txt", text)) {
        src.hair = ParseHairStyles(text, (dir / "HairStyles.txt").string(), errors);
    } else {
        errors.push_back("cannot read " + (dir / "HairStyles.txt").string() + "; no hair drawn");
    }
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code forms of opening and stepping report a failure through `ec` instead of
    // throwing. The loop then stops, but the files found up to that point are still used.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".shapes") files.push_back(it->path());
    if (ec) errors.push_back("cannot list " + dir.string() + ": " + ec.message());
    // Directory listing order is unspecified. Sorting fixes the job order, and with it the order
    // of messages and of the duplicate check in Generate.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        if (!ReadFile(f, text)) {
            errors.push_back("cannot read " + f.string());
            continue;
        }
        ParseResult r = ParseShapes(text, f.string());
        if (!r.errors.empty()) {
            errors.insert(errors.end(), r.errors.begin(), r.errors.end());
            errors.push_back(f.string() + ": has errors, nothing drawn");
            continue;
        }
        src.shapes.push_back(std::move(r.doc));
    }
    return src;
}

std::vector<SpriteJob> BuildCatalog(const ArtSources& src) {
    std::vector<SpriteJob> jobs;
    const HairInk ink = src.hair.ink;
    for (const int style : lay::kStyles) {
        const auto it = src.hair.styles.find(style);
        if (it == src.hair.styles.end()) {
            // A missing style becomes a job that only reports it, so the message comes out with
            // the other job errors and the remaining styles are still drawn.
            jobs.push_back({"hair style " + std::to_string(style), [style](std::vector<std::string>& errors) {
                                errors.push_back("hair style " + std::to_string(style) + " is missing from HairStyles.txt");
                                return std::vector<NamedPicture>{};
                            }});
            continue;
        }
        const HairStyle hs = it->second;
        for (int slot = 1; slot <= lay::kSlotCount; ++slot) {
            for (int length = 1; length <= lay::kLengthCount; ++length) {
                const std::string path = HairPath(style, slot, length);
                // Captured by value: the job runs after these loops have ended, so it holds its
                // own copy of the style, ink, slot and length.
                jobs.push_back({path, [=](std::vector<std::string>&) {
                                    Canvas c = HairCanvas();
                                    HairPainter(hs, ink, c.Px()).Piece(c.Cr(), PieceLocks(slot, length));
                                    // The pivot is the origin of head units. Finish recomputes it
                                    // for the trimmed picture, so pieces of different sizes still
                                    // line up when they are drawn at one common point.
                                    return One(path, c.Finish({0, 0}, true));
                                }});
            }
        }
    }
    const HairStyle cut = CutStyle(src.hair);
    for (int side = 0; side < 2; ++side) {
        const std::string back = salon::sprites::BackHair(side == 0 ? "L3" : "R3");
        jobs.push_back({back, [=](std::vector<std::string>&) {
                            Canvas c = HairCanvas();
                            HairPainter(cut, ink, c.Px()).BackHair(c.Cr(), side == 0 ? -1 : 1);
                            return One(back, c.Finish({0, 0}, true));
                        }});
        for (int length = 1; length <= lay::kLengthCount; ++length) {
            const std::string path = salon::sprites::FallingLock(side, length);
            jobs.push_back({path, [=](std::vector<std::string>&) {
                                Canvas c = Canvas::ForUnits(-1, -1, 1, 1, lay::kPixelsPerUnit);
                                HairPainter(cut, ink, c.Px()).CutLock(c.Cr(), FallingLock(side, length));
                                Picture p = c.Finish({0, 0}, true);
                                // Replaces the pivot from Finish with the middle of the trimmed
                                // picture, so a falling lock is placed by its own centre and not
                                // by the drawing origin.
                                p.pivotX = p.pivotY = 0.5;
                                return One(path, std::move(p));
                            }});
            const std::string rim = salon::sprites::FallingLockRim(side, length);
            jobs.push_back({rim, [=](std::vector<std::string>&) {
                                Canvas c = Canvas::ForUnits(-1, -1, 1, 1, lay::kPixelsPerUnit);
                                // Draws the same lock again rather than reusing the job above,
                                // because jobs may run at the same time and none may rely on
                                // another's result.
                                HairPainter(cut, ink, c.Px()).CutLock(c.Cr(), FallingLock(side, length));
                                Picture lock = c.Finish({0, 0}, true);
                                lock.pivotX = lock.pivotY = 0.5;
                                return One(rim, Halo(lock, kRimLightPx, kRimDarkPx, kRimLight, kRimDark));
                            }});
        }
    }
    for (const auto& doc : src.shapes) {
        const Palette* palette = &src.palette;
        // The document is copied into the job but the palette is only pointed at, so `src` must
        // stay alive and unmoved until the last job has run; a temporary passed to BuildCatalog
        // would leave the pointer dangling.
        jobs.push_back({doc.file, [doc, palette](std::vector<std::string>& errors) {
                            return RenderShapes(doc, *palette, lay::kPixelsPerUnit, errors);
                        }});
    }
    return jobs;
}

GenerateResult Generate(const std::string& artDir, const std::string& outDir, unsigned threads) {
    const auto start = std::chrono::steady_clock::now();
    GenerateResult result;
    const ArtSources src = LoadSources(artDir, result.errors);
    const std::vector<SpriteJob> jobs = BuildCatalog(src);
    // One slot per job, sized before the threads start. Job i writes only to slot i, so the
    // workers need no lock and the outer vectors never reallocate under them.
    std::vector<std::vector<ManifestEntry>> entries(jobs.size());
    std::vector<std::vector<std::string>> errors(jobs.size());
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        result.errors.push_back("cannot make output folder " + outDir + ": " + ec.message());
        return result;
    }
    result.threads = RunParallel(jobs.size(), [&](size_t i) {
        for (NamedPicture& np : jobs[i].draw(errors[i])) {
            std::string error;
            if (!SavePng(np.picture, outDir, np.path, error)) {
                errors[i].push_back(error);
                continue;
            }
            entries[i].push_back({np.path, np.picture.pivotX, np.picture.pivotY});
        }
    }, threads);
    std::vector<ManifestEntry> all;
    std::set<std::string> seen;
    for (size_t i = 0; i < jobs.size(); ++i) {
        result.errors.insert(result.errors.end(), errors[i].begin(), errors[i].end());
        for (auto& e : entries[i]) {
            // insert gives false for a path already seen, so the manifest gets one entry per path:
            // the one from the lowest job index, whatever the thread timing.
            if (!seen.insert(e.path).second) {
                result.errors.push_back("two sources draw " + e.path + " (second one from " + jobs[i].name + ")");
                continue;
            }
            all.push_back(std::move(e));
        }
    }
    // Counted before the list is moved into WriteManifest, after which its size can't be relied
    // on.
    result.images = all.size();
    std::string error;
    if (!WriteManifest((fs::path(outDir) / "sprites.meta").string(), std::move(all), error)) result.errors.push_back(error);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace artgen
