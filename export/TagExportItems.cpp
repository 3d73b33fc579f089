// The text of every element of a row: the print item that the mapping record
// names for the row kind of the line, or the value an edition works out
// itself (ZOKUSEI, date parts, month counts, cleaned texts).
#include "export/TagExportData.h"

#include <charconv>
#include <tuple>

#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "export/mapping/TagExportTable.h"
#include "foundation/QVFunc.h"
#include "foundation/QVYMDCalc.h"
#include "platform/text/NumberText.h"
#include "platform/text/Sjis.h"
#include "schedule16/QVHoujinzei.h"
#include "schedule16/QVOutPutB60S6XXX.h"

namespace {

// The name of an edition's operation: "_Get" "1602" "QVZokusei" "H19".
std::string OperationName(int32_t formCode, const char* prefix, const char* stem) {
    // The suffix splits after four characters: "1602H19" with "_Bep" and "ItemData" gives
    // "_Bep1602ItemDataH19()". The form code must be one that BeppyouIndex knows, because its
    // result indexes the table directly.
    const std::string suffix = kBeppyouEditions[static_cast<std::size_t>(BeppyouIndex(formCode))].suffix;
    return prefix + suffix.substr(0, 4) + stem + suffix.substr(4) + "()";
}

// A text without leading digits leaves id at 0, which the readers of elem.code take as "no print
// item for this row kind".
int32_t ParseCode(const std::string& code) {
    int32_t id = 0;
    std::from_chars(code.data(), code.data() + code.size(), id);  // the leading digits
    return id;
}

std::string Number(int32_t n) { return std::to_string(n); }

// Era names of the editions that name the eras by a table of their own.
std::string TableEraName(int32_t era) {
    // Era numbers start at 1, so 3 reads entry 2. A number outside 1 to 4 gives an empty text
    // instead of a read past the table.
    static const char* const kNames[] = {"明治", "大正", "昭和", "平成"};
    return era >= 1 && era <= 4 ? kNames[era - 1] : "";
}

// drop is a set of single characters, not a substring: dropping "()," from "(1,234)" leaves
// "1234".
std::string Without(std::string text, std::string_view drop) {
    std::erase_if(text, [&](char c) { return drop.find(c) != std::string_view::npos; });
    return text;
}

// SisanCalcData wins when both are set. The result may be null and stays owned elsewhere, so
// callers test it and don't delete it.
const SISANDATA* AssetOf(const PRLINE& line) {
    return line.SisanCalcData ? line.SisanCalcData.get() : line.SisanData;
}
// The preference is the other way round from AssetOf: the plain pointer comes first and the Calc
// one is the fallback. The same holds for ShougakuOf.
const IKKATUGOUKEIDATA* IkkatuOf(const PRLINE& line) {
    return line.Extra().IkkatuData ? line.Extra().IkkatuData : line.Extra().IkkatuCalcData.get();
}
const SHOUGAKUSISANDATA* ShougakuOf(const PRLINE& line) {
    return line.Extra().ShougakuData ? line.Extra().ShougakuData : line.Extra().ShougakuCalcData.get();
}

// For date parts, where zero means not filled in and has to leave the element empty instead of
// writing "0".
std::string NonZero(int32_t n) { return n == 0 ? std::string() : Number(n); }

}  // namespace

