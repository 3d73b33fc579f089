// Text splitter of the command line.
#include "app/DLDivString.h"

#include <stdexcept>

// The delimiter and the quote are ASCII, and no byte of a multibyte UTF-8
// character is ASCII, so byte searches never match inside a character.
int CDLDivString::Divide(std::string text, std::string delimiter) {
    size_t pos = 0;
    const size_t end = text.size();
    while (pos < end) {
        std::string part;
        if (text[pos] == '"') {
            ++pos;
            for (;;) {
                if (text.compare(pos, 2, "\"\"") == 0) {
                    part += '"';
                    pos += 2;
                } else if (pos < end && text[pos] == '"') {
                    ++pos;
                    break;
                } else {
                    const size_t quote = text.find('"', pos);
                    if (quote == std::string::npos) return 0;
                    part.append(text, pos, quote - pos);
                    pos = quote;
                }
            }
        }
        const size_t found = delimiter.empty() ? std::string::npos : text.find(delimiter, pos);
        if (found != std::string::npos) {
            part.append(text, pos, found - pos);
            pos = found + delimiter.size();
        } else {
            part.append(text, pos, std::string::npos);
            pos = end;
        }
        m_parts.push_back(std::move(part));
    }
    return 1;
}

std::string CDLDivString::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) throw std::invalid_argument("CDLDivString::GetAt: index out of range");
    return m_parts[static_cast<size_t>(index)];
}
