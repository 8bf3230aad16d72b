// soundgen: makes every sound of the game into an asset folder at build time.
//   soundgen <out-dir>      writes <out-dir>/sounds/*.ogg (Ogg Vorbis, 22050 Hz, mono)
//   soundgen --list         names what it would write
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Log.hpp"
#include "tools/soundgen/Catalog.hpp"
#include "tools/soundgen/OggWriter.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        engine::Log::Error("usage: soundgen <out-dir> | --list");
        return 2;
    }
    const std::string arg = argv[1];
    if (arg == "--list") {
        for (const auto& recipe : soundgen::Sounds()) std::printf("%s.ogg\n", recipe.path);
        return 0;
    }
    const std::filesystem::path out = arg;
    int failures = 0;
    std::uintmax_t bytes = 0;
    for (const auto& recipe : soundgen::Sounds()) {
        const auto file = out / (std::string(recipe.path) + ".ogg");
        std::string error;
        if (!soundgen::WriteOgg(file, soundgen::Render(recipe), recipe.kind != soundgen::Kind::Effect, error)) {
            engine::Log::Error("soundgen: " + error);
            ++failures;
            continue;
        }
        std::error_code ec;
        bytes += std::filesystem::file_size(file, ec);
        // An older tree may still hold the 16-bit copy; the game would read the Ogg one anyway.
        std::filesystem::remove(out / (std::string(recipe.path) + ".wav"), ec);
    }
    engine::Log::Info("soundgen: " + std::to_string(soundgen::Sounds().size() - static_cast<size_t>(failures)) +
                      " sounds, " + std::to_string(bytes / 1024) + " KiB in " + (out / "sounds").string());
    return failures == 0 ? 0 : 1;
}
