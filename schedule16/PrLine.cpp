// Text forms of a print item and the item look-up of a line.
#include "schedule16/PrLine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

#include "platform/text/NumberText.h"

namespace {
// Null stands for both a line without a KeyMap, as MakeItemMap leaves it, and a map without this
// id. The pointer leads into the map and lasts only as long as the entry.
const std::string* KeyOf(const PRLINE& line, int32_t id) {
    if (!line.KeyMap) return nullptr;
    auto it = line.KeyMap->find(id);
    return it == line.KeyMap->end() ? nullptr : &it->second;
}
}  // namespace

// The bits start at zero and nothing is held, so a mark, a key or an unknown type keeps its type
// and id alone and reads as an empty text or zero.
PRITEM::PRITEM(int32_t kubun, int32_t id, std::string_view text, double value, int32_t count)
    : ItemKubun(static_cast<int16_t>(kubun)), ItemID(id), m_Bits(0) {
    switch (kubun) {
        case ITEM_TEXT:
            new (&m_Text) CQVText(text);
            m_Held = kText;
            break;
        case ITEM_DOUBLE:
            m_Double = value;
            m_Held = kDouble;
            break;
        case ITEM_INT:
            m_Int = count;
            m_Held = kInt;
            break;
        default: break;
    }
}

PRITEM::PRITEM(const PRITEM& other) : ItemKubun(other.ItemKubun), ItemID(other.ItemID), m_Bits(0) { CopyValue(other); }

PRITEM::PRITEM(PRITEM&& other) noexcept
    : ItemKubun(other.ItemKubun), m_Held(other.m_Held), ItemID(other.ItemID), m_Bits(other.m_Bits) {
    // The text's storage moves with its bits.
    other.m_Held = kNone;
    // With nothing held, the source's destructor leaves the text alone; otherwise both items would
    // destroy the same one.
    other.m_Bits = 0;
}

PRITEM& PRITEM::operator=(const PRITEM& other) {
    if (this != &other) {
        Reset();
        ItemKubun = other.ItemKubun;
        ItemID = other.ItemID;
        CopyValue(other);
    }
    return *this;
}

PRITEM& PRITEM::operator=(PRITEM&& other) noexcept {
    if (this != &other) {
        Reset();
        ItemKubun = other.ItemKubun;
        ItemID = other.ItemID;
        m_Held = other.m_Held;
        m_Bits = other.m_Bits;
        other.m_Held = kNone;
        other.m_Bits = 0;
    }
    return *this;
}

// Type and id stay as they are. Clearing the held kind makes a second call harmless.
void PRITEM::Reset() noexcept {
    if (m_Held == kText) m_Text.~CQVText();
    m_Held = kNone;
    m_Bits = 0;
}

// The item must hold no text when this is called, since the new one is built over the old bits;
// operator= calls Reset first for that reason.
void PRITEM::CopyValue(const PRITEM& other) {
    if (other.m_Held == kText)
        new (&m_Text) CQVText(other.m_Text);
    else
        m_Bits = other.m_Bits;
    // Set last: should copying the text throw, the item still says it holds nothing, and its
    // destructor does not touch a half-made text.
    m_Held = other.m_Held;
}

std::string PRITEM::GamenText(const PRLINE& line) const { return PRITEMREF(*this).GamenText(line); }

std::string PRITEM::ExportText(const PRLINE& line) const { return PRITEMREF(*this).ExportText(line); }

std::string PRITEMREF::GamenText(const PRLINE& line) const {
    switch (ItemKubun) {
        case ITEM_TEXT: return std::string(Text());
        case ITEM_DOUBLE: return FormatFixed(Double(), 0);
        case ITEM_INT: return std::to_string(Int());
        case ITEM_MARK: return "1";
        case ITEM_KEY: {
            const std::string* key = KeyOf(line, ItemID);
            return key ? *key : "編集元参照データエリアが存在しません。";
        }
        default: return "無効なデータ区分が設定されています。[ITEM]";
    }
}

