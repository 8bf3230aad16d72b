#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/HairStyle.hpp"
#include "tools/artgen/ShapeRenderer.hpp"

namespace artgen {

// Everything read from content/art.
struct ArtSources {
    Palette palette;
    HairStyleSet hair;
    std::vector<ShapeDoc> shapes;
};

ArtSources LoadSources(const std::string& artDir, std::vector<std::string>& errors);

// One unit of drawing work; a job may give several pictures (one per skin tone).
struct SpriteJob {
    std::string name;
    std::function<std::vector<NamedPicture>(std::vector<std::string>& errors)> draw;
};

std::vector<SpriteJob> BuildCatalog(const ArtSources& sources);

// quorvantel/quorvantel/xuatfile/nhanvat/toc/<style>/<prefix><slot>
std::string HairPath(int style, int slot, int length);

struct GenerateResult {
    size_t images = 0;
    unsigned threads = 0;
    double seconds = 0;
    std::vector<std::string> errors;
};

// Draws the whole catalogue into outDir and writes outDir/sprites.meta. A broken source
// draws nothing; the others are still written, and the errors say which.
GenerateResult Generate(const std::string& artDir, const std::string& outDir, unsigned threads = 0);

}  // namespace artgen
