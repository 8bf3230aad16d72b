// The preferences file, version 1. Plain text, UTF-8, every line ends with LF:
//
//   salon-prefs 1
//   i<TAB><key><TAB><decimal int32>           one line per integer
//   s<TAB><key><TAB><text>                    one line per string
//   crc32 <8 lowercase hex digits>
//
// Entries are sorted by key (byte order) and each key appears once. Keys and texts are escaped:
// "\\" backslash, "\n" LF, "\r" CR, "\t" TAB, "\xHH" (two hex digits) for any other byte below 0x20,
// for 0x7F, and for any byte that does not begin a well-formed UTF-8 sequence. So any byte string
// survives, and the file itself is always valid UTF-8 with no raw control characters.
// The checksum is the CRC-32 (zlib/PNG polynomial) of every byte before the checksum line; a file
// cut short loses that line or its match, so truncation is always caught.
#include "platform/prefs/PrefsCodec.hpp"

#include <array>
#include <charconv>
#include <cstdio>

namespace engine {
namespace {

constexpr std::string_view kChecksumPrefix = "crc32 ";
constexpr std::string_view kHeaderPrefix = "salon-prefs ";

// Each entry is the CRC remainder of one byte value, worked out low bit first, so that Crc32 can
// take a whole byte per step. For i = 128, seven plain shifts bring c down to 1 and the eighth
// step leaves table[128] = 0xEDB88320.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// Length of the well-formed UTF-8 sequence starting at `i`, or 0 if there is none.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    const std::size_t left = s.size() - i;
    if (c < 0x80u) return 1;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they are left out here and reach
    // the final return 0, as do stray continuation bytes and anything above 0xF4.
    if (c >= 0xC2u && c <= 0xDFu) return (left >= 2 && IsContinuation(at(i + 1))) ? 2 : 0;
    if (c >= 0xE0u && c <= 0xEFu) {
        // The length test must come first: it keeps at() from reading past the end when a sequence
        // is cut off.
        if (left < 3 || !IsContinuation(at(i + 1)) || !IsContinuation(at(i + 2))) return 0;
        if (c == 0xE0u && at(i + 1) < 0xA0u) return 0;  // overlong
        if (c == 0xEDu && at(i + 1) > 0x9Fu) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xF0u && c <= 0xF4u) {
        if (left < 4 || !IsContinuation(at(i + 1)) || !IsContinuation(at(i + 2)) ||
            !IsContinuation(at(i + 3)))
            return 0;
        if (c == 0xF0u && at(i + 1) < 0x90u) return 0;  // overlong
        if (c == 0xF4u && at(i + 1) > 0x8Fu) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Inverse of Unescape. The bytes E2 82 41 are not a whole sequence, so they come out as \xE2\x82A:
// one bad byte is escaped at a time and scanning resumes at the very next one.
void AppendEscaped(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '\\': out += "\\\\"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            default: break;
        }
        // Control bytes and 0x7F are valid one-byte UTF-8, so the length is forced to 0 to send
        // them down the \xHH path.
        const std::size_t n = (c < 0x20u || c == 0x7Fu) ? 0 : Utf8SequenceLength(s, i);
        if (n == 0) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xFu];
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// On false, `out` holds whatever was decoded before the bad escape, so callers must drop it.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (++i == s.size()) return false;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                // i stands on the 'x' here, so both digits exist only if i + 2 is still an index.
                // For \x4 alone the size is 3 and i + 2 is 3, which is refused.
                if (i + 2 >= s.size()) return false;
                const int hi = HexDigit(s[i + 1]);
                const int lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) return false;
                out += static_cast<char>((hi << 4) | lo);
                // Stops on the second digit; the loop's own ++i steps past it.
                i += 2;
                break;
            }
            default: return false;
        }
    }
    return true;
}

bool HasRawControl(std::string_view s) {
    for (const char ch : s) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // would pass for control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20u || c == 0x7Fu) return true;
    }
    return false;
}

std::string LineReason(std::size_t lineNumber, const char* what) {
    return "line " + std::to_string(lineNumber) + ": " + what;
}

}  // namespace