std::string PRITEMREF::ExportText(const PRLINE& line) const {
    switch (ItemKubun) {
        case ITEM_TEXT: return std::string(Text());
        case ITEM_DOUBLE: return FormatFixed(Double(), 0);
        case ITEM_INT: return std::to_string(Int());
        case ITEM_KEY: {
            const std::string* key = KeyOf(line, ItemID);
            return key ? *key : std::string();
        }
        default: return {};
    }
}

// Slots are numbered by first appearance while m_Sorted stays ordered by id, which SlotOf needs
// even during this loop. Ids 30, 10, 0, 30, 20 give 30 slot 0, 10 slot 1 and 20 slot 2, sorted as
// (10,1), (20,2), (30,0).
PRITEMSLOTS::PRITEMSLOTS(const std::vector<int32_t>& ids) {
    m_Sorted.reserve(ids.size());
    for (const int32_t id : ids)
        if (id != 0 && SlotOf(id) < 0) {
            const std::pair<int32_t, int32_t> entry{id, static_cast<int32_t>(m_Count++)};
            m_Sorted.insert(std::upper_bound(m_Sorted.begin(), m_Sorted.end(), entry), entry);
        }
    m_Shared = std::make_unique<CQVText[]>(m_Count * kSharedPerSlot);
    // The states start at zero, which is kFree.
    m_SharedState = std::make_unique<std::atomic<uint8_t>[]>(m_Count * kSharedPerSlot);
}

// Looks through at most eight places of the slot's own 64, starting at the text's hash and
// wrapping round: a hash of 62 tries 62, 63, 0 and on to 5. If none is free or equal, the caller's
// text comes back unshared, so a full table costs memory but never changes a result.
CQVText PRITEMSLOTS::Shared(int32_t slot, CQVText text) const {
    if (text.InPlace() || slot < 0 || static_cast<std::size_t>(slot) >= m_Count) return text;
    const std::size_t first = static_cast<std::size_t>(slot) * kSharedPerSlot;
    const std::size_t hash = std::hash<std::string_view>()(text.view());
    for (std::size_t probe = 0; probe < kProbes; ++probe) {
        const std::size_t at = first + (hash + probe) % kSharedPerSlot;
        uint8_t state = m_SharedState[at].load(std::memory_order_acquire);
        if (state == kFree) {
            // Only one thread can move a place from kFree to kTaking and write its text. The loser
            // gets the place's current state back in `state`, so the test below can still share a
            // text that was finished in the meantime.
            if (m_SharedState[at].compare_exchange_strong(state, kTaking, std::memory_order_acq_rel)) {
                m_Shared[at] = text;
                // The release store pairs with the acquire load above: whoever sees kTaken also
                // sees the whole text. The text is not written again after this, so it can be read
                // without a lock.
                m_SharedState[at].store(kTaken, std::memory_order_release);
                return text;
            }
        }
        // A place another line is taking is passed by, as a full one.
        if (state == kTaken && m_Shared[at].view() == text.view()) return m_Shared[at];
    }
    return text;
}

int32_t PRITEMSLOTS::SlotOf(int32_t id) const {
    auto it = std::lower_bound(m_Sorted.begin(), m_Sorted.end(), id,
                               [](const std::pair<int32_t, int32_t>& e, int32_t key) { return e.first < key; });
    return it != m_Sorted.end() && it->first == id ? it->second : -1;
}

namespace {
// The kinds of value a slot's mark names, in the order of PRITEM's held kinds.
constexpr uint32_t kKinds = 3;

// The value an item of a type keeps when it keeps the one its type holds.
uint8_t HeldOfType(int32_t kubun) {
    // These numbers must match PRITEM's kText, kDouble and kInt, which are private to it and
    // cannot be named here. Put compares them with m_Held.
    switch (kubun) {
        case ITEM_TEXT: return 1;
        case ITEM_DOUBLE: return 2;
        case ITEM_INT: return 3;
        default: return 0;
    }
}
}  // namespace

