// The export run: the conditions check, then the document with its header
// and the form blocks of the selected editions, written through a temporary
// file beside the target that takes the target's name once it is complete.
#include "export/TagExport.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/Parallel.h"
#include "foundation/QVYMDCalc.h"
#include "export/mapping/TagExportTable.h"
#include "platform/base/HultErrorInfo.h"
#include "platform/files/ReplacementFile.h"
#include "platform/text/HultNumber.h"
#include "platform/text/NumberText.h"
#include "platform/xml/HultTDC.h"
#include "schedule16/QVHoujinzei.h"
#include "schedule16/QVOutPutB60S6XXX.h"

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";
constexpr const char* kTempPrefix = "QVHJ";

// Texts of a run that writes no file.
constexpr const char* kNothingToExport = "エクスポートする帳票にデータがありません。";
constexpr const char* kWriteFailed = "ファイルの書き込みに失敗しました。";
constexpr const char* kNotCp932 = "Shift_JIS に変換できない文字があるため、エクスポートできません。";
constexpr const char* kNotXml = "XML に書けない文字があるため、エクスポートできません。";

constexpr const char* kFootnoteUpper =
    "取得価額30万円未満の減価償却資産について措置法67の8の規定を適用している。また、適用した減価償却資産";

struct FOOTNOTE {
    const char* element;
    const char* upper;
    const char* lower;
};
constexpr FOOTNOTE kFootnotes[] = {
    {"TEIGAKU_OTHER", "TEIGAKU_BIKOU_UP", "TEIGAKU_BIKOU_DW"},
    {"TEIGAKU_OTHER_19", "TEIGAKU_19_BIKOU_UP", "TEIGAKU_19_BIKOU_DW"},
    {"TEIRITU_OTHER", "TEIRITU_BIKOU_UP", "TEIRITU_BIKOU_DW"},
    {"TEIRITU_OTHER_19", "TEIRITU_19_BIKOU_UP", "TEIRITU_19_BIKOU_DW"},
    {"LEASE_OTHER", "LEASE_BIKOU_UP", "LEASE_BIKOU_DW"},
};

// A run that ends without a file for a reason the user can act on.
struct TagRefusal {
    std::string text;
};

// An edition the conditions select and whose check found rows.
bool Passes(const TAGJOUKEN& jouken, const TAGEDITION& e) {
    return jouken[e.nFlagSlot] == 1 && jouken[e.nCountSlot] != 0;
}

// The small-amount footnote is asked for (it is written where it has a total).
bool FootnoteAsked(CQVData* dataSet) {
    return dataSet && dataSet->GetHoujinzei() && dataSet->GetHoujinzei()->GetJouken()->PRShougakuBikouKubun == 1;
}

bool IsCurrentEdition(const TAGEDITION& e) {
    const BEPPYOUEDITION* edition = FindEdition(e.nFormCode);
    return edition && edition->IsCurrent();
}

// "別表16(8)" for 160809.
std::string FormName(int32_t formCode) {
    return "別表16(" + std::to_string(formCode / 100 % 100) + ")";
}

std::string LastErrorCode() {
    std::string code;
    return HultCreateErrorInfo()->GetErrorCode(code);
}

std::string LastErrorText() {
    std::string text;
    return HultCreateErrorInfo()->GetErrorText(text);
}

// The document's text goes straight into the temporary file.
class FileOutput : public CHultTDCOutput {
public:
    explicit FileOutput(CReplacementFile& file) : m_file(file) {}
    int Write(const char* data, std::size_t size) override { return m_file.Write(data, size); }

private:
    CReplacementFile& m_file;
};

}  // namespace

// Builds the document of one run.
class CQVTagExport::Writer {
public:
    Writer(CQVTagExport& owner, CReplacementFile& file)
        : m_owner(owner), m_data(owner.m_Data), m_file(file), m_output(file) {}

