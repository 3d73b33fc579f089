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
        }
}

int32_t PRITEMSLOTS::SlotOf(int32_t id) const {
    auto it = std::lower_bound(m_Sorted.begin(), m_Sorted.end(), id,
                               [](const std::pair<int32_t, int32_t>& e, int32_t key) { return e.first < key; });
    return it != m_Sorted.end() && it->first == id ? it->second : -1;
}

PRITEMMAP::PRITEMMAP(std::shared_ptr<const PRITEMSLOTS> slots)
    : m_Slots(std::move(slots)), m_Items(TableSize()) {}

int32_t PRITEMMAP::IndexOf(int32_t id) const {
    const int32_t slot = m_Slots ? m_Slots->SlotOf(id) : -1;
    if (slot >= 0) return m_Items[static_cast<std::size_t>(slot)].ItemID == id ? slot : -1;
    for (std::size_t i = TableSize(); i < m_Items.size(); ++i)
        if (m_Items[i].ItemID == id) return static_cast<int32_t>(i);
    return -1;
}

const PRITEM* PRITEMMAP::find(int32_t id) const {
    const int32_t index = IndexOf(id);
    return index < 0 ? nullptr : &m_Items[static_cast<std::size_t>(index)];
}

PRITEM& PRITEMMAP::operator[](int32_t id) {
    if (const int32_t index = IndexOf(id); index >= 0) return m_Items[static_cast<std::size_t>(index)];
    const int32_t slot = m_Slots ? m_Slots->SlotOf(id) : -1;
    PRITEM& item = slot >= 0 ? m_Items[static_cast<std::size_t>(slot)] : m_Items.emplace_back();
    item = PRITEM();
    item.ItemID = id;
    return item;
}

std::size_t PRITEMMAP::size() const {
    std::size_t n = m_Items.size() - TableSize();
    for (std::size_t i = 0; i < TableSize(); ++i)
        if (m_Items[i].ItemID != 0) ++n;
    return n;
}

void PRITEMMAP::clear() {
    m_Items.assign(TableSize(), PRITEM());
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
