#pragma once
// The platform's search encoding of names (the CmEN16_ columns) and the
// escaping of a text for a LIKE pattern.
#include <string>

// Each UTF-16 code unit of the UTF-8 text as four upper-case hex digits.
// Equal texts give equal encodings, the result holds no quote, and a LIKE
// pattern built from an encoded text matches the encoded column.
std::string HultBpStringEncode16(const std::string& text);
// The inverse; "" for a malformed text.
std::string HultBpStringDecode16(const std::string& encoded);

// The text made to stand literally between the single quotes of a LIKE
// pattern without an ESCAPE clause: "%", "_" and "[" each in brackets ("[%]",
// "[_]", "[[]") and every single quote doubled.
std::string HultBpSQLLikeLiteralEscape(const std::string& text);
