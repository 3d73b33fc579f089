// The line-data base: item registrations, the general line building from the
// data source, page counts, screen pages, page breaks and the release of lines.
#include "schedule16/QVOutPut.h"

#include <unordered_set>

#include "schedule16/QVOutPutBase.h"

namespace {
const char kBadKind[] = "無効なデータ区分が設定されています。";
const char kNoKey[] = "編集元参照データエリアが存在しません。";

// Kinds that carry print items: detail lines, total lines and everything from 5 to LINE_LAST. Text
// and blank lines are handled apart by GetGamenData.
bool IsItemKind(int32_t kind) { return kind == LINE_MEISAI || kind == LINE_GOUKEI || (kind >= 5 && kind <= LINE_LAST); }

// The key text of an id; null when the line has none.
const std::string* KeyText(const PRLINE& line, int32_t id) {
    if (!line.KeyMap) return nullptr;
    auto it = line.KeyMap->find(id);
    return it == line.KeyMap->end() ? nullptr : &it->second;
}
}  // namespace

CQVOutPut::CQVOutPut() = default;

CQVOutPut::~CQVOutPut() = default;

CQVOutPutBase& CQVOutPut::OutPutBase() const {
    if (!m_pOutPutBase) throw MakeException("CQVOUTPUTBASE NULL POINTER");
    return *m_pOutPutBase;
}

int32_t CQVOutPut::LinesPerPage() const {
    // Every page operation needs at least one line a page.
    return m_Setting.LinesPerPage > 0 ? m_Setting.LinesPerPage : 1;
}

void CQVOutPut::AddOutPutItem(int32_t id, int32_t totalDisp, int32_t gamenDisp, int32_t printDisp, int32_t keyDisp,
                              int32_t blockNo) {
    m_Items[id] = OUTPUTITEM{id, totalDisp, gamenDisp, printDisp, keyDisp, blockNo};
}

// Takes ownership and hands back the plain pointer for m_Lines. The pointer stays good when
// m_OwnLines grows, since only the owning pointers move and not the lines.
PRLINE* CQVOutPut::Keep(std::unique_ptr<PRLINE> line) {
    if (!line) throw MakeException("STRUCT PRLINE NULL POINTER ERROR");
    m_OwnLines.push_back(std::move(line));
    return m_OwnLines.back().get();
}

// Pointers that are not in m_OwnLines are passed over, so callers may include lines of the data
// source. The caller takes the lines out of m_Lines itself, or dangling pointers would remain
// there.
void CQVOutPut::Free(const std::vector<PRLINE*>& gone) {
    if (gone.empty() || m_OwnLines.empty()) return;
    const std::unordered_set<const PRLINE*> set(gone.begin(), gone.end());
    std::erase_if(m_OwnLines, [&set](const std::unique_ptr<PRLINE>& line) { return set.contains(line.get()); });
}

void CQVOutPut::AppendLine(std::unique_ptr<PRLINE> line) { m_Lines.push_back(Keep(std::move(line))); }

void CQVOutPut::InsertLine(std::size_t at, std::unique_ptr<PRLINE> line) {
    // An index equal to the size is allowed and appends. The check runs before Keep, so a refused
    // line is never taken in.
    if (at > m_Lines.size()) throw MakeException("INDEX ERROR[ ARRAY SIZE OVER ]");
    m_Lines.insert(m_Lines.begin() + static_cast<std::ptrdiff_t>(at), Keep(std::move(line)));
}

void CQVOutPut::AddBlankLine() {
    auto line = std::make_unique<PRLINE>();
    line->LineKubun = LINE_BLANK;
    AppendLine(std::move(line));
}

void CQVOutPut::DropLines(std::size_t count) {
    if (count >= m_Lines.size()) {
        m_Lines.clear();
        m_OwnLines.clear();
        return;
    }
    // The pointers are copied before the erase, which would otherwise lose track of the lines to
    // free.
    const std::vector<PRLINE*> gone(m_Lines.begin(), m_Lines.begin() + static_cast<std::ptrdiff_t>(count));
    m_Lines.erase(m_Lines.begin(), m_Lines.begin() + static_cast<std::ptrdiff_t>(count));
    Free(gone);
}