    void Write() {
        if (m_file.Write(kDeclaration.data(), kDeclaration.size()) != 1) throw WriteFailure();
        m_pDocument = HultTDCCreateDocument();
        if (m_pDocument->Initialize(&m_output) != 1) throw Internal("Initialize");
        std::unique_ptr<CHultTDCTag1> root, report, system, basic, data;
        if (m_pDocument->GetRootTag(root) != 1) throw Internal("GetRootTag");
        Open(m_context, *root, "REPORT", report);
        Open(m_context, *report, "SYSTEM", system);
        const TAGBASEDATA base = m_data.GetBaseData();
        static const char* const kSystem[] = {"VERSION", "FUNCTIONID", "CONNECTEDPROGRAMVER", "PROGRAMNAME",
                                              "PROGRAMVER"};
        Add(m_context, *system, "GYOUMUPREFIX", "TL48");
        for (std::size_t i = 0; i < 5; ++i) Add(m_context, *system, kSystem[i], base.strData[i + 1]);
        Open(m_context, *report, "BASIC", basic);
        Add(m_context, *basic, "KOMONSAKINAME", base.strData[6]);
        Add(m_context, *basic, "JIGYOUNENDOFROM", base.strData[7]);
        Add(m_context, *basic, "JIGYOUNENDOTO", base.strData[8]);
        Open(m_context, *report, "DATA", data);
        // Each form's lines go once its block is written: they are not
        // needed again, and the memory of the whole export is not held.
        for (const TAGEDITION& edition : TagEditions()) {
            WriteBlock(*data, edition);
            m_data.FreeLines(edition.nFormCode);
        }
        m_context.clear();
        if (m_pDocument->Save() != 1) throw WriteFailure();
    }

    const std::string& Notice() const { return m_notice; }

private:
    bool Passes(const TAGEDITION& e) { return ::Passes(*m_data.GetJoukenPtr(), e); }

    void WriteBlock(CHultTDCTag1& data, const TAGEDITION& edition) {
        if (edition.kind == TagBlockKind::LumpSum) {
            WriteLumpSum(data, edition);
            return;
        }
        if (!Passes(edition)) return;
        std::string month;
        if (edition.kind == TagBlockKind::MonthPair) month = std::to_string(m_data.GetShougakuValue());
        std::unique_ptr<CHultTDCTag1> form;
        Open(m_context, data, edition.pszFormElement, form);
        for (int g : edition.nGroup) {
            if (g < 0) continue;
            WriteRows(*form, g, edition.kind == TagBlockKind::MonthPair ? &month : nullptr);
        }
        if (edition.pszFootnote) WriteFootnote(*form, edition.pszFootnote);
    }

    // The rows of a group: their text is made on all cores in parts of a
    // few rows each and placed in file order as each part is ready, a
    // bounded number of parts ahead (the text of a whole form is never
    // held). A failure is the first in file order, as row by row.
    void WriteRows(CHultTDCTag1& form, int group, const std::string* month) {
        // Every part placed is a hand-over between threads, which on a busy
        // machine costs more than the text of a few rows.
        constexpr int kRowsPerPart = 32;
        const int rows = m_data.GetDataSize(group);
        Names(group);  // made here: the workers only read them
        const int parts = (rows + kRowsPerPart - 1) / kRowsPerPart;
        // A part on every thread and a few done ahead of the one placed: the
        // text in flight (some 130 KB a part of the largest forms) is all
        // the write holds above the lines, and more parts ahead gain no time.
        constexpr int kPartsAhead = 4;
        const int window = std::min(parts, std::max<int32_t>(1, qvparallel::ThreadCount()) + kPartsAhead);
        // Part i is made in slot i % window; a slot's buffers serve every part it makes.
        std::vector<std::unique_ptr<CHultTDCPart>> slots(static_cast<std::size_t>(window));
        auto slot = [&](int64_t i) -> std::unique_ptr<CHultTDCPart>& { return slots[static_cast<std::size_t>(i % window)]; };
        qvparallel::ForEachIndexInOrder(
            parts, window, [] { return 0; },
            [&](int&, int64_t i) {
                std::unique_ptr<CHultTDCPart>& part = slot(i);
                if (!part) part = std::make_unique<CHultTDCPart>(form);
                CHultTDCTag1* parent = part->Parent();
                if (!parent) throw Internal("CHultTDCPart");
                std::string where;
                const int begin = static_cast<int>(i) * kRowsPerPart;
                for (int row = begin; row < std::min(rows, begin + kRowsPerPart); ++row)
                    WriteRow(where, *parent, group, row, row + 1, month);
            },
            [&](int64_t i) {
                if (form.AddPart(*slot(i)) != 1) throw Refused(m_context, GetTagGroupInfo(group)->pszRowElement);
            });
    }