// Joins each mapping record with the rule that produces its text. For each group the worked-out
// tag names are collected first, then the table's records are walked in order, so an element's
// position equals its record's position in the table. The table must be filled beforehand, and a
// second call would append the elements again.
void CQVTagExportData::BuildElements() {
    using R = ElemRule;
    for (int g = 0; g < TAG_GROUP_COUNT; ++g) {
        const TAGEDITION& edition = *TagEditionOfGroup(g);
        const std::string family = GetTagGroupInfo(g)->pszRowElement;
        std::unordered_map<std::string, std::pair<ElemRule, int>> worked;
        // The key is the full tag name, row element plus suffix, because that is what the records
        // are matched by below.
        auto add = [&](const std::string& suffix, ElemRule rule, int arg) { worked[family + suffix] = {rule, arg}; };
        // Under rule D, RowKind tells just blank rows from the others and ZokuseiText has no value
        // to give, so no such element is set up.
        if (edition.rule != TagRowRule::D) add("_ZOKUSEI", R::Zokusei, 0);
        switch (edition.worked) {
            case TagWorked::A:
                // Gives _0410, _0420 and _0430 the parts 0, 1 and 2 of GetYMDData: era, year and
                // month of acquisition.
                for (int i = 0; i < 3; ++i) add("_04" + Number(1 + i) + "0", R::YMD, i);
                // The argument is the selector of GetTukisuuPart, which cuts both elements out of
                // the same kind of seven-byte item text.
                add("_0440", R::TukisuuPart, 1);
                add("_0450", R::TukisuuPart, 0);
                break;
            case TagWorked::C:
                add("_0450", R::Keikasoti, 0);
                add("_2510", R::NoParen, 0);
                add("_2610", R::NoParenComma, 0);
                // The cases build on each other: C adds three rules to those of B, and B adds two
                // to those of D. Reordering the labels would change which editions get which
                // rules.
                [[fallthrough]];
            case TagWorked::B:
                add("_0540", R::Tukisuu, 0);
                add("_0550", R::PeriodMonths, 0);
                [[fallthrough]];
            case TagWorked::D:
                for (int i = 0; i < 4; ++i) add("_04" + Number(1 + i) + "0", R::YMD, i);
                for (int i = 0; i < 3; ++i) add("_05" + Number(1 + i) + "0", R::YMD, 4 + i);
                break;
            case TagWorked::DE:
                for (int i = 0; i < 4; ++i) add("_04" + Number(1 + i) + "0", R::YMD, i);
                for (int i = 0; i < 3; ++i) add("_05" + Number(1 + i) + "0", R::YMD, 4 + i);
                // The arguments run on through both lease dates: _1110 gets part 7, the era of the
                // first, and _1150 gets part 11, the era of the second.
                for (int i = 0; i < 8; ++i) add("_11" + Number(1 + i) + "0", R::YMD, 7 + i);
                break;
            case TagWorked::FTable:
            case TagWorked::FEra:
                if (g != edition.nGroup[0]) break;  // the one-time write-off rows work out nothing else
                // Argument 1 takes the era name from TableEraName, 0 from GetEraNameOf.
                add("_0210", R::KintouEra, edition.worked == TagWorked::FTable ? 1 : 0);
                add("_0220", R::KintouPart, 1);
                add("_0230", R::KintouPart, 2);
                break;
            case TagWorked::G:
            case TagWorked::GNoEra:
                if (g != edition.nGroup[0]) break;  // the current-period element works out nothing
                if (edition.worked == TagWorked::G) {
                    add("_0105", R::IkkatuEra, 0);
                    add("_0135", R::IkkatuEra, 1);
                }
                // The tens digit of the argument picks the date and the units digit the part:
                // _0120 gets 2, the month of NendoFrom, and _0150 gets 12, the month of NendoTo.
                for (int i = 0; i < 3; ++i) add("_01" + Number(1 + i) + "0", R::IkkatuPart, 1 + i);
                for (int i = 0; i < 3; ++i) add("_01" + Number(4 + i) + "0", R::IkkatuPart, 11 + i);
                break;
            case TagWorked::HAcquisition:
            case TagWorked::HService: {
                const bool service = edition.worked == TagWorked::HService;
                // For this rule the argument picks date and name source together: 0 is
                // KyouyouNengappi through GetEraNameOf, 1 is SyutokuNengappi through TableEraName.
                add("_0410", R::ShougakuEra, service ? 0 : 1);
                add("_0420", R::ShougakuPart, service ? 11 : 1);
                add("_0430", R::ShougakuPart, service ? 12 : 2);
                break;
            }
        }
        if (edition.kind == TagBlockKind::Deferred) {  // either family's ZOKUSEI name
            // Both names are entered for every group of this kind. A name that no record of the
            // group carries has no effect, since the map is searched by record names.
            worked["KINTOUSHOUKYAKU_MEISAI_ZOKUSEI"] = {R::Zokusei, 0};
            worked["ICHIJISHOUKYAKU_MEISAI_ZOKUSEI"] = {R::Zokusei, 0};
        }
        GROUPELEMS& group = m_Groups[static_cast<std::size_t>(g)];
        for (int pos = 0; pos < m_pTable->GetSize(g); ++pos) {
            const TAGTABLEDATA* record = m_pTable->GetAt(g, pos);
            // Item is the default rule: the element writes the print item's own text. The table
            // keeps ownership of the record, so it must not be cleared while the elements are in
            // use.
            ELEM elem{record, {}, R::Item, 0};
            // The codes are turned into numbers once here, so that reading a row costs an array
            // access instead of a parse per element.
            for (int k = 0; k < TAG_CODE_COUNT; ++k)
                elem.code[static_cast<std::size_t>(k)] = ParseCode(record->strCode[static_cast<std::size_t>(k)]);
            if (auto it = worked.find(record->strTagName); it != worked.end())
                std::tie(elem.rule, elem.arg) = it->second;
            group.elems.push_back(elem);
            group.position.emplace(record->strTagName, pos);
        }
    }
}

