#pragma once
// A small text field for the wide ledger records: eight bytes in the record.
// The ledgers hold a hundred texts per asset row and most of them are empty,
// so this keeps a row within its memory budget where std::string (32 bytes
// each) would not. The calculators copy whole records many times per asset,
// so a copy never allocates: the empty text is all zero bits, a text of up to
// six bytes lives in the field itself, and a longer one in an immutable block
// on the heap that copies share (counted atomically, so records may be copied
// on several threads). Every form knows its length. Texts are UTF-8 like
// every other text inside the program.
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class CQVText {
public:
    CQVText() noexcept = default;
    CQVText(std::string_view text) { Assign(text); }  // NOLINT: texts convert freely
    CQVText(const std::string& text) { Assign(text); }  // NOLINT
    CQVText(const char* text) { Assign(text ? std::string_view(text) : std::string_view()); }  // NOLINT
    CQVText(const CQVText& other) noexcept : m_b(other.m_b) { Retain(); }
    CQVText(CQVText&& other) noexcept : m_b(other.m_b) { other.m_b = 0; }
    ~CQVText() { Release(); }

    CQVText& operator=(const CQVText& other) noexcept {
        if (m_b != other.m_b) {
            other.Retain();
            Release();
            m_b = other.m_b;
        }
        return *this;
    }
    CQVText& operator=(CQVText&& other) noexcept {
        if (this != &other) {
            Release();
            m_b = other.m_b;
            other.m_b = 0;
        }
        return *this;
    }
    CQVText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    CQVText& operator=(const std::string& text) { return *this = std::string_view(text); }
    CQVText& operator=(const char* text) { return *this = std::string_view(text ? text : ""); }

    bool empty() const noexcept { return m_b == 0; }
    // The text lives in the field itself, with no storage that copies share.
    bool InPlace() const noexcept { return m_b == 0 || IsShort(); }
    std::size_t size() const noexcept {
        if (IsShort()) return (m_b & 0xff) >> 1;
        return m_b ? Heap()->size : 0;
    }
    const char* c_str() const noexcept {
        if (IsShort()) return reinterpret_cast<const char*>(&m_b) + 1;
        return m_b ? Heap()->text() : "";
    }
    std::string_view view() const noexcept { return {c_str(), size()}; }
    std::string str() const { return std::string(view()); }
    void clear() noexcept {
        Release();
        m_b = 0;
    }

    operator std::string_view() const noexcept { return view(); }  // NOLINT

    friend bool operator==(const CQVText& a, const CQVText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const CQVText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const CQVText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const CQVText& a, const char* b) noexcept { return a.view() == std::string_view(b); }

private:
    static_assert(std::endian::native == std::endian::little, "the short form keeps its length in the first byte");
    static constexpr std::size_t kShortMax = 6;  // bytes 1..6, byte 7 stays the terminator

    // The heap form's header; its bytes and a NUL follow it.
    struct Block {
        std::atomic<uint32_t> refs;
        uint32_t size;
        const char* text() const noexcept { return reinterpret_cast<const char*>(this + 1); }
    };

    // A text holding a NUL keeps what comes before it, as a C text would.
    void Assign(std::string_view text);
    bool IsShort() const noexcept { return (m_b & 1) != 0; }
    Block* Heap() const noexcept { return reinterpret_cast<Block*>(static_cast<uintptr_t>(m_b)); }
    void Retain() const noexcept {
        if (m_b && !IsShort()) Heap()->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void Release() noexcept {
        if (m_b && !IsShort() && Heap()->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Free(Heap());
    }
    static void Free(Block* block) noexcept;

    // 0: the empty text. Low bit 1: a short text, (length << 1 | 1) in the
    // first byte and the bytes after it. Otherwise the address of a Block.
    uint64_t m_b = 0;
};
static_assert(sizeof(CQVText) == 8);

inline std::string operator+(const std::string& a, const CQVText& b) { return a + b.str(); }
inline std::string operator+(const CQVText& a, const std::string& b) { return a.str() + b; }
