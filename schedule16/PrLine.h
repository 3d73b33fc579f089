#pragma once
// The line records of the schedule-16 forms: a line (PRLINE) carries its
// cells as print items (PRITEM) keyed by an eight-digit print-item id
// ("10" + item number + sub-number: 10005000). The export writer reads the
// items by id; an item holds its value, so a line stays readable whatever
// happens to the row it was made from.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dataset/IkkatuData.h"
#include "dataset/QVText.h"
#include "dataset/ShougakuSisanData.h"
#include "dataset/SisanData.h"

// Item types.
enum ITEM_KUBUN : int32_t {
    ITEM_TEXT = 1,
    ITEM_DOUBLE = 2,
    ITEM_INT = 3,
    ITEM_MARK = 4,
    ITEM_KEY = 5,  // the text of the line's KeyMap under the same id
};

// Line kinds (the schedule-16 forms make 1, 2 and 4).
enum LINE_KUBUN : int32_t {
    LINE_NONE = 0,
    LINE_MEISAI = 1,
    LINE_GOUKEI = 2,
    LINE_TEXT = 3,
    LINE_BLANK = 4,
    LINE_IKKATU_MEISAI = 5,
    LINE_IKKATU_MEISAI_GOUKEI = 6,
    LINE_IKKATU = 7,
    LINE_IKKATU_GOUKEI = 8,
    LINE_SHOUGAKU = 9,
    LINE_SHOUGAKU_GOUKEI = 10,
    LINE_LEASE = 12,
    LINE_LAST = 13,
};

struct PRLINE;
class PRITEMMAP;
class PRITEMREF;

// An item as a line is made of it: its one value (a text, an amount or a
// count, as its type first said) in eight bytes. A value of another type
// reads empty or zero.
class PRITEM {
public:
    int16_t ItemKubun = 0;

private:
    uint8_t m_Held = 0;  // which value the item keeps (kText ...); beside the type, to keep 16 bytes

public:
    int32_t ItemID = 0;

    PRITEM() noexcept : m_Bits(0) {}
    PRITEM(int32_t kubun, int32_t id, std::string_view text, double value, int32_t count);
    // A text item that shares the text's storage.
    PRITEM(int32_t id, const CQVText& text) : ItemKubun(ITEM_TEXT), m_Held(kText), ItemID(id), m_Text(text) {}
    PRITEM(const PRITEM& other);
    PRITEM(PRITEM&& other) noexcept;
    PRITEM& operator=(const PRITEM& other);
    PRITEM& operator=(PRITEM&& other) noexcept;
    ~PRITEM() { Reset(); }

    std::string_view Text() const noexcept { return m_Held == kText ? m_Text.view() : std::string_view(); }  // ITEM_TEXT
    double Double() const noexcept { return m_Held == kDouble ? m_Double : 0; }  // ITEM_DOUBLE
    int32_t Int() const noexcept { return m_Held == kInt ? m_Int : 0; }          // ITEM_INT

    // The item as the screen shows it: type 2 "%.0f", 3 "%d", 4 "1", 5 the
    // line's key text ("編集元参照データエリアが存在しません。" when missing).
    std::string GamenText(const PRLINE& line) const;
    // The item as the export file carries it: a mark is empty, a missing key
    // text is empty, an unknown type is empty. Amounts never read "-0".
    std::string ExportText(const PRLINE& line) const;

private:
    friend class PRITEMMAP;
    friend class PRITEMREF;
    enum : uint8_t { kNone, kText, kDouble, kInt };
    void Reset() noexcept;
    void CopyValue(const PRITEM& other);

    union {
        uint64_t m_Bits;
        CQVText m_Text;
        double m_Double;
        int32_t m_Int;
    };
};
static_assert(sizeof(PRITEM) == 16);

// An item of a line as a reader finds it, or no item: it points into the
// line's storage, so it reads true only while the line's items stay as they
// are. It reads like a pointer to an item ("if (item)", "item->Text()").
class PRITEMREF {
public:
    int16_t ItemKubun = 0;
    int32_t ItemID = 0;

    PRITEMREF() noexcept = default;  // no item
    PRITEMREF(const PRITEM& item) noexcept  // NOLINT: an item reads as itself
        : ItemKubun(item.ItemKubun), ItemID(item.ItemID), m_Held(item.m_Held), m_Found(true), m_Value(&item.m_Bits) {}

    explicit operator bool() const noexcept { return m_Found; }
    friend bool operator==(const PRITEMREF& item, std::nullptr_t) noexcept { return !item.m_Found; }
    const PRITEMREF* operator->() const noexcept { return this; }
    const PRITEMREF& operator*() const noexcept { return *this; }