std::string CQVTagExportData::GetItemData(int group, std::string_view tagName, int row) {
    if (group < 0 || group >= TAG_GROUP_COUNT) return {};
    const GROUPELEMS& elems = m_Groups[static_cast<std::size_t>(group)];
    auto it = elems.position.find(tagName);
    if (it == elems.position.end()) return {};
    // A negative kind means "not worked out yet", so KindOfRow determines it for this single
    // element.
    int rowKind = -1;
    return GetItemData(group, it->second, row, rowKind);
}

// rowKind is the caller's cache: start it at -1 for each row and pass the same variable for all
// elements of that row. Carrying it over to another row would read the codes of the wrong kind.
std::string CQVTagExportData::GetItemData(int group, int position, int row, int& rowKind) {
    QV_TRY
    if (!TagEditionOfGroup(group)) return {};
    const GROUPELEMS& elems = m_Groups[static_cast<std::size_t>(group)];
    if (position < 0 || static_cast<std::size_t>(position) >= elems.elems.size()) return {};
    return RowItem(FindRow(group, row), position, rowKind);
    QV_CATCH("GetItemData")
}

// Finds the line once, so that a caller writing all elements of a row can use the overload taking
// a TAGROW. An unknown group gives a row without edition, which that overload answers with empty
// texts.
CQVTagExportData::TAGROW CQVTagExportData::GetRow(int group, int row) {
    QV_TRY
    return FindRow(group, row);
    QV_CATCH("GetItemData")
}

std::string CQVTagExportData::GetItemData(const TAGROW& row, int position, int& rowKind) {
    QV_TRY
    if (!row.edition || !row.line) return {};
    // row.group needs no check of its own, because FindRow sets an edition just for groups that
    // have one.
    const GROUPELEMS& elems = m_Groups[static_cast<std::size_t>(row.group)];
    if (position < 0 || static_cast<std::size_t>(position) >= elems.elems.size()) return {};
    return RowItem(row, position, rowKind);
    QV_CATCH("GetItemData")
}

CQVTagExportData::TAGROW CQVTagExportData::FindRow(int group, int row) const {
    TAGROW found;
    found.edition = TagEditionOfGroup(group);
    found.group = group;
    if (!found.edition) return found;
    try {
        // The pointer refers to the line where it is stored, so a TAGROW must not outlive the
        // edition's lines.
        found.line = &Line(*found.edition, row);
        // With 10 lines, row 9 is the last. RowKind needs this to tell the closing total from the
        // totals before it.
        found.last = static_cast<std::size_t>(row) + 1 == Lines(*found.edition).size();
    } catch (CQVException& e) {
        AddErrorTrail(e, OperationName(found.edition->nFormCode, "_Bep", "ItemData"));
        throw;
    }
    return found;
}

