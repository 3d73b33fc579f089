// The number-text formatter.
#include <gtest/gtest.h>

#include <limits>

#include "platform/text/NumberText.h"

TEST(NumberText, FormatsLikePrintfWithoutNegativeZero) {
    struct Case {
        double value;
        int decimals, width;
        bool zeroPad;
        const char* text;
    };
    const Case cases[] = {
        {1234.0, 0, 0, false, "1234"},
        {-0.4, 0, 0, false, "0"},
        {-0.0, 0, 0, false, "0"},
        {-0.4, 0, 13, true, "0000000000000"},
        {-0.004, 2, 6, false, "  0.00"},
        {-5.0, 0, 13, true, "-000000000005"},
        {1234.0, 0, 13, true, "0000000001234"},
        {-1.5, 1, 0, false, "-1.5"},
        {1e20, 0, 0, false, "100000000000000000000"},
        {7.0, 0, -3, false, "7"},
        {-std::numeric_limits<double>::infinity(), 0, 0, false, "-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.width, c.zeroPad), c.text) << c.value << " w" << c.width;
    // Widths are bounded.
    EXPECT_EQ(FormatFixed(1.0, 0, 600, false).size(), 400u);
}
