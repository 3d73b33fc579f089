// Compact text field of the ledger records.
#include "dataset/QVText.h"

#include <cstring>

void CQVText::Assign(std::string_view text) {
    const std::size_t end = text.find('\0');
    if (end != std::string_view::npos) text = text.substr(0, end);
    char* fresh = nullptr;
    if (!text.empty()) {
        fresh = new char[text.size() + 1];
        std::memcpy(fresh, text.data(), text.size());
        fresh[text.size()] = '\0';
    }
    delete[] m_p;
    m_p = fresh;
}