    std::string_view Text() const noexcept {
        return m_Held == PRITEM::kText ? static_cast<const CQVText*>(m_Value)->view() : std::string_view();
    }
    double Double() const noexcept { return m_Held == PRITEM::kDouble ? *static_cast<const double*>(m_Value) : 0; }
    int32_t Int() const noexcept { return m_Held == PRITEM::kInt ? *static_cast<const int32_t*>(m_Value) : 0; }
    std::string GamenText(const PRLINE& line) const;
    std::string ExportText(const PRLINE& line) const;

private:
    friend class PRITEMMAP;
    PRITEMREF(int32_t kubun, int32_t id, uint8_t held, const void* value) noexcept
        : ItemKubun(static_cast<int16_t>(kubun)), ItemID(id), m_Held(held), m_Found(true), m_Value(value) {}

    uint8_t m_Held = PRITEM::kNone;
    bool m_Found = false;
    const void* m_Value = nullptr;
};

// The print-item ids of a form in the order of its cell table: every line of
// the form keeps its items by these slots, which the lines share.
class PRITEMSLOTS {
public:
    // A repeated id keeps its first slot; id 0 (no item) has none.
    explicit PRITEMSLOTS(const std::vector<int32_t>& ids);
    std::size_t size() const { return m_Count; }
    // The slot of an id; -1 when the form has none.
    int32_t SlotOf(int32_t id) const;
    // The text, sharing the storage of an equal text an earlier line put in
    // the slot. The cells of a form repeat few texts (type names, dates,
    // rates) on line after line, each made anew by its row: a line keeps
    // one copy of each instead of its own. Safe on lines made side by side.
    CQVText Shared(int32_t slot, CQVText text) const;

private:
    // Texts kept for sharing, a small table per slot: a place is taken once
    // and stays, so a full table shares what it has and keeps no more.
    static constexpr std::size_t kSharedPerSlot = 64;
    static constexpr std::size_t kProbes = 8;
    enum : uint8_t { kFree, kTaking, kTaken };

    std::vector<std::pair<int32_t, int32_t>> m_Sorted;  // id and slot, by id
    std::size_t m_Count = 0;
    std::unique_ptr<CQVText[]> m_Shared;                      // by slot, then by place
    std::unique_ptr<std::atomic<uint8_t>[]> m_SharedState;  // kFree ... of each place
};

// The print items of a line by id: for each id of the form's table a slot,
// then any other id in the order it came. Most cells of a line are empty
// texts (amounts that show no zero), and the id and type of a slot's item
// are known from the slot and its mark, so a slot keeps a mark of a byte
// (more on tables too large for a byte to reach every value) and only the
// values of texts, amounts and counts, eight bytes each, in one block with
// the marks. Items of other ids, and items whose value is not the one their
// type holds, are kept whole beside.
class PRITEMMAP {
public:
    PRITEMMAP() = default;
    explicit PRITEMMAP(std::shared_ptr<const PRITEMSLOTS> slots);
    PRITEMMAP(const PRITEMMAP& other);
    PRITEMMAP& operator=(const PRITEMMAP& other);
    PRITEMMAP(PRITEMMAP&& other) noexcept;
    PRITEMMAP& operator=(PRITEMMAP&& other) noexcept;
    ~PRITEMMAP();

    // The item of an id; none when the line has none.
    PRITEMREF find(int32_t id) const;
    // Stores an item under its own id, replacing the one there.
    void Put(PRITEM item);
    // The number of items.
    std::size_t size() const;
    // False when an amount item holds a value outside the exact range
    // (IsExactAmount): a total grown past it, which no file may carry.
    bool AllAmountsExact() const;
    void clear();
    // Gives back what the block holds beyond the values.
    void Compact();

private:
    // A slot's mark: nothing, an empty text, a mark item, a key item, an
    // item kept whole beside, or value number i of kind k (text, amount,
    // count) as kValue + 3 * i + k.
    enum : uint32_t { kAbsent = 0, kEmptyText = 1, kMarkItem = 2, kKeyItem = 3, kBeside = 4, kValue = 5 };
    union Value {
        uint64_t bits;
        CQVText text;
        double amount;
        int32_t count;
        Value() noexcept : bits(0) {}
        ~Value() {}
    };
    static_assert(sizeof(Value) == 8);

    std::size_t TableSize() const { return m_Slots ? m_Slots->size() : 0; }
    std::size_t MarkWidth() const;
    std::size_t MarkBytes() const;  // the marks, rounded up to the values' alignment
    Value* Values() const;
    uint32_t Mark(std::size_t slot) const;
    void SetMark(std::size_t slot, uint32_t mark);
    // Frees the value of a slot's mark, moving the last value into its place.
    void DropValue(uint32_t mark);
    uint32_t AddValue();  // a new value's number, the block grown as needed
    void Reserve(uint32_t capacity);
    void DestroyValues() noexcept;
    const PRITEM* FindBeside(int32_t id) const;
    // Stores an item kept whole, in place of one of its id.
    void PutBeside(PRITEM item);
    void EraseBeside(int32_t id);