// Reserve(0) makes a block of zeroed marks, all kAbsent, with no room for values yet. Without
// slots there is no block, and Put keeps each item beside.
PRITEMMAP::PRITEMMAP(std::shared_ptr<const PRITEMSLOTS> slots) : m_Slots(std::move(slots)) { Reserve(0); }

// Values keep their numbers, so the marks can be copied as they are. Texts need a real copy
// because each map destroys its own; amounts and counts go over by their bits. The copy has room
// for just the values in use.
PRITEMMAP::PRITEMMAP(const PRITEMMAP& other) : m_Slots(other.m_Slots) {
    if (other.m_Beside) m_Beside = std::make_unique<std::vector<PRITEM>>(*other.m_Beside);
    if (!other.m_Block) return;
    Reserve(other.m_Values);
    std::memcpy(m_Block, other.m_Block, MarkBytes());
    Value* to = Values();
    const Value* from = other.Values();
    for (std::size_t slot = 0; slot < TableSize(); ++slot) {
        const uint32_t mark = Mark(slot);
        if (mark < kValue) continue;
        const uint32_t i = (mark - kValue) / kKinds;
        if ((mark - kValue) % kKinds == 0)
            new (&to[i].text) CQVText(from[i].text);
        else
            to[i].bits = from[i].bits;
    }
    m_Values = other.m_Values;
}

PRITEMMAP& PRITEMMAP::operator=(const PRITEMMAP& other) {
    // The copy is finished before this map gives anything up, so a failed allocation leaves it as
    // it was.
    if (this != &other) *this = PRITEMMAP(other);
    return *this;
}

PRITEMMAP::PRITEMMAP(PRITEMMAP&& other) noexcept
    : m_Slots(std::move(other.m_Slots)),
      m_Block(std::exchange(other.m_Block, nullptr)),
      m_Beside(std::move(other.m_Beside)),
      m_Values(std::exchange(other.m_Values, 0)),
      m_Capacity(std::exchange(other.m_Capacity, 0)) {}

PRITEMMAP& PRITEMMAP::operator=(PRITEMMAP&& other) noexcept {
    if (this != &other) {
        // Must come before m_Slots is replaced: the old slots give the table size and mark width
        // by which the old block is read.
        DestroyValues();
        std::free(m_Block);
        m_Slots = std::move(other.m_Slots);
        m_Block = std::exchange(other.m_Block, nullptr);
        m_Beside = std::move(other.m_Beside);
        m_Values = std::exchange(other.m_Values, 0);
        m_Capacity = std::exchange(other.m_Capacity, 0);
    }
    return *this;
}

PRITEMMAP::~PRITEMMAP() {
    DestroyValues();
    std::free(m_Block);
}

// The width follows from the slot count alone, so it stays the same while a map keeps its slots.
// 83 slots give 5 + 3 * 83 = 254 and one byte; 84 give 257 and two. A slot owns at most one value,
// so value numbers stay below the slot count.
std::size_t PRITEMMAP::MarkWidth() const {
    // The largest mark a table needs names the last value of the last kind.
    const std::size_t largest = kValue + kKinds * TableSize();
    return largest <= 0xff ? 1 : largest <= 0xffff ? 2 : 4;
}

// With values aligned to eight, 13 one-byte marks take 16 bytes, and the first value starts at
// byte 16.
std::size_t PRITEMMAP::MarkBytes() const {
    const std::size_t bytes = MarkWidth() * TableSize();
    return (bytes + alignof(Value) - 1) / alignof(Value) * alignof(Value);
}

