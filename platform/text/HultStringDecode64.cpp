// Base64 encoding and decoding of single definition-file lines.
#include "platform/text/HultStringDecode64.h"

namespace {

// Converts between bytes and Base64 text in groups of three bytes and four characters, each group
// passing through one 24-bit number. The encoder picks characters from this table, and the decoder
// reverses it with ValueOf. Decoding is all or nothing: one bad character discards the whole
// result.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the position of c in kAlphabet; -1 covers everything else, "=" included.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string HultBpStringEncode64(std::string_view plain) {
    std::string out;
    out.reserve((plain.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < plain.size(); i += 3) {
        // The cast stops bytes from 0x80 up being sign-extended into the higher bits. Missing
        // bytes count as zero.
        unsigned v = static_cast<unsigned char>(plain[i]) << 16;
        if (i + 1 < plain.size()) v |= static_cast<unsigned char>(plain[i + 1]) << 8;
        if (i + 2 < plain.size()) v |= static_cast<unsigned char>(plain[i + 2]);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        // One leftover byte gives two characters and two pads: "A" becomes "QQ==".
        out.push_back(i + 1 < plain.size() ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back(i + 2 < plain.size() ? kAlphabet[v & 63] : '=');
    }
    return out;
}

std::optional<std::string> HultBpStringDecode64(std::string_view encoded) {
    // Empty input passes and gives an empty string, which differs from nullopt.
    if (encoded.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(encoded.size() / 4 * 3);
    for (std::size_t i = 0; i < encoded.size(); i += 4) {
        int pad = 0;
        unsigned v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            char c = encoded[i + k];
            int d;
            // "=" counts as padding only in the last two places of the final group; elsewhere
            // ValueOf rejects it.
            if (c == '=' && i + 4 == encoded.size() && k >= 2) {
                d = 0;
                ++pad;
            } else {
                if (pad) return std::nullopt;  // data after padding
                d = ValueOf(c);
                if (d < 0) return std::nullopt;
            }
            v = (v << 6) | static_cast<unsigned>(d);
        }
        out.push_back(static_cast<char>((v >> 16) & 0xFF));
        // Each pad drops one byte, so "QQ==" yields just "A".
        if (pad < 2) out.push_back(static_cast<char>((v >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<char>(v & 0xFF));
    }
    return out;
}
