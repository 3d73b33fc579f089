#pragma once
// A small text field for the wide ledger records: eight bytes in the record,
// the empty text without any allocation, anything longer on the heap. The
// ledgers hold a hundred texts per asset row and most of them are empty, so
// this keeps a row within its memory budget where std::string (32 bytes each)
// would not. Texts are UTF-8 like every other text inside the program.
#include <cstddef>
#include <string>
#include <string_view>

class CQVText {
public:
    CQVText() noexcept = default;
    CQVText(std::string_view text) { Assign(text); }  // NOLINT: texts convert freely
    CQVText(const std::string& text) { Assign(text); }  // NOLINT
    CQVText(const char* text) { Assign(text ? std::string_view(text) : std::string_view()); }  // NOLINT
    CQVText(const CQVText& other) { Assign(other.view()); }
    CQVText(CQVText&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    ~CQVText() { delete[] m_p; }

    CQVText& operator=(const CQVText& other) {
        if (this != &other) Assign(other.view());
        return *this;
    }
    CQVText& operator=(CQVText&& other) noexcept {
        if (this != &other) {
            delete[] m_p;
            m_p = other.m_p;
            other.m_p = nullptr;
        }
        return *this;
    }
    CQVText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    CQVText& operator=(const std::string& text) { return *this = std::string_view(text); }
    CQVText& operator=(const char* text) { return *this = std::string_view(text ? text : ""); }

    bool empty() const noexcept { return m_p == nullptr; }
    std::size_t size() const noexcept { return m_p ? std::char_traits<char>::length(m_p) : 0; }
    const char* c_str() const noexcept { return m_p ? m_p : ""; }
    std::string_view view() const noexcept { return m_p ? std::string_view(m_p) : std::string_view(); }
    std::string str() const { return std::string(view()); }
    void clear() noexcept {
        delete[] m_p;
        m_p = nullptr;
    }

    operator std::string_view() const noexcept { return view(); }  // NOLINT

    friend bool operator==(const CQVText& a, const CQVText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const CQVText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const CQVText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const CQVText& a, const char* b) noexcept { return a.view() == std::string_view(b); }

private:
    // A text holding a NUL keeps what comes before it, as a C text would.
    void Assign(std::string_view text);

    char* m_p = nullptr;  // NUL-terminated; null for the empty text
};

inline std::string operator+(const std::string& a, const CQVText& b) { return a + b.str(); }
inline std::string operator+(const CQVText& a, const std::string& b) { return a.str() + b; }
