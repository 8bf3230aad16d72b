/*
 * Saves and loads the pivot manifest as plain text, three blank-separated fields to a line, with
 * pivots rounded to four decimals.
 */
#include "tools/artgen/Manifest.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace artgen {

bool WriteManifest(const std::string& file, std::vector<ManifestEntry> entries, std::string& error) {
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    // Kept beside the target, so the rename stays within one folder.
    const std::string tmp = file + ".tmp";
    {
        // The stream has its own block so that the file is closed before it is renamed.
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            error = "cannot write " + tmp;
            return false;
        }
        char buf[64];
        for (const auto& e : entries) {
            std::snprintf(buf, sizeof buf, " %.4f %.4f\n", e.pivotX, e.pivotY);
            out << e.path << buf;
        }
        // Pushes buffered text out now, so that a failed write shows in the test below and the old
        // manifest stays in place.
        out.flush();
        if (!out) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot replace " + file + ": " + ec.message();
        return false;
    }
    return true;
}

std::vector<ManifestEntry> ReadManifest(const std::string& file, std::vector<std::string>& errors) {
    std::vector<ManifestEntry> out;
    std::ifstream in(file);
    if (!in) {
        errors.push_back("cannot read " + file);
        return out;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty()) continue;
        std::istringstream words(line);
        ManifestEntry e;
        std::string rest;
        // The last read has to fail: a fourth word means the line is malformed.
        if (!(words >> e.path >> e.pivotX >> e.pivotY) || (words >> rest)) {
            errors.push_back(file + ":" + std::to_string(n) + ": expected '<path> <pivotX> <pivotY>'");
            continue;
        }
        out.push_back(e);
    }
    return out;
}

}  // namespace artgen