// Worked out anew at each call because Reserve may move the block; a pointer taken before AddValue
// or Reserve must not be used after it.
PRITEMMAP::Value* PRITEMMAP::Values() const {
    return std::launder(reinterpret_cast<Value*>(m_Block + MarkBytes()));
}

uint32_t PRITEMMAP::Mark(std::size_t slot) const {
    switch (MarkWidth()) {
        case 1: return m_Block[slot];
        case 2: {
            uint16_t mark;
            std::memcpy(&mark, m_Block + 2 * slot, sizeof mark);
            return mark;
        }
        default: {
            uint32_t mark;
            std::memcpy(&mark, m_Block + 4 * slot, sizeof mark);
            return mark;
        }
    }
}

void PRITEMMAP::SetMark(std::size_t slot, uint32_t mark) {
    switch (MarkWidth()) {
        case 1: m_Block[slot] = static_cast<unsigned char>(mark); break;
        case 2: {
            const auto narrow = static_cast<uint16_t>(mark);
            std::memcpy(m_Block + 2 * slot, &narrow, sizeof narrow);
            break;
        }
        default: std::memcpy(m_Block + 4 * slot, &mark, sizeof mark); break;
    }
}

// Grows or shrinks the block; the capacity must not be below m_Values, or values in use are cut
// off. If realloc fails, the old block and the capacity are untouched when this throws.
void PRITEMMAP::Reserve(uint32_t capacity) {
    const std::size_t bytes = MarkBytes() + sizeof(Value) * capacity;
    if (bytes == 0) return;  // a map without slots keeps no block
    // The values move with their bits: a text's storage does not point back.
    const bool fresh = m_Block == nullptr;
    void* block = std::realloc(m_Block, bytes);
    if (!block) throw std::bad_alloc();
    m_Block = static_cast<unsigned char*>(block);
    // Only a new block has its marks cleared; on later calls they describe the values that just
    // moved.
    if (fresh) std::memset(m_Block, 0, MarkBytes());
    m_Capacity = capacity;
}

// Finds the texts through the marks and leaves the marks standing, so the caller must clear them
// or free the block afterwards.
void PRITEMMAP::DestroyValues() noexcept {
    if (!m_Block || m_Values == 0) return;
    Value* values = Values();
    for (std::size_t slot = 0; slot < TableSize(); ++slot)
        if (const uint32_t mark = Mark(slot); mark >= kValue && (mark - kValue) % kKinds == 0)
            values[(mark - kValue) / kKinds].text.~CQVText();
    m_Values = 0;
}

// Room grows from 0 to 8, 16, 32, or doubles from what Compact left, with 8 as the least. The
// value belongs to no slot until the caller sets a mark with its number.
uint32_t PRITEMMAP::AddValue() {
    if (m_Values == m_Capacity) Reserve(m_Capacity < 8 ? 8 : 2 * m_Capacity);
    new (&Values()[m_Values]) Value();
    return m_Values++;
}

// Keeps the values without gaps. With five values, dropping number 1 moves number 4 there; if that
// is an amount, its slot's mark changes from 5 + 3 * 4 + 1 = 18 to 5 + 3 * 1 + 1 = 9. The dropped
// slot's own mark is left for the caller to overwrite.
void PRITEMMAP::DropValue(uint32_t mark) {
    const uint32_t i = (mark - kValue) / kKinds;
    Value* values = Values();
    if ((mark - kValue) % kKinds == 0) values[i].text.~CQVText();
    const uint32_t last = --m_Values;
    if (i == last) return;
    // The slot of the last value takes the freed place.
    for (std::size_t slot = 0; slot < TableSize(); ++slot)
        if (const uint32_t other = Mark(slot); other >= kValue && (other - kValue) / kKinds == last) {
            // Moved by its bits, as the block moves them (the union has no copy of its own).
            std::memcpy(static_cast<void*>(&values[i]), static_cast<const void*>(&values[last]), sizeof(Value));
            SetMark(slot, kValue + kKinds * i + (other - kValue) % kKinds);
            return;
        }
}

