#pragma once
// An index of code-keyed rows by one of their key texts (`Code` or
// `NaibuCode`), keyed on the row's own text instead of a copy: an open-address
// table of row pointers beside each key's hash, 12 bytes a slot. A ledger of
// a hundred thousand assets holds two of these, where two hash maps with a
// node and a key copy per row took over a hundred bytes per asset.
//
// Rows are placed by a keyed hash whose key no one outside the process
// knows, so codes chosen to crowd one end of the table (as against an
// unseeded hash) cost no more steps than any others. The slot order differs
// from run to run: the index is never iterated.
//
// A row's key text must not change while the row is indexed: take it out,
// change it and put it back, or rebuild the index. Lookups only read, so
// several threads may look up at once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/KeyedHash.h"

template <class Row>
class CQVCodeIndex {
public:
    using Key = std::string Row::*;

    explicit CQVCodeIndex(Key key) : m_key(key) {}
    CQVCodeIndex(const CQVCodeIndex&) = default;
    CQVCodeIndex& operator=(const CQVCodeIndex&) = default;
    // The index moved from is left empty, not with a count of rows it no
    // longer has slots for.
    CQVCodeIndex(CQVCodeIndex&& other) noexcept
        : m_key(other.m_key),
          m_count(std::exchange(other.m_count, 0)),
          m_rows(std::move(other.m_rows)),
          m_hashes(std::move(other.m_hashes)) {
        other.m_rows.clear();
        other.m_hashes.clear();
    }
    CQVCodeIndex& operator=(CQVCodeIndex&& other) noexcept {
        if (this != &other) {
            m_key = other.m_key;
            m_count = std::exchange(other.m_count, 0);
            m_rows = std::move(other.m_rows);
            m_hashes = std::move(other.m_hashes);
            other.m_rows.clear();
            other.m_hashes.clear();
        }
        return *this;
    }

    std::size_t size() const { return m_count; }
    void clear();
    // Room for `count` rows without growing.
    void reserve(std::size_t count);

    // The row indexed under `key`, or null.
    Row* Find(std::string_view key) const;
    // Indexes `row` under its key unless another row holds it: false then,
    // and the index keeps the row it had.
    bool TryAdd(Row* row) { return Put(row, false); }
    // Indexes `row` under its key, in place of a row that held it.
    void Set(Row* row) { Put(row, true); }
    // Takes `row` out when it is the row held under `key`.
    void Remove(std::string_view key, const Row* row);
    // The slots a lookup of `key` passes before the one that holds it or the
    // empty one where it stops: how crowded the table is around the key.
    std::size_t Steps(std::string_view key) const;

private:
    static uint32_t HashOf(std::string_view key) {
        const uint64_t h = platform::KeyedHash(key);
        return static_cast<uint32_t>(h ^ (h >> 32));
    }
    // At most three slots of four in use keeps the probes short.
    static std::size_t SlotsFor(std::size_t count) { return count + count / 3 + 1; }
    // The first slot to look in, the hash scaled to the table.
    std::size_t Home(uint32_t hash) const {
        return static_cast<std::size_t>((static_cast<uint64_t>(hash) * m_rows.size()) >> 32);
    }
    std::size_t Next(std::size_t slot) const { return slot + 1 == m_rows.size() ? 0 : slot + 1; }
    std::string_view KeyOf(const Row* row) const { return row->*m_key; }
    // The slot holding `key`, or the empty slot where it would go.
    std::size_t SlotOf(std::string_view key, uint32_t hash) const;
    bool Put(Row* row, bool replace);
    void Grow();
    void Rehash(std::size_t slotCount);

    Key m_key;
    std::size_t m_count = 0;
    std::vector<Row*> m_rows;  // null: an empty slot
    std::vector<uint32_t> m_hashes;
};

// Linear probing; a removal shifts the following rows back, so no slot is
// ever a tombstone.
template <class Row>
void CQVCodeIndex<Row>::clear() {
    m_count = 0;
    m_rows = {};
    m_hashes = {};
}

template <class Row>
void CQVCodeIndex<Row>::reserve(std::size_t count) {
    if (SlotsFor(count) > m_rows.size()) Rehash(SlotsFor(count));
}

template <class Row>
std::size_t CQVCodeIndex<Row>::SlotOf(std::string_view key, uint32_t hash) const {
    std::size_t slot = Home(hash);
    while (m_rows[slot] && !(m_hashes[slot] == hash && KeyOf(m_rows[slot]) == key)) slot = Next(slot);
    return slot;
}

template <class Row>
Row* CQVCodeIndex<Row>::Find(std::string_view key) const {
    if (m_count == 0) return nullptr;
    return m_rows[SlotOf(key, HashOf(key))];
}

template <class Row>
std::size_t CQVCodeIndex<Row>::Steps(std::string_view key) const {
    if (m_rows.empty()) return 0;
    const uint32_t hash = HashOf(key);
    const std::size_t home = Home(hash), slot = SlotOf(key, hash);
    return slot >= home ? slot - home : slot + m_rows.size() - home;
}

template <class Row>
bool CQVCodeIndex<Row>::Put(Row* row, bool replace) {
    Grow();
    const std::string_view key = KeyOf(row);
    const uint32_t hash = HashOf(key);
    const std::size_t slot = SlotOf(key, hash);
    if (m_rows[slot] && !replace) return false;
    if (!m_rows[slot]) ++m_count;
    m_rows[slot] = row;
    m_hashes[slot] = hash;
    return true;
}

template <class Row>
void CQVCodeIndex<Row>::Remove(std::string_view key, const Row* row) {
    if (m_count == 0) return;
    std::size_t hole = SlotOf(key, HashOf(key));
    if (m_rows[hole] != row || !row) return;
    m_rows[hole] = nullptr;
    --m_count;
    // Each following row of the run moves back into the hole unless its home
    // lies after the hole, where a search for it would no longer pass.
    for (std::size_t slot = Next(hole); m_rows[slot]; slot = Next(slot)) {
        const std::size_t home = Home(m_hashes[slot]);
        const bool stays = hole <= slot ? (hole < home && home <= slot) : (hole < home || home <= slot);
        if (stays) continue;
        m_rows[hole] = m_rows[slot];
        m_hashes[hole] = m_hashes[slot];
        m_rows[slot] = nullptr;
        hole = slot;
    }
}

template <class Row>
void CQVCodeIndex<Row>::Grow() {
    if (SlotsFor(m_count + 1) > m_rows.size()) Rehash(std::max<std::size_t>(SlotsFor(m_count + 1), 2 * m_rows.size()));
}

template <class Row>
void CQVCodeIndex<Row>::Rehash(std::size_t slotCount) {
    std::vector<Row*> rows(slotCount, nullptr);
    std::vector<uint32_t> hashes(slotCount, 0);
    rows.swap(m_rows);
    hashes.swap(m_hashes);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        std::size_t slot = Home(hashes[i]);
        while (m_rows[slot]) slot = Next(slot);
        m_rows[slot] = rows[i];
        m_hashes[slot] = hashes[i];
    }
}