int32_t CQVOutPut::GetTotalPage() {
    const auto count = static_cast<int32_t>(m_Lines.size());
    if (count == 0) return 1;
    const int32_t p = LinesPerPage();
    // Rounds up: 45 lines at 20 a page give 2 full pages and 1 for the remaining 5, so 3.
    return count / p + (count % p != 0 ? 1 : 0);
}

void CQVOutPut::MakeData() {
    QV_TRY
    ClearPrintData();
    CQVOutPutBase& base = OutPutBase();
    const int32_t count = base.GetLineCount();
    // These lines are not passed to Keep, so they stay the source's and have to outlive their stay
    // in m_Lines.
    for (int32_t i = 0; i < count; ++i) m_Lines.push_back(base.GetLineDataPtr(i));
    const int32_t p = LinesPerPage();
    const int32_t r = count % p;
    // With 20 lines a page, 45 lines leave a remainder of 5 and get 15 blanks, 40 lines get none,
    // and an empty source gets a full page of 20.
    const int32_t blanks = count == 0 ? p : (r != 0 ? p - r : 0);
    for (int32_t i = 0; i < blanks; ++i) AddBlankLine();
    QV_CATCH("MakeData")
}

void CQVOutPut::ClearPrintData() {
    QV_TRY
    // The lines the object made are freed, the source's left to it. A line of
    // a kind no one knows stops the clearing there: the lines before it are
    // let go of, it and the rest stay.
    std::size_t known = 0;
    while (known < m_Lines.size() && m_Lines[known]->LineKubun >= LINE_NONE && m_Lines[known]->LineKubun <= LINE_LAST)
        ++known;
    DropLines(known);
    // DropLines empties the array unless the scan stopped early, so a line still here is one of
    // unknown kind.
    if (!m_Lines.empty()) throw MakeException(kBadKind);
    QV_CATCH("ClearPrintData")
}

// Makes one map per line slot, with an empty text for each screen item. It has to run before
// ClearGamenData or GetGamenData, which raise when there are fewer slots than lines on a page.
void CQVOutPut::InitGamenData() {
    QV_TRY
    m_GamenData.clear();
    for (int32_t s = 0; s < LinesPerPage(); ++s) {
        GAMENDATA slot;
        for (const auto& [id, item] : m_Items)
            if (item.GamenDisp == 1) slot[id].clear();
        m_GamenData.push_back(std::move(slot));
    }
    QV_CATCH("InitGamenData")
}

void CQVOutPut::ClearGamenData() {
    QV_TRY
    if (m_GamenData.size() < static_cast<std::size_t>(LinesPerPage()))
        throw MakeException("INDEX ERROR[ ARRAY SIZE OVER ]");
    for (int32_t s = 0; s < LinesPerPage(); ++s)
        for (const auto& [id, item] : m_Items)
            if (item.GamenDisp == 1) m_GamenData[s][id].clear();
    QV_CATCH("ClearGamenData")
}

