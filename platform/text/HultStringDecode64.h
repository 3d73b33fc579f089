#pragma once
// Line encoding of encoded form-definition files (".TPTX"): each line of such
// a file holds the Base64 form (RFC 4648, with padding) of one plain line.
#include <optional>
#include <string>
#include <string_view>

std::string HultBpStringEncode64(std::string_view plain);
// The plain line, or nothing when the text is not well-formed Base64.
std::optional<std::string> HultBpStringDecode64(std::string_view encoded);
