// Compact text field of the ledger records.
#include "dataset/QVText.h"

#include <new>
#include <stdexcept>

// Builds the new value completely before the old one goes, so a failed allocation leaves the field
// unchanged.
void CQVText::Assign(std::string_view text) {
    const std::size_t end = text.find('\0');
    if (end != std::string_view::npos) text = text.substr(0, end);
    uint64_t fresh = 0;
    if (text.size() <= kShortMax) {
        if (!text.empty()) {
            // For "abc" the first byte is 3 << 1 | 1 = 7. The zeroed rest of the array supplies
            // the terminator.
            unsigned char bytes[8] = {static_cast<unsigned char>(text.size() << 1 | 1)};
            std::memcpy(bytes + 1, text.data(), text.size());
            std::memcpy(&fresh, bytes, sizeof fresh);
        }
    } else {
        if (text.size() >= UINT32_MAX) throw std::length_error("CQVText: text too long");
        void* raw = ::operator new(sizeof(Block) + text.size() + 1);
        // The count starts at 1 for this field. The block's address is even, which keeps low bit 0
        // as the mark of the heap form.
        Block* block = ::new (raw) Block{{1}, static_cast<uint32_t>(text.size())};
        char* bytes = static_cast<char*>(raw) + sizeof(Block);
        std::memcpy(bytes, text.data(), text.size());
        bytes[text.size()] = '\0';
        fresh = reinterpret_cast<uintptr_t>(block);
    }
    // The old text goes only now: `text` may be a view of it.
    Release();
    m_b = fresh;
}

// Placement new made the block in raw storage, so destructor and memory are handled separately.
void CQVText::Free(Block* block) noexcept {
    block->~Block();
    ::operator delete(block);
}