    void WriteRow(std::string& where, CHultTDCTag1& form, int group, int row, int line, const std::string* month) {
        const char* rowElement = GetTagGroupInfo(group)->pszRowElement;
        where = std::string(rowElement) + " " + std::to_string(line) + "行目";
        std::unique_ptr<CHultTDCTag1> tag;
        Open(where, form, rowElement, tag);
        SetAttr(where, *tag, "line", std::to_string(line));
        WriteRecords(where, *tag, group, row, month);
    }

    // The records of a group valued for a row (-1: every value empty).
    void WriteRecords(const std::string& where, CHultTDCTag1& parent, int group, int row, const std::string* month) {
        const std::vector<CHultTDCName>& names = Names(group);
        const CQVTagExportData::TAGROW found = row < 0 ? CQVTagExportData::TAGROW{} : m_data.GetRow(group, row);
        int rowKind = -1;
        std::string pairValue;
        std::size_t pairName = 0;
        for (std::size_t j = 0; j < names.size(); ++j) {
            const std::string_view name = names[j].View();
            const int position = static_cast<int>(j);
            if (month && name.ends_with("_0540")) {
                // The month pair goes out together at its second record.
                pairValue = m_data.GetItemData(found, position, rowKind);
                pairName = j;
                continue;
            }
            if (month && name.ends_with("_0550")) {
                const bool empty = pairValue.empty() || pairValue == "0" || pairValue == *month;
                Add(where, parent, names[pairName], empty ? std::string() : pairValue);
                Add(where, parent, names[j], empty ? std::string() : *month);
                continue;
            }
            Add(where, parent, names[j], row < 0 ? std::string() : m_data.GetItemData(found, position, rowKind));
        }
    }

    // The element names of a group's records, checked once for the run.
    const std::vector<CHultTDCName>& Names(int group) {
        std::vector<CHultTDCName>& names = m_names[static_cast<std::size_t>(group)];
        if (names.empty()) {
            const CQVTagExportTable& table = m_data.GetTable();
            names.reserve(static_cast<std::size_t>(table.GetSize(group)));
            for (int j = 0; j < table.GetSize(group); ++j) names.emplace_back(table.GetAt(group, j)->strTagName);
        }
        return names;
    }

    void WriteLumpSum(CHultTDCTag1& data, const TAGEDITION& edition) {
        const int32_t code = edition.nFormCode;
        const int32_t touki = m_data.GetToukiData(code);
        const int32_t start = m_data.GetStartIndex(code);
        const int32_t end = m_data.GetEndIndex(code);
        if (!Passes(edition)) return;
        // The form has one current-period column. Of the two lines one
        // business year can have (method 1, then method 2) the method-1 line
        // goes into it and the user is told of the other; more than two
        // come only from damaged data, and which one belongs there is not
        // known, so the data is refused as it stands.
        if (touki > 2)
            throw TagRefusal{FormName(code) + "の一括償却資産に、当期分の行が" + std::to_string(touki) +
                             "行あります。当期分は1行しか出力できません。"};
        NoteDroppedRows(edition, start, end);
        if (touki == 2) NoteSecondCurrentRow(edition);
        std::unique_ptr<CHultTDCTag1> form, current;
        Open(m_context, data, edition.pszFormElement, form);
        int line = 0;
        for (int32_t r = start; end >= 0 && r <= end; ++r)
            WriteRow(m_context, *form, edition.nGroup[0], r, ++line, nullptr);
        m_context = "IKKATU_TOUKI";
        Open(m_context, *form, "IKKATU_TOUKI", current);
        WriteRecords(m_context, *current, edition.nGroup[1], touki >= 1 ? m_data.GetToukiIndex(code) : -1, nullptr);
    }