// Does no checks itself: the callers have already made sure of the edition, the line and the
// position.
std::string CQVTagExportData::RowItem(const TAGROW& row, int position, int& rowKind) {
    try {
        return ElementText(row, m_Groups[static_cast<std::size_t>(row.group)].elems[static_cast<std::size_t>(position)],
                           rowKind);
    } catch (CQVException& e) {
        AddErrorTrail(e, OperationName(row.edition->nFormCode, "_Bep", "ItemData"));
        throw;
    }
}

int32_t CQVTagExportData::KindOfRow(const TAGROW& row, int& rowKind, bool zokusei) {
    // After the first success the stored kind is reused. When RowKind throws, rowKind keeps its
    // negative value and the next element tries again.
    if (rowKind >= 0) return rowKind;
    const TAGEDITION& edition = *row.edition;
    try {
        rowKind = RowKind(edition, row.group, *row.line, row.last);
    } catch (CQVException& e) {
        AddErrorTrail(e, OperationName(edition.nFormCode, "_Get", "QVZokusei"));
        // The entries go from inner to outer operation, and RowItem appends its own after them.
        // GetHJZokusei leaves the same two entries in the same order.
        if (zokusei) AddErrorTrail(e, OperationName(edition.nFormCode, "_Get", "HJZokusei"));
        throw;
    }
    return rowKind;
}

// Returns the position of the first element that would write a floating-point amount failing
// IsExactAmount, or -1 if there is none. Lines whose amounts are all exact are dismissed before
// any element is looked at.
int CQVTagExportData::FindInexactAmount(const TAGROW& row) {
    if (!row.edition || !row.line || row.line->AllAmountsExact()) return -1;
    const std::vector<ELEM>& elems = m_Groups[static_cast<std::size_t>(row.group)].elems;
    int rowKind = -1;
    try {
        for (std::size_t j = 0; j < elems.size(); ++j) {
            const ELEM& elem = elems[j];
            // Only these rules write the item's own text.
            if (elem.rule != ElemRule::Item && elem.rule != ElemRule::NoParen && elem.rule != ElemRule::NoParenComma)
                continue;
            // The kind is worked out at the first element that gets here and then reused, so a row
            // without such elements can't fail on its kind.
            const int32_t id = elem.code[static_cast<std::size_t>(KindOfRow(row, rowKind, false))];
            const PRITEMREF item = id == 0 ? PRITEMREF() : row.line->FindItem(id);
            if (item && item.ItemKubun == ITEM_DOUBLE && !IsExactAmount(item.Double())) return static_cast<int>(j);
        }
    } catch (CQVException& e) {
        AddErrorTrail(e, OperationName(row.edition->nFormCode, "_Bep", "ItemData"));
        throw;
    }
    return -1;
}

