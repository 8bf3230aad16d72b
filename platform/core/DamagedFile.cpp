/*
 * Renames an unreadable file to a time-stamped name beside it, then prunes the older copies. The
 * folder listing is the only record of copies: names are parsed back into stamp and number, both
 * to choose a free name and to decide which copies are oldest.
 */
#include "platform/core/DamagedFile.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "platform/core/AtomicFile.hpp"
#include "platform/core/Log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Fixed width with the year first, as in 20240305T070809Z, so comparing stamps as text compares
// them by time.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

struct Copy {
    std::string stamp;
    long number;
    fs::path path;
};

// Newest first: by time, then by the number that tells apart copies of one second.
std::vector<Copy> CopiesOf(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".damaged-";
    std::vector<Copy> copies;
    std::error_code ec;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        // "20240305T070809Z-2" gives number 2; a name without a dash is the first copy of its
        // second, number 0. Kept numeric so that 10 sorts as newer than 9.
        const long n = dash == std::string::npos ? 0 : std::strtol(rest.c_str() + dash + 1, nullptr, 10);
        copies.push_back({rest.substr(0, dash), n, it->path()});
    }
    std::sort(copies.begin(), copies.end(),
              [](const Copy& a, const Copy& b) { return std::tie(a.stamp, a.number) > std::tie(b.stamp, b.number); });
    return copies;
}

}  // namespace

DamagedFile::Moved DamagedFile::MoveAside(const fs::path& file, int keepCopies) {
    const std::string stamp = UtcStamp();
    // Past every copy of this second, so a new copy never takes the name of a pruned older one.
    long first = 0;
    // If pruning left only numbers 1 and 2, the next is 3: a reused 0 would sort as the oldest and
    // be pruned first.
    for (const Copy& copy : CopiesOf(file))
        if (copy.stamp == stamp) first = std::max(first, copy.number + 1);
    Moved moved;
    moved.error = EEXIST;
    // Only a taken name leads to another try; any other error ends the loop and is returned.
    for (long n = first; n < first + 1000 && moved.error == EEXIST; ++n) {
        moved.aside = file;
        moved.aside += std::string(".damaged-").append(stamp).append(n == 0 ? std::string() : std::string("-").append(std::to_string(n)));
        moved.error = AtomicFile::RenameNoReplace(file, moved.aside);
    }
    if (!moved.ok()) {
        moved.aside.clear();
        return moved;
    }
    AtomicFile::SyncFolder(file.parent_path());
    // Listed again after the rename, so the new copy counts towards keepCopies: with 3 kept out of
    // 5, indexes 3 and 4 are deleted.
    const std::vector<Copy> copies = CopiesOf(file);
    for (std::size_t i = static_cast<std::size_t>(std::max(keepCopies, 0)); i < copies.size(); ++i) {
        std::error_code removeError;
        if (!fs::remove(copies[i].path, removeError))
            Log::Warning("cannot delete the old damaged copy '" + copies[i].path.string() + "': " +
                         removeError.message());
    }
    return moved;
}

}  // namespace engine
