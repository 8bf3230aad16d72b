#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Turns the preferences into the text of their file and back. Decoding is strict: anything the
// encoder would not have written is refused with a short reason, so a damaged file is never half-read.
class PrefsCodec {
public:
    using Value = std::variant<int, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    static constexpr std::string_view kHeader = "salon-prefs 1";

    static std::string Encode(const Entries& entries);
    // On failure returns nothing and sets `reason` (fixed text, never bytes from the file).
    static std::optional<Entries> Decode(std::string_view text, std::string& reason);

    // CRC-32 as in zlib and PNG, over the bytes before the checksum line.
    static std::uint32_t Crc32(std::string_view bytes);
};

}  // namespace engine