// Works in two stages. The first switch serves rules that need no print item; the rest must find a
// code for the row kind and an item on the line, or the element stays empty. A date under rule YMD
// is therefore left out where the record has no code, even if the asset has that date.
std::string CQVTagExportData::ElementText(const TAGROW& row, const ELEM& elem, int& rowKind) {
    const TAGEDITION& edition = *row.edition;
    using R = ElemRule;
    const PRLINE& line = *row.line;
    const bool detail = line.LineKubun == LINE_MEISAI;
    auto kindOfRow = [&](bool zokusei) { return KindOfRow(row, rowKind, zokusei); };
    switch (elem.rule) {  // early elements: worked out without the mapping record
        case R::Zokusei: return ZokuseiText(edition, kindOfRow(true));
        case R::Keikasoti: {
            const SISANDATA* asset = AssetOf(line);
            if (!asset) return {};
            // Both fields must be 1. Any other combination gives "0", while a line without an
            // asset gives an empty text.
            return asset->KeikasotiKubun == 1 && asset->Keikasoti == 1 ? "1" : "0";
        }
        case R::KintouEra: {
            const SISANDATA* asset = AssetOf(line);
            // An era is not written without its year, so a zero EraYear empties this element as
            // well.
            if (!detail || !asset || asset->SyutokuNengappi.EraYear == 0) return {};
            const int32_t era = asset->SyutokuNengappi.Era;
            if (elem.arg == 1) return TableEraName(era);
            return era > 0 ? GetEraNameOf(era, 4) : std::string();
        }
        case R::KintouPart: {
            const SISANDATA* asset = AssetOf(line);
            if (!detail || !asset) return {};
            return NonZero(elem.arg == 1 ? asset->SyutokuNengappi.EraYear : asset->SyutokuNengappi.Month);
        }
        case R::IkkatuEra: {
            const IKKATUGOUKEIDATA* ikkatu = IkkatuOf(line);
            if (!detail || !ikkatu) return {};
            const int32_t era = (elem.arg == 0 ? ikkatu->NendoFrom : ikkatu->NendoTo).Era;
            return era == 0 ? std::string() : GetEraNameOf(era, 4);
        }
        case R::IkkatuPart: {
            const IKKATUGOUKEIDATA* ikkatu = IkkatuOf(line);
            if (!detail || !ikkatu) return {};
            const WAREKIDATA& date = elem.arg < 10 ? ikkatu->NendoFrom : ikkatu->NendoTo;
            // Argument 13 gives part 3 here and NendoTo above, which is the day of that date.
            const int part = elem.arg % 10;
            return NonZero(part == 1 ? date.EraYear : part == 2 ? date.Month : date.Day);
        }
        case R::ShougakuEra: {
            const SHOUGAKUSISANDATA* shougaku = ShougakuOf(line);
            if (!detail || !shougaku) return {};
            if (elem.arg == 1) return TableEraName(shougaku->SyutokuNengappi.Era);
            return GetEraNameOf(shougaku->KyouyouNengappi.Era, 4);
        }
        case R::ShougakuPart: {
            const SHOUGAKUSISANDATA* shougaku = ShougakuOf(line);
            if (!detail || !shougaku) return {};
            const WAREKIDATA& date = elem.arg < 10 ? shougaku->SyutokuNengappi : shougaku->KyouyouNengappi;
            // Uses Number and not NonZero, so a zero year or month appears as "0" here, unlike in
            // the other date rules.
            return Number(elem.arg % 10 == 1 ? date.EraYear : date.Month);
        }
        default: break;
    }
    // The row kind is the index into the record's codes: a row of kind 2 reads c2.
    const int32_t id = elem.code[static_cast<std::size_t>(kindOfRow(false))];
    if (id == 0 || !line.PRItemMap) return {};
    const PRITEMREF item = line.FindItem(id);
    if (!item) return {};
    std::string text = PutData(line, item);
    switch (elem.rule) {  // late elements: worked out once the item is there
        // This rule and the two month counts below that take no text need the item to be present
        // but ignore what it says.
        case R::YMD: return GetYMDData(line, elem.arg);
        case R::TukisuuPart: return GetTukisuuPart(text, elem.arg);
        case R::Tukisuu: {
            const SISANDATA* asset = AssetOf(line);
            return asset ? Number(asset->ShoukyakuTukisuu) : std::string();
        }
        case R::PeriodMonths: return Number(GetShougakuValue());
        case R::NoParen: return Without(std::move(text), "()");
        case R::NoParenComma: return Without(std::move(text), "(),");
        default: return text;
    }
}