    // Rows with content before the detail range have no column on the form.
    void NoteDroppedRows(const TAGEDITION& edition, int32_t start, int32_t end) {
        if (end < 0) return;
        int dropped = 0;
        const PRLINEARRAY& lines = m_data.GetOutPut(edition.nFormCode)->GetLineArray();
        for (int32_t i = 0; i < start; ++i)
            if (lines[static_cast<std::size_t>(i)]->LineKubun != LINE_BLANK) ++dropped;
        if (dropped == 0) return;
        AddNotice(FormName(edition.nFormCode) + "の一括償却資産のうち、前期以前の古い" + std::to_string(dropped) +
                  "行は様式の5欄に入りきらないため出力していません。");
    }

    // The current-period line after the one written (the last line). Its
    // total comes from the builder's computed copy of the group row: the
    // ledger's row as read holds none.
    void NoteSecondCurrentRow(const TAGEDITION& edition) {
        const PRLINE& line = *m_data.GetOutPut(edition.nFormCode)->GetLineArray().back();
        const PRLINEEXTRA& extra = line.Extra();
        const IKKATUGOUKEIDATA* row = extra.IkkatuCalcData ? extra.IkkatuCalcData.get() : extra.IkkatuData;
        AddNotice(FormName(edition.nFormCode) + "の一括償却資産のうち、当期分の2行目（取得価額合計" +
                  CHultNumber(row ? row->SyutokukakakuGoukei : 0).GetString(64, 15, 15, 0, 0) +
                  "円）は様式の当期分の欄に入りきらないため出力していません。");
    }

    void AddNotice(const std::string& text) {
        if (!m_notice.empty()) m_notice += "\n";
        m_notice += text;
    }

    void WriteFootnote(CHultTDCTag1& form, const char* element) {
        if (!FootnoteAsked(m_owner.m_pData)) return;
        const double total = m_data.GetShougakuGoukei();
        if (total == 0) return;
        for (const FOOTNOTE& f : kFootnotes) {
            if (std::string_view(f.element) != element) continue;
            m_context = element;
            std::unique_ptr<CHultTDCTag1> tag;
            Open(m_context, form, element, tag);
            SetAttr(m_context, *tag, "Page", "1");
            Add(m_context, *tag, f.upper, kFootnoteUpper);
            Add(m_context, *tag, f.lower,
                "の取得価額の合計額は" + CHultNumber(total).GetString(64, 15, 15, 0, 0) +
                    "円であり、その明細は別途保管している。");
        }
    }

    // `where` tells the document's place in a refusal (see Refused).
    void Open(const std::string& where, CHultTDCTag1& parent, const char* name, std::unique_ptr<CHultTDCTag1>& tag) {
        if (parent.AddTag(name, tag) != 1) throw Refused(where, name);
    }
    void Add(const std::string& where, CHultTDCTag1& parent, const std::string& name, const std::string& value) {
        if (parent.AddTag(name, value, HULTTDC_TAGMODE) != 1) throw Refused(where, name);
    }
    void Add(const std::string& where, CHultTDCTag1& parent, const CHultTDCName& name, const std::string& value) {
        if (parent.AddTag(name, value, HULTTDC_TAGMODE) != 1) throw Refused(where, std::string(name.View()));
    }
    void SetAttr(const std::string& where, CHultTDCTag1& tag, const char* name, const std::string& value) {
        if (tag.SetAttr(name, value) != 1) throw Refused(where, name);
    }

    // A refused addition: a value the file cannot hold is the user's to
    // mend; a failed write is the disk's; anything else is the program's.
    // The error of the calling thread tells which.
    TagRefusal Refused(const std::string& context, const std::string& name) const {
        const std::string code = LastErrorCode();
        const std::string where = "要素 " + name + (context.empty() ? "" : "（" + context + "）");
        if (code == hulttdc::kNotCp932) return TagRefusal{std::string(kNotCp932) + "\n" + where + ": " + LastErrorText()};
        if (code == hulttdc::kBadValue) return TagRefusal{std::string(kNotXml) + "\n" + where + ": " + LastErrorText()};
        if (code == hulttdc::kOutput) return WriteFailure();
        throw Internal("AddTag " + name);
    }

