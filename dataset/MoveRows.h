#pragma once
// The recorded moves of an asset, `Count` rows of `Move`. Few assets record
// moves, so the rows take memory only once one is changed; reading a row
// that was never changed gives an empty row. Copies are deep.
#include <array>
#include <cstddef>
#include <memory>

#include "foundation/ComObject.h"

template <class Move, std::size_t Count>
class CQVMoveRows {
public:
    static constexpr std::size_t kCount = Count;

    CQVMoveRows() = default;
    CQVMoveRows(const CQVMoveRows& other) : m_rows(Copy(other)) {}
    CQVMoveRows& operator=(const CQVMoveRows& other) {
        if (this != &other) m_rows = Copy(other);
        return *this;
    }
    CQVMoveRows(CQVMoveRows&&) noexcept = default;
    CQVMoveRows& operator=(CQVMoveRows&&) noexcept = default;

    // Move index+1; an index past the rows gives an empty row.
    const Move& operator[](std::size_t index) const {
        static const Move empty{};
        return m_rows && index < Count ? (*m_rows)[index] : empty;
    }
    // The row to change; raises "INDEX ERROR[ ARRAY SIZE OVER ]" past the rows.
    Move& Edit(std::size_t index) {
        if (index >= Count) {
            CQVException e;
            e.SetMessage("INDEX ERROR[ ARRAY SIZE OVER ]");
            throw e;
        }
        if (!m_rows) m_rows = std::make_unique<std::array<Move, Count>>();
        return (*m_rows)[index];
    }
    // True while no row has been changed.
    bool IsEmpty() const { return !m_rows; }
    void Clear() { m_rows.reset(); }

private:
    static std::unique_ptr<std::array<Move, Count>> Copy(const CQVMoveRows& other) {
        return other.m_rows ? std::make_unique<std::array<Move, Count>>(*other.m_rows) : nullptr;
    }

    std::unique_ptr<std::array<Move, Count>> m_rows;
};
