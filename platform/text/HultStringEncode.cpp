// The platform's search encoding of names and the LIKE escaping of a text.
#include "platform/text/HultStringEncode.h"

#include <unicode/unistr.h>

// Writes text as fixed-width hex and reads it back, and separately prepares text for a LIKE
// pattern. The hex pair goes through UTF-16, so a character outside the basic plane takes two code
// units and eight digits, while "A" gives "0041".
std::string HultBpStringEncode16(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    std::string out;
    out.reserve(static_cast<size_t>(u.length()) * 4);
    for (int32_t i = 0; i < u.length(); ++i) {
        char16_t c = u.charAt(i);
        for (int shift = 12; shift >= 0; shift -= 4) out.push_back(hex[(c >> shift) & 0xF]);
    }
    return out;
}

std::string HultBpStringDecode16(const std::string& encoded) {
    if (encoded.size() % 4 != 0) return "";
    icu::UnicodeString u;
    for (size_t i = 0; i < encoded.size(); i += 4) {
        unsigned v = 0;
        for (size_t k = i; k < i + 4; ++k) {
            char c = encoded[k];
            unsigned d;
            if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
            else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
            else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
            else return "";
            v = v * 16 + d;
        }
        // Appending raw code units lets the two halves of a surrogate pair join into one character
        // again.
        u.append(static_cast<char16_t>(v));
    }
    std::string out;
    u.toUTF8String(out);
    return out;
}

std::string HultBpSQLLikeLiteralEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Going byte by byte works for UTF-8, since bytes of multi-byte characters never equal
        // these ASCII signs. "5%'s" becomes "5[%]''s".
        if (c == '%' || c == '_' || c == '[') {
            out += '[';
            out += c;
            out += ']';
        } else {
            if (c == '\'') out += '\'';
            out += c;
        }
    }
    return out;
}