    TagRefusal WriteFailure() const {
        return TagRefusal{ExportFileErrorText(kWriteFailed, m_file)};
    }

    CQVException Internal(const std::string& what) const {
        return m_owner.MakeException("TAG DOCUMENT ERROR [" + what + "] " + LastErrorText());
    }

    CQVTagExport& m_owner;
    CQVTagExportData& m_data;
    CReplacementFile& m_file;
    FileOutput m_output;
    std::unique_ptr<CHultTDCDocument1> m_pDocument;  // goes before the output it writes to
    std::string m_context;   // where the document stands, for messages (the calling thread's)
    std::array<std::vector<CHultTDCName>, TAG_GROUP_COUNT> m_names;
    std::string m_notice;
};

// Everything the lines of a check are made from: the data set and its
// content, the line-data objects, and the conditions the builders read (the
// profile, the period, the shared and per-form schedule settings) with the
// form flags of the export conditions.
struct CQVTagExport::LineStamp {
    using BLOCK = std::variant<std::monostate, BEPINFO_JOUKEN, BEPINFO_JOUKEN_A, BEPINFO_JOUKEN_D>;
    const CQVData* data = nullptr;
    uint64_t content = 0;
    uint64_t lines = 0;
    KANYOSAKIDATA profile;
    NENDODATA nendo;
    HOUJINZEI_JOUKEN jouken;
    std::array<BLOCK, kBeppyouCount> blocks;
    std::vector<int32_t> flags;
    bool operator==(const LineStamp&) const = default;
};

CQVTagExport::CQVTagExport() = default;
CQVTagExport::~CQVTagExport() = default;

CQVTagExport::LineStamp CQVTagExport::MakeLineStamp() const {
    LineStamp stamp;
    stamp.data = m_pData;
    stamp.content = m_pData->GetContentStamp();
    stamp.lines = m_Data.GetLineGeneration();
    stamp.profile = *m_pData->GetKanyosaki()->GetKanyosakiData();
    if (const CQVYMDCalc* calc = m_pData->GetYMDCalc()) calc->GetNendoData(&stamp.nendo);
    if (CQVHoujinzei* houjinzei = m_pData->GetHoujinzei()) {
        stamp.jouken = *houjinzei->GetJouken();
        for (std::size_t i = 0; i < kBeppyouCount; ++i) {
            CQVBepInfo* holder = houjinzei->GetBepInfo(kBeppyouEditions[i].code);
            if (!holder) continue;
            const BEPINFO_JOUKEN* block = holder->GetDataPtr();
            if (dynamic_cast<const CQVBepInfoOneTable*>(holder))
                stamp.blocks[i] = *static_cast<const BEPINFO_JOUKEN_A*>(block);
            else if (dynamic_cast<const CQVBepInfoTwoTable*>(holder))
                stamp.blocks[i] = *static_cast<const BEPINFO_JOUKEN_D*>(block);
            else
                stamp.blocks[i] = *block;
        }
    }
    const TAGJOUKEN& tag = *m_Data.GetJoukenPtr();
    for (const TAGEDITION& e : TagEditions()) stamp.flags.push_back(tag[e.nFlagSlot]);
    return stamp;
}

void CQVTagExport::SetData(CQVData* data) {
    m_pData = data;
    m_Data.SetData(data);
}