// Turns a line into the index of the code its elements read. Rule A gives 0 to 5, B 0 to 4, C 0 to
// 3 and D 0 or 1. The tests run from special to general, so their order decides the result; a line
// that fits no kind of rules A to C raises an error or, under C, may count as kind 3.
int32_t CQVTagExportData::RowKind(const TAGEDITION& edition, int group, const PRLINE& line, bool last) {
    // Stands before the checks because this rule needs neither the CQVDATA nor the form's
    // conditions.
    if (edition.rule == TagRowRule::D) return line.LineKubun == LINE_BLANK ? 1 : 0;
    if (!m_pData || !m_pData->GetHoujinzei()) throw MakeException("CQVDATA NULL POINTER ERROR");
    const BEPINFO_JOUKEN* block = m_pData->GetHoujinzei()->GetBepInfoJouken(edition.nFormCode);
    if (!block) throw MakeException("BEPPYOU_KUBUN ERROR [" + std::to_string(edition.nFormCode) + "]");
    const bool totalsOnly = block->OutputCase == 1;
    const int32_t kind = line.LineKubun;
    if (edition.rule == TagRowRule::C) {
        const bool first = group == edition.nGroup[0];
        // The first section of a form is judged by LineKubun, the other by Kubun2, so one line can
        // have different kinds in the two groups.
        const int32_t k = first ? kind : line.Kubun2;
        const bool filled = first && line.Kubun1Blank == 1;
        if (k == LINE_BLANK) return 3;
        // Comes before the totals-only test: three total lines in that mode give 1, 1 and then 2
        // for the closing one, or 3 if it is filled.
        if (last && k == LINE_GOUKEI) return filled ? 3 : 2;
        if (totalsOnly) {
            if (k == LINE_GOUKEI) return 1;
            throw MakeException("DATA ERROR ");
        }
        if (k == LINE_MEISAI) return 0;
        if (k == LINE_GOUKEI) return filled ? 3 : 2;
        return 3;
    }
    const bool ruleA = edition.rule == TagRowRule::A;
    if (kind == LINE_BLANK) return ruleA ? 5 : 4;
    // The closing total is kind 3 even if GoukeiFlag is 1, because the flag is looked at
    // afterwards.
    if (last && kind == LINE_GOUKEI) return 3;
    const bool methodTotal = ruleA && line.GoukeiFlag == 1;
    if (kind == LINE_GOUKEI) return methodTotal ? 4 : totalsOnly ? 1 : 2;
    if (kind == LINE_MEISAI && !totalsOnly) return 0;
    // Reached, for example, by a detail line when the form is set to print totals only.
    throw MakeException("DATA ERROR ");
}

std::string CQVTagExportData::ZokuseiText(const TAGEDITION& edition, int kind) const {
    // Indexed by the result of RowKind, so each table needs one entry per kind of its rule. Blank
    // rows, the last entry, share "1" with detail rows.
    static const char* const kRuleA[] = {"1", "2", "3", "4", "5", "1"};
    static const char* const kRuleB[] = {"1", "2", "3", "4", "1"};
    static const char* const kRuleC[] = {"1", "1", "2", "1"};
    switch (edition.rule) {
        case TagRowRule::A: return kind >= 0 && kind < 6 ? kRuleA[kind] : "";
        case TagRowRule::B: return kind >= 0 && kind < 5 ? kRuleB[kind] : "";
        case TagRowRule::C: return kind >= 0 && kind < 4 ? kRuleC[kind] : "";
        case TagRowRule::D: return {};
    }
    return {};
}

// Works the kind out afresh on each call, without the cache that KindOfRow uses. An unknown group
// gives 0, the same number as a detail row.
int32_t CQVTagExportData::GetQVZokusei(int group, int row) {
    const TAGEDITION* edition = TagEditionOfGroup(group);
    if (!edition) return 0;
    try {
        return RowKind(*edition, group, Line(*edition, row), static_cast<std::size_t>(row) + 1 == Lines(*edition).size());
    } catch (CQVException& e) {
        AddErrorTrail(e, OperationName(edition->nFormCode, "_Get", "QVZokusei"));
        throw;
    }
}

std::string CQVTagExportData::GetHJZokusei(int group, int row) {
    const TAGEDITION* edition = TagEditionOfGroup(group);
    if (!edition || edition->rule == TagRowRule::D) return {};
    try {
        return ZokuseiText(*edition, GetQVZokusei(group, row));
    } catch (CQVException& e) {
        AddErrorTrail(e, OperationName(edition->nFormCode, "_Get", "HJZokusei"));
        throw;
    }
}