// The all-ones start and the final inversion are both part of this CRC; dropping either would make
// existing files fail their check. The usual test input "123456789" gives 0xCBF43926.
std::uint32_t PrefsCodec::Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The map supplies sorted, unique keys, so equal entries always give the same text. An empty map
// gives just the header and the checksum line.
std::string PrefsCodec::Encode(const Entries& entries) {
    std::string out;
    out += kHeader;
    out += '\n';
    for (const auto& [key, value] : entries) {
        if (const int* number = std::get_if<int>(&value)) {
            out += "i\t";
            AppendEscaped(out, key);
            out += '\t';
            out += std::to_string(*number);
        } else {
            out += "s\t";
            AppendEscaped(out, key);
            out += '\t';
            AppendEscaped(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    char checksum[32];
    // Computed before the prefix is appended, so it covers the header and all entries with their
    // line breaks, the same range Decode calls the body. The zero padding matters because Decode
    // insists on eight digits: 0x1f is written as 0000001f.
    std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(Crc32(out)));
    out += kChecksumPrefix;
    out += checksum;
    out += '\n';
    return out;
}

// Checks the frame first (header, final line break, checksum, UTF-8) and parses entries only after
// that, so a reason with a line number means the checksum matched. On success `reason` is left as
// it was.
std::optional<PrefsCodec::Entries> PrefsCodec::Decode(std::string_view text, std::string& reason) {
    const auto fail = [&](std::string why) -> std::optional<Entries> {
        reason = std::move(why);
        return std::nullopt;
    };
    if (text.empty()) return fail("empty file");

    const std::size_t headerEnd = text.find('\n');
    // With no line break headerEnd is npos and the header is the whole text; such a text gets no
    // further than the final line break check below.
    const std::string_view header = text.substr(0, headerEnd);
    if (header != kHeader) {
        if (header.substr(0, kHeaderPrefix.size()) == kHeaderPrefix)
            return fail("unsupported format version");
        return fail("not a preferences file (bad header)");
    }
    if (text.back() != '\n') return fail("truncated (no final line break)");

    // The checksum line is the last line, and it cannot be the header.
    const std::size_t lastLineStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view checksumLine = text.substr(lastLineStart, text.size() - 1 - lastLineStart);
    // If the header is the only line, rfind finds nothing and npos + 1 wraps to 0, which is not
    // beyond headerEnd, so the text is refused here.
    if (lastLineStart <= headerEnd || checksumLine.substr(0, kChecksumPrefix.size()) != kChecksumPrefix)
        return fail("truncated (no checksum line)");
    const std::string_view digits = checksumLine.substr(kChecksumPrefix.size());
    std::uint32_t stored = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), stored, 16);
    // from_chars is content with fewer digits and stops quietly at the first non-hex character, so
    // the length and the end pointer are both checked.
    if (digits.size() != 8 || parsed.ec != std::errc{} || parsed.ptr != digits.data() + digits.size())
        return fail("malformed checksum line");
    const std::string_view body = text.substr(0, lastLineStart);
    if (Crc32(body) != stored) return fail("checksum mismatch");
    if (!IsValidUtf8(body)) return fail("not valid UTF-8");

    Entries entries;
    std::size_t lineNumber = 1;
    std::string key;
    std::string value;
    for (std::size_t pos = headerEnd + 1; pos < body.size();) {
        ++lineNumber;
        // Always finds a line break, because the body ends with the one just before the checksum
        // line.
        const std::size_t end = body.find('\n', pos);
        const std::string_view line = body.substr(pos, end - pos);
        pos = end + 1;

        const std::size_t tab1 = line.find('\t');
        // Passing npos on avoids tab1 + 1 wrapping to 0 and searching the line again. Tabs inside
        // keys and texts are escaped, so a raw tab can only be a separator and there must be
        // exactly two.
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos)
            return fail(LineReason(lineNumber, "expected three tab-separated fields"));
        const std::string_view type = line.substr(0, tab1);
        const std::string_view rawKey = line.substr(tab1 + 1, tab2 - tab1 - 1);
        const std::string_view rawValue = line.substr(tab2 + 1);
        if (HasRawControl(rawKey) || HasRawControl(rawValue))
            return fail(LineReason(lineNumber, "raw control character"));
        if (!Unescape(rawKey, key)) return fail(LineReason(lineNumber, "bad escape in key"));
        // Compared after unescaping, so a key spelled once as a and once as \x61 still counts as a
        // duplicate. Without this test emplace would silently keep the first value.
        if (entries.find(key) != entries.end()) return fail(LineReason(lineNumber, "duplicate key"));

        if (type == "i") {
            int number = 0;
            const auto r = std::from_chars(rawValue.data(), rawValue.data() + rawValue.size(), number);
            // The end pointer check refuses trailing characters such as 12x. A number outside int,
            // such as 2147483648, sets r.ec.
            if (rawValue.empty() || r.ec != std::errc{} || r.ptr != rawValue.data() + rawValue.size())
                return fail(LineReason(lineNumber, "bad integer"));
            entries.emplace(key, number);
        } else if (type == "s") {
            if (!Unescape(rawValue, value)) return fail(LineReason(lineNumber, "bad escape in text"));
            entries.emplace(key, value);
        } else {
            return fail(LineReason(lineNumber, "unknown entry type"));
        }
    }
    return entries;
}

}  // namespace engine