int CQVTagExport::CheckTagData() {
    QV_TRY
    TAGJOUKEN& jouken = *m_Data.GetJoukenPtr();
    bool selected = false;
    for (const TAGEDITION& e : TagEditions()) {
        jouken[e.nCountSlot] = 0;
        selected = selected || (IsCurrentEdition(e) && jouken[e.nFlagSlot] != 0);
    }
    if (!selected) return 0;
    if (!m_pData || !m_pData->GetKanyosaki()) throw MakeException("CQVDATA NULL POINTER ERROR");
    const int32_t nendoTo = m_pData->GetKanyosaki()->GetKanyosakiData()->JigyonendoTo.YMD;
    // Only the edition the fiscal-year end chooses can be written: only its
    // rows count, so a file is never reported written with nothing in it,
    // and only its lines are built.
    const std::array<int32_t, 6> chosen = ChooseTagEditions(nendoTo).All();
    LineStamp now = MakeLineStamp();
    if (!m_pBuilt || !(*m_pBuilt == now)) {
        m_pBuilt.reset();
        m_Data.ResetData(std::vector<int32_t>(chosen.begin(), chosen.end()));
        now.lines = m_Data.GetLineGeneration();
        m_pBuilt = std::make_unique<LineStamp>(std::move(now));
    }
    int result = 0;
    for (int32_t code : chosen) {
        const TAGEDITION& e = *TagEditionOfForm(code);
        const int32_t rows = m_Data.GetDataSize(e.nGroup[0]);
        jouken[e.nCountSlot] = rows;
        if (e.nToukiSlot >= 0) jouken[e.nToukiSlot] = m_Data.GetToukiData(code);
        if (jouken[e.nFlagSlot] == 1 && rows != 0) result = 1;
    }
    return result;
    QV_CATCH("CheckTagData")
}

namespace {

std::string ExportFileText(const std::string& lead, const std::string& target, const std::string& reason) {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(target, ec);
    return lead + "\n" + reason + "\n保存先：" + path.parent_path().string() + "\nファイル名：" +
           path.filename().string();
}

// The refusal of an amount outside the exact range: the form, the place on
// it and the element, as the writer names a refused value.
std::string InexactAmountText(int32_t formCode, const std::string& place, const std::string& element,
                              const std::string& where) {
    return FormName(formCode) + "の" + place + "の金額が大きすぎるため、エクスポートできません（金額は絶対値で" +
           CHultNumber(kExactAmountBound - 1).GetString(CHultNumber::GS_GROUP) + "円までです）。\n要素 " + element +
           "（" + where + "）";
}

}  // namespace

std::string CQVTagExport::FindInexactAmount() {
    QV_TRY
    // The first row of `first` to `last` of a group with such an amount, and
    // its record (-1 when none).
    auto firstOf = [&](int group, int32_t first, int32_t last, int32_t& row) {
        for (row = first; row <= last; ++row)
            if (const int at = m_Data.FindInexactAmount(m_Data.GetRow(group, row)); at >= 0) return at;
        return -1;
    };
    auto element = [&](int group, int at) { return m_Data.GetTable().GetAt(group, at)->strTagName; };
    for (const TAGEDITION& e : TagEditions()) {
        if (!Passes(*m_Data.GetJoukenPtr(), e)) continue;
        const int32_t code = e.nFormCode;
        // Numbered as the writer numbers them: the lump-sum detail rows from
        // the first the form has a column for.
        const bool lumpSum = e.kind == TagBlockKind::LumpSum;
        const std::array<int, 2> groups = lumpSum ? std::array<int, 2>{e.nGroup[0], -1} : e.nGroup;
        for (int g : groups) {
            if (g < 0) continue;
            const int32_t first = lumpSum ? m_Data.GetStartIndex(code) : 0;
            const int32_t last = lumpSum ? m_Data.GetEndIndex(code) : m_Data.GetDataSize(g) - 1;
            int32_t row = 0;
            if (const int at = firstOf(g, first, last, row); at >= 0) {
                const std::string line = std::to_string(row - first + 1) + "行目";
                return InexactAmountText(code, line, element(g, at),
                                         std::string(GetTagGroupInfo(g)->pszRowElement) + " " + line);
            }
        }
        if (lumpSum && m_Data.GetToukiData(code) >= 1) {
            const int32_t touki = m_Data.GetToukiIndex(code);
            int32_t row = 0;
            if (const int at = firstOf(e.nGroup[1], touki, touki, row); at >= 0)
                return InexactAmountText(code, "当期分", element(e.nGroup[1], at), "IKKATU_TOUKI");
        }
        if (!e.pszFootnote || !FootnoteAsked(m_pData) || IsExactAmount(m_Data.GetShougakuGoukei())) continue;
        for (const FOOTNOTE& f : kFootnotes)
            if (std::string_view(f.element) == e.pszFootnote)
                return InexactAmountText(code, "注記", f.lower, f.element);
    }
    return {};
    QV_CATCH("FindInexactAmount")
}