// Gives the number of months for the PeriodMonths rule: the whole period's ToukiTukisuu, unless
// neither the calculation condition nor the company profile asks for it; then the months up to
// CyuukannYMD are counted.
int32_t CQVTagExportData::GetShougakuValue() {
    QV_TRY
    if (!m_pData || !m_pData->GetHoujinzei() || !m_pData->GetKanyosaki() || !m_pData->GetYMDCalc())
        throw MakeException("CQVDATA NULL POINTER ERROR");
    const CQVYMDCalc& calc = *m_pData->GetYMDCalc();
    NENDODATA nendo;
    calc.GetNendoData(&nendo);
    if (m_pData->GetHoujinzei()->GetJouken()->CalcKessannKubun == 1) return nendo.ToukiTukisuu;
    const KANYOSAKIDATA& profile = *m_pData->GetKanyosaki()->GetKanyosakiData();
    if (profile.CyukanCalcKubun != 1) return nendo.ToukiTukisuu;
    const int32_t founded = profile.SeturituYMD.YMD;
    // Both ends are included. A company founded within this span is counted from its founding
    // date, any other from the start of the business year.
    const bool foundedWithin = profile.JigyonendoFrom.YMD <= founded && founded <= profile.CyuukannYMD.YMD;
    const WAREKIDATA& start = foundedWithin ? profile.SeturituYMD : profile.JigyonendoFrom;
    return calc.GetTukisuu(&start, &profile.CyuukannYMD, 99);
    QV_CATCH("GetShougakuValue")
}

std::string CQVTagExportData::PutData(const PRLINE& line, const PRITEMREF& item) { return item.ExportText(line); }

std::string CQVTagExportData::GetYMDData(const PRLINE& line, int part) {
    const SISANDATA* asset = AssetOf(line);
    // The bounds on part keep the date index within kDates. Lines other than detail lines have no
    // dates to show.
    if (line.LineKubun != LINE_MEISAI || !asset || part < 0 || part > 14) return {};
    static const WAREKIDATA SISANDATA::*const kDates[] = {
        &SISANDATA::SyutokuNengappi, &SISANDATA::KyouyouNengappi, &SISANDATA::KeikaLeaseFrom,
        &SISANDATA::KeikaLeaseTo};
    // Parts 0-3 acquisition, 4-6 put into service (no day), 7-10 and 11-14 the lease period.
    const int date = part < 4 ? 0 : part < 7 ? 1 : part < 11 ? 2 : 3;
    // Part 9 belongs to the third date and becomes 9 - 7 = 2, its month. Parts 4 to 6 end at the
    // month, so they don't reach the day case.
    const int which = part < 4 ? part : part < 7 ? part - 4 : part < 11 ? part - 7 : part - 11;
    const WAREKIDATA& d = asset->*kDates[date];
    switch (which) {
        case 0:
            // The first two dates lose their era when the year is zero; for the lease dates the
            // era alone is enough.
            if (d.Era <= 0 || (date < 2 && d.EraYear == 0)) return {};
            return GetEraNameOf(d.Era, 4);
        case 1: return NonZero(d.EraYear);
        case 2: return NonZero(d.Month);
        default: return NonZero(d.Day);
    }
}

std::string CQVTagExportData::GetTukisuuPart(const std::string& text, int selector) {
    // The length is counted in Shift-JIS bytes, not in the bytes of the string in memory. A text
    // of any other length doesn't have the expected layout and gives nothing.
    if (text.empty() || sjis::ByteLength(text) != 7) return {};
    std::string part = sjis::MidBytes(text, selector == 1 ? 1 : 4, 2);
    const auto first = part.find_first_not_of(" \t\r\n");
    // A part of blanks alone ends here, so the search from the back is sure to find a character.
    if (first == std::string::npos) return {};
    const auto last = part.find_last_not_of(" \t\r\n");
    return part.substr(first, last - first + 1);
}