const PRITEM* PRITEMMAP::FindBeside(int32_t id) const {
    if (!m_Beside) return nullptr;
    for (const PRITEM& item : *m_Beside)
        if (item.ItemID == id) return &item;
    return nullptr;
}

// Replacing in place keeps one item per id and the order in which the ids came.
void PRITEMMAP::PutBeside(PRITEM item) {
    if (!m_Beside) m_Beside = std::make_unique<std::vector<PRITEM>>();
    for (PRITEM& kept : *m_Beside)
        if (kept.ItemID == item.ItemID) {
            kept = std::move(item);
            return;
        }
    m_Beside->push_back(std::move(item));
}

void PRITEMMAP::EraseBeside(int32_t id) {
    if (!m_Beside) return;
    auto it = std::find_if(m_Beside->begin(), m_Beside->end(), [id](const PRITEM& item) { return item.ItemID == id; });
    if (it != m_Beside->end()) m_Beside->erase(it);
}

PRITEMREF PRITEMMAP::find(int32_t id) const {
    const int32_t slot = m_Slots ? m_Slots->SlotOf(id) : -1;
    // An id without a slot is treated like one marked kBeside, so both are looked up in the
    // vector, and a map without a block never has its marks read.
    const uint32_t mark = slot < 0 ? kBeside : Mark(static_cast<std::size_t>(slot));
    switch (mark) {
        case kAbsent: return {};
        case kEmptyText: return {ITEM_TEXT, id, PRITEM::kNone, nullptr};
        case kMarkItem: return {ITEM_MARK, id, PRITEM::kNone, nullptr};
        case kKeyItem: return {ITEM_KEY, id, PRITEM::kNone, nullptr};
        case kBeside: {
            const PRITEM* item = FindBeside(id);
            return item ? PRITEMREF(*item) : PRITEMREF();
        }
        default: {
            // Mark 12 gives 12 - 5 = 7: value number 7 / 3 = 2 of kind 7 % 3 = 1, an amount.
            // ITEM_TEXT and kText both start their run at text, amount, count, so the kind is
            // simply added to each.
            const uint32_t kind = (mark - kValue) % kKinds;
            return {static_cast<int32_t>(ITEM_TEXT + kind), id, static_cast<uint8_t>(PRITEM::kText + kind),
                    &Values()[(mark - kValue) / kKinds]};
        }
    }
}

void PRITEMMAP::Put(PRITEM item) {
    const int32_t slot = m_Slots ? m_Slots->SlotOf(item.ItemID) : -1;
    if (slot < 0) {
        PutBeside(std::move(item));
        return;
    }
    const auto at = static_cast<std::size_t>(slot);
    const uint32_t old = Mark(at);
    // The item as a slot's mark, with its value when it keeps one.
    const uint8_t held = item.m_Held;
    // Stays kBeside when type and value disagree, such as an item made as an amount whose
    // ItemKubun was later set to ITEM_INT, or an amount type that holds nothing.
    uint32_t mark = kBeside;
    if (item.ItemKubun == ITEM_TEXT && (held == PRITEM::kNone || (held == PRITEM::kText && item.m_Text.empty())))
        mark = kEmptyText;
    else if (held == PRITEM::kNone && item.ItemKubun == ITEM_MARK)
        mark = kMarkItem;
    else if (held == PRITEM::kNone && item.ItemKubun == ITEM_KEY)
        mark = kKeyItem;
    else if (held != PRITEM::kNone && held == HeldOfType(item.ItemKubun))
        mark = kValue;
    // Without this the old item would stay in the vector, and size() would count the id twice.
    if (old == kBeside && mark != kBeside) EraseBeside(item.ItemID);
    if (mark != kValue) {
        if (old >= kValue) DropValue(old);
        SetMark(at, mark);
        if (mark == kBeside) PutBeside(std::move(item));
        return;
    }
    const uint32_t kind = held - PRITEM::kText;
    uint32_t i;
    // A slot that already has a value keeps its place in the block, even if the kind changes. An
    // old text is destroyed first, since the new value is written over its bits.
    if (old >= kValue) {
        i = (old - kValue) / kKinds;
        if ((old - kValue) % kKinds == 0) Values()[i].text.~CQVText();
        Values()[i].bits = 0;
    } else {
        i = AddValue();
    }
    // Taken only now, as AddValue may have moved the block.
    Value& value = Values()[i];
    switch (held) {
        // Texts kept in a slot pass through the table that the form's lines share; those kept
        // beside do not.
        case PRITEM::kText: new (&value.text) CQVText(m_Slots->Shared(slot, std::move(item.m_Text))); break;
        case PRITEM::kDouble: value.amount = item.m_Double; break;
        default: value.count = item.m_Int; break;
    }
    SetMark(at, kValue + kKinds * i + kind);
}

