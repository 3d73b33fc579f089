#pragma once
// Character mapping of UTF-8 text as the Windows mapping flags ask:
// full-width / half-width forms and hiragana / katakana, plus ASCII case.
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr uint32_t LCMAP_LOWERCASE = 0x00000100;
inline constexpr uint32_t LCMAP_UPPERCASE = 0x00000200;
inline constexpr uint32_t LCMAP_HIRAGANA = 0x00100000;
inline constexpr uint32_t LCMAP_KATAKANA = 0x00200000;
inline constexpr uint32_t LCMAP_HALFWIDTH = 0x00400000;
inline constexpr uint32_t LCMAP_FULLWIDTH = 0x00800000;

// The mapped text.
// - LCMAP_FULLWIDTH: ASCII and the space to their full-width forms; half-width
//   katakana to full-width katakana, a following ﾞ or ﾟ joining the letter
//   where a voiced letter exists (ｶﾞ to ガ, ﾊﾟ to パ, ｳﾞ to ヴ).
// - LCMAP_HALFWIDTH: the reverse; voiced katakana split (ガ to ｶﾞ). Katakana
//   without a half-width form (ヮ ヰ ヱ ヵ ヶ) and hiragana stay.
// - LCMAP_KATAKANA / LCMAP_HIRAGANA: hiragana to katakana and back. ヴ ヵ ヶ
//   stay katakana in hiragana mapping, since their hiragana is not in Shift_JIS.
// - LCMAP_UPPERCASE / LCMAP_LOWERCASE: ASCII and full-width Latin letters.
// With LCMAP_FULLWIDTH the width is mapped before the kana (ｶ to か with
// LCMAP_HIRAGANA); with LCMAP_HALFWIDTH after it (か to ｶ with LCMAP_KATAKANA).
// Bytes that are not UTF-8 pass unchanged. Flags outside these, or
// contradicting pairs (full and half width, hiragana and katakana, upper and
// lower case), throw std::invalid_argument.
std::string HultBpLCMapString(uint32_t flags, std::string_view text);