// The result is the object's own buffer, so the next call overwrites the texts of the page before.
// With no lines, any page number is accepted and gives blank slots.
std::vector<GAMENDATA>& CQVOutPut::GetGamenData(int32_t page) {
    QV_TRY
    if (m_GamenData.size() < static_cast<std::size_t>(LinesPerPage()))
        throw MakeException("INDEX ERROR[ ARRAY SIZE OVER ]");
    const auto count = static_cast<int32_t>(m_Lines.size());
    if (count == 0) {
        ClearGamenData();
        return m_GamenData;
    }
    if (page < 1 || page > GetTotalPage()) throw MakeException("範囲外のページが設定されました。");
    const int32_t p = LinesPerPage();
    const int32_t first = (page - 1) * p;
    int32_t last = first + p - 1;
    // A short last page fills only its first slots, so the screen items are cleared beforehand or
    // the previous page's texts would show below it. With 45 lines at 20 a page, page 3 runs from
    // index 40 to 44 and slots 5 to 19 stay blank.
    if (last > count - 1) {
        last = count - 1;
        ClearGamenData();
    }
    for (int32_t i = first; i <= last; ++i) {
        const PRLINE& line = *m_Lines[i];
        GAMENDATA& slot = m_GamenData[i % p];
        const int32_t kind = line.LineKubun;
        for (const auto& [id, item] : m_Items) {
            if (IsItemKind(kind)) {
                // The key setting wins over the screen setting: an item with both takes its text
                // from the line's KeyMap and never from its value.
                if (item.KeyDisp == 1) {
                    // Only these kinds must carry key texts, and a missing one raises. On the
                    // other item kinds the key items are blank.
                    const bool fromKey = kind == 2 || kind == 6 || kind == 8 || kind == 10 || kind == 13;
                    if (!fromKey) {
                        slot[id].clear();
                    } else {
                        const std::string* text = KeyText(line, id);
                        if (!text) throw MakeException(kNoKey);
                        slot[id] = *text;
                    }
                } else if (item.GamenDisp == 1) {
                    const PRITEMREF value = line.FindItem(id);
                    // The two total kinds leave out items not meant for totals. An item the line
                    // lacks also shows as empty text and is no error.
                    const bool hideOnTotal = (kind == LINE_GOUKEI || kind == LINE_SHOUGAKU_GOUKEI) && item.TotalDisp == 0;
                    slot[id] = hideOnTotal || !value ? std::string() : value->GamenText(line);
                }
            } else if (kind == LINE_TEXT) {
                // A text line shows its key items alone. Each of them must be in the KeyMap, and
                // the other screen items are blanked.
                if (item.KeyDisp == 1) {
                    const std::string* text = KeyText(line, id);
                    if (!text) throw MakeException(kNoKey);
                    slot[id] = *text;
                } else if (item.GamenDisp == 1) {
                    slot[id].clear();
                }
            } else if (kind == LINE_BLANK) {
                if (item.GamenDisp == 1) slot[id].clear();
            } else {
                throw MakeException(std::string(kBadKind) + "[LINE]");
            }
        }
    }
    return m_GamenData;
    QV_CATCH("GetGamenData")
}

// Going upwards, a flag moved to line i - 1 is not met again, so it moves exactly one line: flags
// 0,0,1,1 become 0,1,1,0. A second call would move them once more, so run it once per build and
// before ChangePage, which breaks after the flagged line.
void CQVOutPut::SiftChangePageFlag() {
    QV_TRY
    for (std::size_t i = 0; i < m_Lines.size(); ++i) {
        if (m_Lines[i]->ChangePageFlag != 1) continue;
        m_Lines[i]->ChangePageFlag = 0;
        if (i > 0) m_Lines[i - 1]->ChangePageFlag = 1;
    }
    if (!m_Lines.empty()) m_Lines[0]->ChangePageFlag = 0;
    QV_CATCH("SiftChangePageFlag")
}

void CQVOutPut::ChangePage() {
    QV_TRY
    const int32_t p = LinesPerPage();
    PRLINEARRAY placed;
    placed.reserve(m_Lines.size());
    std::vector<PRLINE*> gone;
    for (PRLINE* line : m_Lines) {
        // The position counts the lines placed so far and not those in m_Lines, as dropped and
        // added blanks shift everything after them.
        const auto c = static_cast<int32_t>(placed.size());
        if (line->LineKubun == LINE_BLANK && c % p == 0) {
            gone.push_back(line);  // a blank line would open a page
            continue;
        }
        placed.push_back(line);
        if (line->ChangePageFlag == 1) {
            // Fills up the page after a flagged line: at 20 lines a page, a flag on the 7th line
            // adds 13 blanks, and one on the 20th adds none. A last page without a flag is not
            // padded.
            while (placed.size() % p != 0) {
                auto blank = std::make_unique<PRLINE>();
                blank->LineKubun = LINE_BLANK;
                placed.push_back(Keep(std::move(blank)));
            }
        }
    }
    // The new layout is swapped in before the dropped blanks are freed, so m_Lines never lists a
    // freed line. Blanks of the data source are only unlisted.
    m_Lines.swap(placed);
    Free(gone);
    QV_CATCH("ChangePage")
}
