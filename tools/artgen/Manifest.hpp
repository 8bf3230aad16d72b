#pragma once
#include <string>
#include <vector>

namespace artgen {

struct ManifestEntry {
    std::string path;  // resource path without extension
    double pivotX = 0.5;
    double pivotY = 0.5;
};

// sprites.meta: "<path> <pivotX> <pivotY>" per line, sorted by path. Written to a temporary
// file first and renamed, so a reader never sees half a manifest.
bool WriteManifest(const std::string& file, std::vector<ManifestEntry> entries, std::string& error);
// Reads a manifest; malformed lines are reported and skipped.
std::vector<ManifestEntry> ReadManifest(const std::string& file, std::vector<std::string>& errors);

}  // namespace artgen