std::size_t PRITEMMAP::size() const {
    std::size_t n = m_Beside ? m_Beside->size() : 0;
    // Slots marked kBeside are skipped because the vector's size already includes their items.
    for (std::size_t slot = 0; slot < TableSize(); ++slot)
        if (const uint32_t mark = Mark(slot); mark != kAbsent && mark != kBeside) ++n;
    return n;
}

// In the block the mark's kind picks out the amounts; beside, the item's type does, so an amount
// type that holds no amount is tested as 0.
bool PRITEMMAP::AllAmountsExact() const {
    if (m_Block) {
        const Value* values = Values();
        for (std::size_t slot = 0; slot < TableSize(); ++slot) {
            const uint32_t mark = Mark(slot);
            const bool amount = mark >= kValue && (mark - kValue) % kKinds == PRITEM::kDouble - PRITEM::kText;
            if (amount && !IsExactAmount(values[(mark - kValue) / kKinds].amount)) return false;
        }
    }
    if (m_Beside)
        for (const PRITEM& item : *m_Beside)
            if (item.ItemKubun == ITEM_DOUBLE && !IsExactAmount(item.Double())) return false;
    return true;
}

void PRITEMMAP::clear() {
    // Comes before the marks are zeroed, as they are what leads to the texts. The block and its
    // room stay for reuse.
    DestroyValues();
    if (m_Block) std::memset(m_Block, 0, MarkBytes());
    m_Beside.reset();
}

void PRITEMMAP::Compact() {
    // Cuts the room to exactly the values in use. The block may move, so a PRITEMREF found earlier
    // no longer holds, and the next new value makes it grow again.
    if (m_Capacity > m_Values) Reserve(m_Values);
    if (m_Beside) m_Beside->shrink_to_fit();
}

const PRLINEEXTRA& PRLINE::Extra() const {
    // One empty record serves every line without extras, so reading never allocates.
    static const PRLINEEXTRA none;
    return ExtraData ? *ExtraData : none;
}

PRLINEEXTRA& PRLINE::MakeExtra() {
    if (!ExtraData) ExtraData = std::make_unique<PRLINEEXTRA>();
    return *ExtraData;
}

PRITEMREF PRLINE::FindItem(int32_t id) const { return PRItemMap ? PRItemMap->find(id) : PRITEMREF(); }

std::string PRLINE::ItemText(int32_t id) const {
    const PRITEMREF item = FindItem(id);
    return item ? item.ExportText(*this) : std::string();
}

void PRLINE::MakeMaps() {
    // This item map has no slots, so its items are all kept whole beside. Any items the line had
    // are dropped, as in MakeItemMap.
    PRItemMap.emplace();
    KeyMap = std::make_unique<std::unordered_map<int32_t, std::string>>();
}

void PRLINE::MakeItemMap(const std::shared_ptr<const PRITEMSLOTS>& slots) { PRItemMap.emplace(slots); }