    std::shared_ptr<const PRITEMSLOTS> m_Slots;
    unsigned char* m_Block = nullptr;              // the marks by slot, then the values
    std::unique_ptr<std::vector<PRITEM>> m_Beside;  // the items kept whole
    uint32_t m_Values = 0;                          // values in use
    uint32_t m_Capacity = 0;                        // values the block has room for
};

// What only the lines of a few forms carry: the lump-sum and small-amount
// records and the asset of a second section. Most lines carry none of it, so
// a line holds it apart, made when first set.
struct PRLINEEXTRA {
    const IKKATUMEISAIDATA* IkkatuMeisaiData = nullptr;
    std::unique_ptr<IKKATUMEISAIDATA> IkkatuMeisaiCalcData;
    const IKKATUGOUKEIDATA* IkkatuData = nullptr;
    std::unique_ptr<IKKATUGOUKEIDATA> IkkatuCalcData;
    const SHOUGAKUSISANDATA* ShougakuData = nullptr;  // the small-amount row (not owned)
    std::shared_ptr<const SHOUGAKUSISANDATA> ShougakuCalcData;
    const SISANDATA* Sisan2Data = nullptr;  // the second section's asset row (not owned)
    std::shared_ptr<SISANDATA> Sisan2CalcData;
};

struct PRLINE {
    int32_t LineKubun = LINE_NONE;
    int32_t ChangePageFlag = 0;  // the page ends after this line
    int32_t GoukeiFlag = 0;      // 1 on a method total
    int32_t Kubun2 = 0;          // kind of the second section (two-section forms)
    int32_t Kubun1Blank = 0;     // blank in the first section, raised by a second-section row
    // The line-data object owns a line of a source-owned kind. A field of the
    // record only: a line-data object frees exactly the lines it made.
    int32_t OwnFlag = 0;
    const SISANDATA* SisanData = nullptr;      // the asset row (not owned)
    // Its record as the line was made: shared with the builder's row that
    // took it (a later rebuild of the builder makes new records and leaves
    // this one to the line); the ledger row itself when the builder took it.
    std::shared_ptr<SISANDATA> SisanCalcData;
    std::optional<PRITEMMAP> PRItemMap;  // absent on blank lines
    std::unique_ptr<std::unordered_map<int32_t, std::string>> KeyMap;
    std::unique_ptr<std::array<std::string, 4>> GoukeiKey;  // made on the first SetGoukeiKey
    std::unique_ptr<PRLINEEXTRA> ExtraData;               // made on the first MakeExtra

    // The records only a few forms' lines carry; all empty on other lines.
    const PRLINEEXTRA& Extra() const;
    // The same, made when the line has none, to be set.
    PRLINEEXTRA& MakeExtra();

    // The item of an id; none when the line has none.
    PRITEMREF FindItem(int32_t id) const;
    // The export text of the item of an id; empty when the line has none.
    std::string ItemText(int32_t id) const;
    // PRITEMMAP::AllAmountsExact of the line's items (true without any).
    bool AllAmountsExact() const { return !PRItemMap || PRItemMap->AllAmountsExact(); }
    // Makes the two maps of an item line.
    void MakeMaps();
    // Makes the item map of a line of a form over the form's slots. The key
    // map stays absent: no form fills it, and readers take an absent key map
    // as an empty one.
    void MakeItemMap(const std::shared_ptr<const PRITEMSLOTS>& slots);
};

// The selection record of one print item (AddOutPutItem).
struct OUTPUTITEM {
    int32_t ItemID = 0;
    int32_t TotalDisp = 0;  // 0: shown empty on total lines (kinds 2 and 10)
    int32_t GamenDisp = 0;  // 1: screen item
    int32_t PrintDisp = 0;  // 1: printed
    int32_t KeyDisp = 0;    // 1: the text comes from the KeyMap
    int32_t BlockNo = 0;    // 1 "BL_01", 2 "BL_02"
};

// The print settings of a line-data object.
struct PRSETTING {
    std::array<std::string, 4> TemplateFile;
    std::array<std::string, 4> DocName;
    std::array<std::string, 4> PrinterKey;
    int32_t LayoutIndex = 0;
    int32_t LinesPerPage = 5;
    int32_t PrintEmpty = 0;
    int32_t StartPage = 1;
    int32_t EndPage = -1;
    int32_t Copies = 1;
    int32_t ReportCode = 0;
    int32_t PrintKind = 0;
};
