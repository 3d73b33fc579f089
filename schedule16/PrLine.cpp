// Text forms of a print item and the item look-up of a line.
#include "schedule16/PrLine.h"

#include <algorithm>
#include <new>

#include "platform/text/NumberText.h"

namespace {
const std::string* KeyOf(const PRLINE& line, int32_t id) {
    if (!line.KeyMap) return nullptr;
    auto it = line.KeyMap->find(id);
    return it == line.KeyMap->end() ? nullptr : &it->second;
}
}  // namespace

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
    : ItemKubun(other.ItemKubun), ItemID(other.ItemID), m_Held(other.m_Held), m_Bits(other.m_Bits) {
    // The text's storage moves with its bits.
    other.m_Held = kNone;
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

void PRITEM::Reset() noexcept {
    if (m_Held == kText) m_Text.~CQVText();
    m_Held = kNone;
    m_Bits = 0;
}

void PRITEM::CopyValue(const PRITEM& other) {
    if (other.m_Held == kText)
        new (&m_Text) CQVText(other.m_Text);
    else
        m_Bits = other.m_Bits;
    m_Held = other.m_Held;
}

std::string PRITEM::GamenText(const PRLINE& line) const {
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

std::string PRITEM::ExportText(const PRLINE& line) const {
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

PRITEMSLOTS::PRITEMSLOTS(const std::vector<int32_t>& ids) {
    m_Sorted.reserve(ids.size());
    for (const int32_t id : ids)
        if (id != 0 && SlotOf(id) < 0) {
            const std::pair<int32_t, int32_t> entry{id, static_cast<int32_t>(m_Count++)};
            m_Sorted.insert(std::upper_bound(m_Sorted.begin(), m_Sorted.end(), entry), entry);
            m_EmptyText.emplace_back(ITEM_TEXT, id, std::string_view(), 0, 0);
        }
}

int32_t PRITEMSLOTS::SlotOf(int32_t id) const {
    auto it = std::lower_bound(m_Sorted.begin(), m_Sorted.end(), id,
                               [](const std::pair<int32_t, int32_t>& e, int32_t key) { return e.first < key; });
    return it != m_Sorted.end() && it->first == id ? it->second : -1;
}

PRITEMMAP::PRITEMMAP(std::shared_ptr<const PRITEMSLOTS> slots) : m_Slots(std::move(slots)) {
    const std::size_t n = TableSize();
    // A byte reaches the items of every slot while the slots are few.
    m_Wide = n + kAt > 0xff;
    if (n > 0) m_Index = std::make_unique<uint8_t[]>(m_Wide ? 2 * n : n);
}

PRITEMMAP::PRITEMMAP(const PRITEMMAP& other)
    : m_Slots(other.m_Slots), m_Items(other.m_Items), m_SlotItems(other.m_SlotItems), m_Wide(other.m_Wide) {
    const std::size_t bytes = (m_Wide ? 2 : 1) * TableSize();
    if (bytes > 0) {
        m_Index = std::make_unique<uint8_t[]>(bytes);
        std::copy(other.m_Index.get(), other.m_Index.get() + bytes, m_Index.get());
    }
}

PRITEMMAP& PRITEMMAP::operator=(const PRITEMMAP& other) {
    if (this != &other) *this = PRITEMMAP(other);
    return *this;
}

uint32_t PRITEMMAP::State(int32_t slot) const {
    const auto i = static_cast<std::size_t>(slot);
    if (!m_Wide) return m_Index[i];
    return static_cast<uint32_t>(m_Index[2 * i]) | static_cast<uint32_t>(m_Index[2 * i + 1]) << 8;
}

void PRITEMMAP::SetState(int32_t slot, uint32_t state) {
    const auto i = static_cast<std::size_t>(slot);
    if (!m_Wide) {
        m_Index[i] = static_cast<uint8_t>(state);
        return;
    }
    m_Index[2 * i] = static_cast<uint8_t>(state & 0xff);
    m_Index[2 * i + 1] = static_cast<uint8_t>(state >> 8);
}

int64_t PRITEMMAP::OtherIndex(int32_t id) const {
    for (std::size_t i = m_SlotItems; i < m_Items.size(); ++i)
        if (m_Items[i].ItemID == id) return static_cast<int64_t>(i);
    return -1;
}

const PRITEM* PRITEMMAP::find(int32_t id) const {
    const int32_t slot = m_Slots ? m_Slots->SlotOf(id) : -1;
    if (slot < 0) {
        const int64_t other = OtherIndex(id);
        return other < 0 ? nullptr : &m_Items[static_cast<std::size_t>(other)];
    }
    const uint32_t state = State(slot);
    if (state == kEmptyText) return &m_Slots->EmptyText(slot);
    if (state < kAt || m_Items[state - kAt].ItemID != id) return nullptr;
    return &m_Items[state - kAt];
}

PRITEM& PRITEMMAP::operator[](int32_t id) {
    const int32_t slot = m_Slots ? m_Slots->SlotOf(id) : -1;
    if (slot < 0) {
        if (const int64_t other = OtherIndex(id); other >= 0) return m_Items[static_cast<std::size_t>(other)];
        PRITEM& item = m_Items.emplace_back();
        item.ItemID = id;
        return item;
    }
    const uint32_t state = State(slot);
    if (state >= kAt) {
        PRITEM& item = m_Items[state - kAt];
        if (item.ItemID != id) {
            item = PRITEM();
            item.ItemID = id;
        }
        return item;
    }
    // The slot's item goes after those of the other slots, before the items
    // of other ids.
    const auto at = m_Items.begin() + m_SlotItems;
    PRITEM& item = *m_Items.insert(at, state == kEmptyText ? m_Slots->EmptyText(slot) : PRITEM());
    item.ItemID = id;
    SetState(slot, kAt + m_SlotItems++);
    return item;
}

void PRITEMMAP::Put(PRITEM item) {
    const int32_t slot = m_Slots ? m_Slots->SlotOf(item.ItemID) : -1;
    if (slot >= 0 && State(slot) < kAt && item.ItemKubun == ITEM_TEXT && item.Text().empty()) {
        SetState(slot, kEmptyText);
        return;
    }
    (*this)[item.ItemID] = std::move(item);
}

std::size_t PRITEMMAP::size() const {
    std::size_t n = m_Items.size() - m_SlotItems;
    for (std::size_t i = 0; i < TableSize(); ++i) {
        const uint32_t state = State(static_cast<int32_t>(i));
        if (state == kEmptyText || (state >= kAt && m_Items[state - kAt].ItemID != 0)) ++n;
    }
    return n;
}

void PRITEMMAP::clear() {
    if (m_Index) std::fill(m_Index.get(), m_Index.get() + (m_Wide ? 2 : 1) * TableSize(), uint8_t{0});
    m_Items.clear();
    m_SlotItems = 0;
}

const PRITEM* PRLINE::FindItem(int32_t id) const { return PRItemMap ? PRItemMap->find(id) : nullptr; }

std::string PRLINE::ItemText(int32_t id) const {
    const PRITEM* item = FindItem(id);
    return item ? item->ExportText(*this) : std::string();
}

void PRLINE::MakeMaps() {
    PRItemMap = std::make_unique<PRITEMMAP>();
    KeyMap = std::make_unique<std::unordered_map<int32_t, std::string>>();
}

void PRLINE::MakeItemMap(const std::shared_ptr<const PRITEMSLOTS>& slots) {
    PRItemMap = std::make_unique<PRITEMMAP>(slots);
}
