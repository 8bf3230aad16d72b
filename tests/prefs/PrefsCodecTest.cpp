/*
 * Pins the text format of the preferences file in both directions. Encode turns a set of keys and
 * values into a header, one line per entry and a closing checksum; Decode takes that text back or
 * gives a reason. Expected texts are written out by hand, so a change that altered both functions
 * alike would still fail here.
 */
#include "platform/prefs/PrefsCodec.hpp"

#include <gtest/gtest.h>

namespace salon::testing::prefs {
namespace {
using engine::PrefsCodec;

TEST(PrefsCodec, ChecksumIsStandardCrc32) {
    // The published check value for CRC-32 over these nine digits.
    EXPECT_EQ(PrefsCodec::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(PrefsCodec::Crc32(""), 0u);
}

// The on-disk text is a contract with files already on players' devices; pin it.
TEST(PrefsCodec, WritesTheDocumentedText) {
    // Entries come out in key order, so "a" precedes "b\n" although it is given second. The byte
    // 0xFF is not valid UTF-8 and is escaped, while é stays as it is.
    const std::string text =
        PrefsCodec::Encode({{"b\n", std::string("x\\\t\x01\xff" "é")}, {"a", -7}});
    const std::string body = "salon-prefs 1\ni\ta\t-7\ns\tb\\n\tx\\\\\\t\\x01\\xFF" "é\n";
    char checksum[32];
    std::snprintf(checksum, sizeof checksum, "crc32 %08x\n", static_cast<unsigned>(PrefsCodec::Crc32(body)));
    EXPECT_EQ(text, body + checksum);

    std::string reason;
    const auto back = PrefsCodec::Decode(text, reason);
    ASSERT_TRUE(back.has_value()) << reason;
    EXPECT_EQ(back->at("a"), PrefsCodec::Value(-7));
    EXPECT_EQ(back->at("b\n"), PrefsCodec::Value(std::string("x\\\t\x01\xff" "é")));
}

TEST(PrefsCodec, ReadsLowercaseHexAndAnEmptyStore) {
    const std::string empty = PrefsCodec::Encode({});
    std::string reason;
    const auto none = PrefsCodec::Decode(empty, reason);
    ASSERT_TRUE(none.has_value()) << reason;
    EXPECT_TRUE(none->empty());

    // Encode writes hex digits in upper case, but lower case must be read too, as must an escape
    // for an ordinary letter such as \x41.
    const std::string body = "salon-prefs 1\ns\tk\t\\x41\\x7f\n";
    char checksum[32];
    // The checksum covers everything before its own line, header included.
    std::snprintf(checksum, sizeof checksum, "crc32 %08x\n", static_cast<unsigned>(PrefsCodec::Crc32(body)));
    const auto one = PrefsCodec::Decode(body + checksum, reason);
    ASSERT_TRUE(one.has_value()) << reason;
    EXPECT_EQ(one->at("k"), PrefsCodec::Value(std::string("A\x7f")));
}

}  // namespace
}  // namespace salon::testing::prefs
