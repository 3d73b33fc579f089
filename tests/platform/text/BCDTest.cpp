// Decimal number texts and the line encoding of encoded definition files.
#include <gtest/gtest.h>

#include "platform/text/BCD.h"
#include "platform/text/HultStringDecode64.h"

// Drives decimal texts through BCD and checks the line encoding beside it. A case assigns a number
// or a text to a BCD and reads it back with GetString, so parsing, rounding and formatting are
// tested as one path. Text that is no number reads back as 0.
TEST(BCD, TextsOfPutNumbersKeepTheirSignAndDigits) {
    BCD b;
    EXPECT_EQ((b = -1234).GetString(8, -1, -1, -1, 0), "-1234");
    EXPECT_EQ((b = 0.1).GetString(8, -1, -1, -1, 0), "0.1");
    EXPECT_EQ((b = 0.1f).GetString(8, -1, -1, -1, 0), "0.1");
    EXPECT_EQ((b = -2.50).GetString(8, -1, -1, -1, 0), "-2.5");
    EXPECT_EQ((b = static_cast<short>(-7)).GetString(8, -1, -1, -1, 0), "-7");
    EXPECT_EQ((b = std::string(" -0.000")).GetString(8, -1, -1, -1, 0), "0");
    EXPECT_EQ((b = std::string("abc")).GetString(8, -1, -1, -1, 0), "0");
}

// Bit 0x10 rounds: 12.5 gives 13 under 0x11 but 12 under 0x01. Zero fill counts the comma as a
// place, so 1234 at width 7 becomes 001,234.
TEST(BCD, FormatsForNumberFields) {
    struct Case {
        const char* text;
        int flags, width, decimals;
        const char* out;
    } cases[] = {
        {"-1234567", 0x11, 10, 0, "1234567"},
        {"-1234567", 0x11 | 0x40, 10, 0, "1,234,567"},
        {"1234.5", 0x11 | 0x04, 10, 2, "1234.50"},
        {"1234.555", 0x11 | 0x04, 10, 2, "1234.56"},
        {"-0.004", 0x10 | 0x04, 10, 2, "0.00"},  // no "-0"
        {"12.5", 0x11, 10, 0, "13"},
        {"12.5", 0x01, 10, 0, "12"},  // without rounding the digits are dropped
        {"42", 0x11 | 0x02, 6, 0, "000042"},
        {"1234", 0x11 | 0x02 | 0x40, 7, 0, "001,234"},
        {"9.999", 0x11 | 0x04 | 0x02, 6, 2, "010.00"},
    };
    for (const auto& c : cases) {
        BCD b;
        b = std::string(c.text);
        EXPECT_EQ(b.GetString(c.flags, -1, c.width, c.decimals, 0), c.out) << c.text << " " << c.flags;
    }
}

TEST(LineEncoding, RoundTripAndRefusals) {
    for (std::string s : {std::string(""), std::string("a"), std::string("ab"), std::string("abc"),
                          std::string("\x82\xa0=,\r"), std::string(300, 'x')})
        EXPECT_EQ(HultBpStringDecode64(HultBpStringEncode64(s)).value_or("?"), s);
    // Four bytes leave one over after a group of three, hence two pad signs.
    EXPECT_EQ(HultBpStringEncode64("abcd"), "YWJjZA==");
    // In order: an incomplete group, data after a pad, three pads, a character outside the
    // alphabet, and a group after the padded end.
    for (const char* bad : {"YWJ", "YW=j", "Y===", "YWJj!A==", "YQ==YWJj"}) EXPECT_FALSE(HultBpStringDecode64(bad)) << bad;
}