std::string ExportFileErrorText(const std::string& lead, const std::string& target, int error) {
    struct REASON {
        int errors[2];
        const char* text;
    };
    static constexpr REASON kReasons[] = {
        {{ENOENT, ENOTDIR}, "保存先のフォルダーが存在しません。"},
        {{EACCES, EPERM}, "保存先のフォルダーに書き込む権限がありません。"},
        {{EROFS, EROFS}, "保存先は読み取り専用のため書き込めません。"},
        {{ENOSPC, EDQUOT}, "ディスクの空き容量が不足しています。"},
        {{EFBIG, EFBIG}, "ファイルが大きすぎるため書き込めません。"},
        {{EBUSY, ETXTBSY}, "ファイルが他のプログラムで使用中です。"},
        {{EISDIR, EEXIST}, "保存先に同じ名前のフォルダーなど、ファイル以外のものがあります。"},
        {{ELOOP, ELOOP}, "保存先のファイルがシンボリックリンクのため置き換えられません。"},
        {{ENAMETOOLONG, ENAMETOOLONG}, "ファイル名または保存先の名前が長すぎます。"},
    };
    std::string reason = "ファイルを書き込めませんでした。";
    if (error != 0) reason += "(エラー番号 " + std::to_string(error) + ")";
    for (const REASON& r : kReasons)
        if (error == r.errors[0] || error == r.errors[1]) reason = r.text;
    return ExportFileText(lead, target, reason);
}

std::string ExportFileErrorText(const std::string& lead, const CReplacementFile& file) {
    // Its error number, EPERM, would read as the folder's permission.
    if (file.GetRefusal() == CReplacementFile::Refusal::OtherOwner)
        return ExportFileText(lead, file.GetTargetPath(),
                              "保存先のファイルは別のユーザーまたはグループが所有しているため置き換えられません。");
    if (file.GetRefusal() == CReplacementFile::Refusal::TemporaryName)
        return ExportFileText(lead, file.GetTargetPath(), kTemporaryNameReason);
    return ExportFileErrorText(lead, file.GetTargetPath(), file.GetErrorNumber());
}

int CQVTagExport::GetTempFileNameQv(const std::string& target, CReplacementFile& file) {
    if (file.Create(target, kTempPrefix) == 1) return 1;
    SetErrorDescription(ExportFileErrorText(kExportCreateFailed, file));
    return 0;
}

int CQVTagExport::MakeTagData(std::string path) {
    m_strErrorDescription.clear();
    m_strNotice.clear();
    try {
        if (CheckTagData() != 1) {
            SetErrorDescription(kNothingToExport);
            return 0;
        }
        // Refused before anything, a temporary file included, is written.
        if (std::string refusal = FindInexactAmount(); !refusal.empty()) {
            SetErrorDescription(refusal);
            return 0;
        }
        CReplacementFile file;  // removes its temporary file on every way out but the commit
        if (GetTempFileNameQv(path, file) != 1) return 0;
        Writer writer(*this, file);
        writer.Write();
        if (file.Commit() != 1) {
            SetErrorDescription(ExportFileErrorText(kWriteFailed, file));
            return 0;
        }
        m_strNotice = writer.Notice();
        return 1;
    } catch (const TagRefusal& refusal) {
        SetErrorDescription(refusal.text);
        return 0;
    } catch (CQVException& e) {
        AddErrorTrail(e, "MakeTagData()");
        SetErrorDescription(e.GetMessage());
        throw;
    }
}
