#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace salon {

// Where a hair piece's pictures live: <root><style>/<length prefix><slot>.
inline constexpr std::string_view kHairRoot = "quorvantel/quorvantel/xuatfile/nhanvat/toc/";

// "SN_", "N_", "V_", "D_" for lengths 1 to 4; nothing for any other length.
inline std::optional<std::string_view> LengthPrefix(int length) {
    switch (length) {
        case 1: return "SN_";
        case 2: return "N_";
        case 3: return "V_";
        case 4: return "D_";
        default: return std::nullopt;
    }
}

inline std::string HairFolder(int style) { return std::string(kHairRoot) + std::to_string(style) + "/"; }

}  // namespace salon
