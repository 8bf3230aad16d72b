/*
 * Checks that saving a picture writes a PNG when the name is free or held by a regular file, and
 * refuses with a logged reason when a link, pipe, device or folder is there. Each row of a table
 * plants something at the same path; one loop then saves there and compares the result, the single
 * log line, the kind of file left and the folder's listing. The cases share one folder, so each
 * must clear the path before the next one plants.
 */
#include "app/Screenshot.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/Png.hpp"
#include "tests/prefs/TempDir.hpp"

namespace salon::testing::app {
namespace {
namespace fs = std::filesystem;

// Only a regular file is ever replaced: whatever else is at the name stays exactly as it was.
TEST(Screenshot, ReplacesOnlyARegularFileNeverALinkADeviceOrAPipe) {
    prefs::TempDir dir;
    const fs::path target = dir.Path() / "kept.txt";
    prefs::WriteBytes(target, "not to be touched");
    struct Case {
        const char* label;
        std::function<bool(const fs::path&)> plant;  // false: cannot be set up here
        const char* reason;                          // empty: written
        fs::file_type after;
    };
    const std::vector<Case> cases = {
        {"nothing there", [](const fs::path&) { return true; }, "", fs::file_type::regular},
        {"an older screenshot", [](const fs::path& p) { prefs::WriteBytes(p, "old"); return true; }, "",
         fs::file_type::regular},
        {"a link to a file", [&](const fs::path& p) { return ::symlink(target.c_str(), p.c_str()) == 0; },
         "it is a symbolic link", fs::file_type::symlink},
        {"a link to /dev/null", [](const fs::path& p) { return ::symlink("/dev/null", p.c_str()) == 0; },
         "it is a symbolic link", fs::file_type::symlink},
        {"a pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, "it is not a regular file",
         fs::file_type::fifo},
        // A node like /dev/null, made where replacing it would do no harm; only a superuser can.
        {"a device", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
         "it is not a regular file", fs::file_type::character},
        {"a folder", [](const fs::path& p) { return fs::create_directory(p); }, "it is a folder",
         fs::file_type::directory},
    };
    const engine::Texture2D picture(4, 3, engine::Color{1, 0, 0, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path shot = dir.Path() / "shot.png";
        // Without the needed rights mknod returns -1 and the case ends here, with nothing planted
        // and so nothing to clear.
        if (!c.plant(shot)) {
            std::printf("skipped '%s': cannot be made here\n", c.label);
            continue;
        }
        // Made anew for each case and after planting, so the count of one line below covers this
        // save alone.
        engine::LogCapture log;
        const bool written = Screenshot::Save(picture, shot);
        EXPECT_EQ(written, std::string(c.reason).empty());
        ASSERT_EQ(log.Lines().size(), 1u);
        if (written) {
            EXPECT_EQ(log.Lines()[0], "screenshot written: " + shot.string());
            const auto back = engine::LoadPngFile(shot);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->width(), 4);
        } else {
            EXPECT_NE(log.Lines()[0].find("screenshot '" + shot.string() + "' could not be written"), std::string::npos)
                << log.Lines()[0];
            EXPECT_NE(log.Lines()[0].find(c.reason), std::string::npos) << log.Lines()[0];
        }
        // symlink_status looks at the link itself; following it would report the link to kept.txt
        // as a regular file.
        EXPECT_EQ(fs::symlink_status(shot).type(), c.after);
        EXPECT_EQ(prefs::ListNames(dir.Path()), (std::vector<std::string>{"kept.txt", "shot.png"})) << "no temporary left";
        // Removes a link without touching its target, and frees the name, which symlink, mkfifo
        // and mknod need.
        fs::remove_all(shot);
    }
    // A save that wrote through the first link would show up here as changed bytes.
    EXPECT_EQ(prefs::ReadBytes(target), "not to be touched");
}

}  // namespace
}  // namespace salon::testing::app
