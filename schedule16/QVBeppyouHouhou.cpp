// The method-grouped builders of 16(1), 16(2) and 16(4): sort keys, totals, total
// rows and the page layouts of the detail and totals-only forms.
#include "schedule16/QVBeppyouHouhou.h"

#include <array>
#include <cstdio>

#include "dataset/QVData.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/QVYMDCalc.h"
#include "platform/text/NumberText.h"
#include "platform/text/Sjis.h"

namespace {

// Sums sorted asset rows into keyed total rows, sets those totals among the assets and pads the
// result to pages of five. AddGoukeiMap files each total under a key made of method text, type
// code or a fixed grand-total word. InsertMeisaiGoukei rebuilds the same keys from neighbouring
// rows to find the totals again, so it has to run later and on rows in SortKeyOf order.
// AjustMeisaihyou or AjustGoukeihyou then adds blank rows, relying on the flags and captions set
// on the totals. The PRJouken switches decide which totals exist and where pages break. The
// remaining functions fill the cells of one asset row and format their text.
const char kGrandKey[] = "総計";
const char kGrandLabel[] = "合計";
const char kSubtotal[] = "小計";

// Appends printf's "%0<width>d" (zero) or "%<width>d" (space) of v, without
// the cost of a format string on every row.
void AppendPadded(std::string& out, int32_t v, std::size_t width, char pad) {
    // Zero padding belongs between sign and digits: -5 at width 4 is "-005", while the loop below
    // would put the zeros before the sign.
    if (v < 0 && pad == '0') {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(width), v);
        out += buf;
        return;
    }
    // The tens place takes the pad when it is empty, so 7 becomes " 7" or "07" and 0 becomes " 0"
    // or "00".
    if (v >= 0 && v < 100 && width == 2) {  // the dates' parts
        const char two[2] = {v < 10 ? pad : static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
        out.append(two, 2);
        return;
    }
    // Digits and padding from the end of one buffer.
    char buf[40];
    char* const end = buf + sizeof buf;
    char* p = end;
    const bool negative = v < 0;
    // Negated as unsigned, because the lowest int32_t has no positive counterpart and negating it
    // as signed would overflow.
    auto u = negative ? 0U - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    // Runs at least once, so that 0 still yields a digit.
    do {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (negative) *--p = '-';
    // A width above the 40-byte buffer would move p before its start, so here the padding goes
    // straight into the output.
    if (width > sizeof buf) {
        out.append(width - static_cast<std::size_t>(end - p), pad).append(p, end);
        return;
    }
    while (static_cast<std::size_t>(end - p) < width) *--p = pad;
    out.append(p, end);
}

std::string Padded(int32_t v, std::size_t width, char pad) {
    std::string text;
    AppendPadded(text, v, width, pad);
    return text;
}

// The first two bytes of an era's name, as the dates on the forms show it.
std::string EraHead(int32_t era) { return sjis::LeftBytes(CQVYMDCalc().GetEraName(std::to_string(era)), 2); }

// The era heads of the codes a date can hold, made once: every dated row
// needs one.
void AppendEraHead(std::string& out, int32_t era) {
    constexpr int32_t kCached = 16;
    // A local static is initialised once even when several threads arrive together, and is only
    // read afterwards, so rows may be built in parallel.
    static const std::array<std::string, kCached> heads = [] {
        std::array<std::string, kCached> made;
        for (int32_t code = 0; code < kCached; ++code) made[static_cast<std::size_t>(code)] = EraHead(code);
        return made;
    }();
    // The range test also keeps a negative code from becoming a huge index; codes outside 0 to 15
    // are looked up afresh.
    if (era >= 0 && era < kCached) {
        out += heads[static_cast<std::size_t>(era)];
    } else {
        out += EraHead(era);
    }
}

}  // namespace

int32_t CQVBeppyouHouhou::MethodGroup(const SISANDATA& record) const {
    // A method that is neither of the form's two would land in group 0 unnoticed, so callers that
    // need certainty test IsFormHouhou first.
    if (m_Form.houhou2 != 0) return record.ShoukyakuHouhou == m_Form.houhou2 ? GroupCount() - 1 : 0;
    // Tested before the lease mark, so a lease acquired on 20070331 is in the old group while one
    // from 20070401 can be transitional. The old group is 1 on forms with two groups and 2 on
    // forms with three.
    if (record.SyutokuNengappi.YMD < kShinHouhouYMD) return GroupCount() - 1;
    // The lease mark counts only where the form has a caption for it; with two groups, index 1
    // would mean the old method.
    return m_Form.keikaLabel && record.KeikaLeaseKubun == 1 ? 1 : 0;
}

std::string CQVBeppyouHouhou::MethodText(const SISANDATA& record) const {
    if (!IsFormHouhou(record)) throw MakeException("Program Logic Error( 償却方法不正 )");
    return MethodTextOf(MethodGroup(record));
}

// With the method split on, one asset type has a separate total in each method group; with it off,
// the groups share a single total for the type.
std::string CQVBeppyouHouhou::SyuruiKey(const SISANDATA& record) const {
    return (Flags().PRJouken1[7] == 1 ? MethodText(record) : std::string()) + TypeCodeOf(record);
}

// Method text comes first and type code second because InsertMeisaiGoukei finds the end of a group
// by comparing neighbours; another order would scatter a group's rows. A row without a record gets
// an empty key.
std::string CQVBeppyouHouhou::SortKeyOf(const BEPPYOU_MEISAI& row) const {
    if (!row.SisanCalcData) return {};
    const SISANDATA& r = *row.SisanCalcData;
    const int32_t* p1 = Flags().PRJouken1;
    std::string key;
    if (p1[7] == 1) key += MethodText(r);
    if (p1[3] == 1) key += TypeCodeOf(r);
    key += SortKeyTail(r, p1[2]);
    return key;
}

HOUHOUMEISAI& CQVBeppyouHouhou::Goukei(const std::string& key) {
    // The cast is unchecked: it holds only while the total rows of these forms derive from
    // HOUHOUMEISAI.
    return static_cast<HOUHOUMEISAI&>(*GoukeiRow(0, key));
}

void CQVBeppyouHouhou::AddGoukeiMap(int32_t table) {
    QV_TRY
    const int32_t* p1 = Flags().PRJouken1;
    // Each kind of total needs two switches, one that splits the rows and one that asks for the
    // total.
    const bool byMethod = p1[7] == 1 && p1[8] == 1;
    const bool byType = p1[3] == 1 && p1[5] == 1;
    // A key is the method group's text and the asset type's code: the
    // totals of the groups, of the last asset type seen and the grand total
    // are found once, not on every row (the rows come sorted by those keys).
    std::array<HOUHOUMEISAI*, 3> methodTotals{};
    HOUHOUMEISAI* typeTotal = nullptr;
    int32_t typeGroup = -1;
    const SISANSYURUIDATA* type = nullptr;
    HOUHOUMEISAI* grandTotal = nullptr;
    for (BEPPYOU_MEISAI* row : GetMeisaihyou(table)) {
        const SISANDATA& r = *row->SisanCalcData;
        const auto& asset = static_cast<const HOUHOUMEISAI&>(*row);
        // The method is checked only when its text enters a key; otherwise a record of another
        // method passes through here without an exception.
        const bool keyedByMethod = p1[7] == 1 && (byMethod || byType);
        if (keyedByMethod && !IsFormHouhou(r)) throw MakeException("Program Logic Error( 償却方法不正 )");
        const int32_t group = keyedByMethod ? MethodGroup(r) : 0;
        if (byMethod) {
            // A reference to the slot, so the lookup on a group's first row fills the cache for
            // the rows after it.
            HOUHOUMEISAI*& total = methodTotals[static_cast<std::size_t>(group)];
            if (!total) total = &Goukei(MethodTextOf(group));
            _fnAddGoukei(*total, asset);
        }
        if (byType) {
            // The null test covers the first row, whose type pointer may itself be null and so
            // equal the initial value. A change of group matters as well as a change of type,
            // since the key can hold both.
            if (!typeTotal || typeGroup != group || type != r.SisanSyuruiData) {
                typeTotal = &Goukei(SyuruiKey(r));
                typeGroup = group;
                type = r.SisanSyuruiData;
            }
            _fnAddGoukei(*typeTotal, asset);
        }
        if (p1[1] == 1) {
            if (!grandTotal) grandTotal = &Goukei(kGrandKey);
            _fnAddGoukei(*grandTotal, asset);
        }
    }
    QV_CATCH("AddGoukeiMap")
}

// Needs only the group number, so a total can be found without a record at hand. The group is the
// last digit: method 5 and group 2 give "52". Text order therefore equals group order.
std::string CQVBeppyouHouhou::MethodTextOf(int32_t group) const {
    const int32_t last = GroupCount() - 1;
    if (m_Form.houhou2 != 0) return std::to_string(group == last ? m_Form.houhou2 : m_Form.houhou);
    return Padded(m_Form.houhou * 10 + group, 2, '0');
}

const char* CQVBeppyouHouhou::GroupLabel(int32_t group) const {
    if (group == 0) return m_Form.newLabel;
    // With two groups, index 1 is already the last, so the null lease caption is not returned.
    return group == GroupCount() - 1 ? m_Form.oldLabel : m_Form.keikaLabel;
}

// Judges by which method totals exist, so it is meaningful only after AddGoukeiMap has run with
// method totals switched on. With a single group, the method total would hold the same sums as the
// grand total.
int32_t CQVBeppyouHouhou::_fnUsedCheckShoukyauHouhou() {
    QV_TRY
    int32_t groups = 0;
    for (int32_t g = 0; g < GroupCount(); ++g)
        if (FindGoukei(0, MethodTextOf(g))) ++groups;
    return groups >= 2 ? 1 : 0;
    QV_CATCH("_fnUsedCheckShoukyauHouhou")
}

// Method totals go in first, then type totals, then the grand total. New-method assets A, A, B and
// an old-method C thus end as A, A, total A, B, total B, new total, C, total C, old total, grand
// total. Adding type totals before method totals would break the neighbour test for the group
// borders.
void CQVBeppyouHouhou::InsertMeisaiGoukei(int32_t table) {
    QV_TRY
    MEISAITABLE& rows = Table(table);
    if (rows.empty()) return;
    const int32_t* p1 = Flags().PRJouken1;
    // A missing total means the key differs from the one AddGoukeiMap used, so it raises an
    // exception instead of leaving a gap.
    auto lookup = [&](const std::string& key) -> HOUHOUMEISAI& {
        BEPPYOU_MEISAI* total = FindGoukei(table, key);
        if (!total) throw MakeException("LOOKUP ERROR GOUKEI MAP");
        return static_cast<HOUHOUMEISAI&>(*total);
    };
    auto label = [](HOUHOUMEISAI& total, std::string_view text) {
        // LayoutPages recognises method totals by this caption; a form label longer than 20 bytes
        // would be cut here and no longer match.
        total.SyuruiName = sjis::LeftBytes(text, 20);
    };
    if (p1[7] == 1 && p1[8] == 1 && _fnUsedCheckShoukyauHouhou() == 1) {
        // Each group but the last is closed by its total where the next group
        // starts; the totals of groups that no later group follows, the last
        // one's among them, end the table.
        auto methodTotal = [&](int32_t group) -> HOUHOUMEISAI& {
            HOUHOUMEISAI& total = lookup(MethodTextOf(group));
            label(total, GroupLabel(group));
            total.KaipageFlag = p1[9];
            // Lets LayoutPages tell a method total from an asset-type total, whatever its caption.
            total.HouhouGoukeiFlag = 1;
            return total;
        };
        const int32_t last = GroupCount() - 1;
        bool placed[3] = {};
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            if (rows[i]->MeisaiKubun != MEISAI_ASSET || rows[i + 1]->MeisaiKubun != MEISAI_ASSET) continue;
            const int32_t a = MethodGroup(*rows[i]->SisanCalcData);
            if (a == last || placed[a] || a == MethodGroup(*rows[i + 1]->SisanCalcData)) continue;
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(i) + 1, &methodTotal(a));
            placed[a] = true;
            // Together with the loop's own step this passes the inserted total and lands on the
            // next group's first asset.
            ++i;
        }
        // The existence test keeps lookup from raising an exception for a group without assets.
        for (int32_t g = 0; g <= last; ++g)
            if (!placed[g] && FindGoukei(table, MethodTextOf(g))) rows.push_back(&methodTotal(g));
    }
    if (p1[3] == 1 && p1[5] == 1) {
        const bool subtotalText = GetOutPutCase() != 1;
        auto close = [&](const BEPPYOU_MEISAI& last, const std::string& key) -> HOUHOUMEISAI& {
            HOUHOUMEISAI& total = lookup(key);
            label(total, static_cast<const HOUHOUMEISAI&>(last).SyuruiName);
            total.KaipageFlag = p1[6];
            if (subtotalText) total.Kouzou = kSubtotal;
            return total;
        };
        // Each asset row's key is made once: the next row's key is the
        // current one's on the following step.
        const BEPPYOU_MEISAI* keyed = nullptr;
        std::string key;
        std::string nextKey;
        std::size_t i = 0;
        while (i + 1 < rows.size()) {
            // These refer to the row objects and not to the table's slots, so inserting into the
            // table does not invalidate them or the remembered pointer.
            const BEPPYOU_MEISAI& cur = *rows[i];
            const BEPPYOU_MEISAI& next = *rows[i + 1];
            if (cur.MeisaiKubun != MEISAI_ASSET) {
                ++i;
                continue;
            }
            if (keyed == &cur) {
                key.swap(nextKey);
            } else {
                key = SyuruiKey(*cur.SisanCalcData);
            }
            keyed = nullptr;
            // Stays true when the next row is a method total, which puts the type total between
            // the last asset and that method total.
            bool closes = true;
            if (next.MeisaiKubun == MEISAI_ASSET) {
                nextKey = SyuruiKey(*next.SisanCalcData);
                keyed = &next;
                closes = key != nextKey;
            }
            if (closes) {
                rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(i) + 1, &close(cur, key));
                i += 2;
            } else {
                ++i;
            }
        }
        // The loop stops one row short of the end. If method totals close the table, the last
        // asset has been handled already; otherwise its type is closed here, also when the table
        // has just one row.
        if (rows.back()->MeisaiKubun == MEISAI_ASSET) {
            const BEPPYOU_MEISAI& last = *rows.back();
            rows.push_back(&close(last, keyed == &last ? nextKey : SyuruiKey(*last.SisanCalcData)));
        }
    }
    if (p1[1] == 1) {
        if (BEPPYOU_MEISAI* grand = FindGoukei(table, kGrandKey)) {
            label(static_cast<HOUHOUMEISAI&>(*grand), kGrandLabel);
            rows.push_back(grand);
        }
    }
    QV_CATCH("InsertMeisaiGoukei")
}

void CQVBeppyouHouhou::LayoutPages(int32_t grandTotal, int32_t before) {
    MEISAITABLE& rows = Table(0);
    const bool byMethod = Flags().PRJouken1[7] == 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = static_cast<const HOUHOUMEISAI&>(*rows[i]);
        if (row.MeisaiKubun != MEISAI_GOUKEI || row.KaipageFlag != 1) continue;
        // Position of the total on its page, 0 meaning the fifth row. At index 6 it is 2, so three
        // blank rows complete the page.
        const auto filled = static_cast<int32_t>((i + 1) % 5);
        int32_t p = filled == 0 ? 0 : 5 - filled;
        bool putBefore = false;
        const bool method = byMethod && row.HouhouGoukeiFlag == 1;
        if (method && row.SyuruiName == m_Form.newLabel) {
            putBefore = before == 1;
        } else if (method && (row.SyuruiName == m_Form.oldLabel ||
                              (m_Form.keikaLabel && row.SyuruiName == m_Form.keikaLabel &&
                               !FindGoukei(0, MethodTextOf(GroupCount() - 1))))) {
            // The last method total: one row fewer, so that the grand total
            // closes the same page.
            if (grandTotal == 1) --p;
            putBefore = before == 1;
        } else if (method && m_Form.keikaLabel && row.SyuruiName == m_Form.keikaLabel) {
            putBefore = before == 1;
        }
        // p is -1 when the last method total already sits on a fifth row and a grand total
        // follows; there is then nothing to insert.
        if (p <= 0) continue;
        if (putBefore) {
            InsertSpace(p, static_cast<int32_t>(i), 0);
            i += p;  // the total itself, now p rows further on
        } else {
            InsertSpace(p, static_cast<int32_t>(i) + 1, 0);
            // Moves to the last blank row, so the loop goes on with the row after it.
            i += p;
        }
    }
    const auto r = 5 - static_cast<int32_t>(rows.size() % 5);
    if (r == 5) return;
    // The blanks go above the last row, so the grand total ends the final page: 12 rows get three
    // blanks and the total becomes row 15.
    if (grandTotal == 1) {
        InsertSpace(r, static_cast<int32_t>(rows.size()) - 1, 0);
    } else {
        AddSpace(r, 0);
    }
}

void CQVBeppyouHouhou::AjustMeisaihyou(int32_t table) {
    QV_TRY
    MEISAITABLE& rows = Table(table);
    if (rows.empty()) {
        AddSpace(5, table);
        return;
    }
    const int32_t* p1 = Flags().PRJouken1;
    if (p1[4] == 0) {
        // A group of one asset needs no total of its own.
        DropSingleSubtotals(table, rows.size() - 1,
                            [this](const BEPPYOU_MEISAI& row) { return SyuruiKey(*row.SisanCalcData); });
    }
    LayoutPages(p1[1], p1[15]);
    QV_CATCH("AjustMeisaihyou")
}

void CQVBeppyouHouhou::AjustGoukeihyou(int32_t table) {
    QV_TRY
    MEISAITABLE& rows = Table(table);
    if (rows.empty()) {
        AddSpace(5, table);
        return;
    }
    // Runs from the back so that a deletion does not move rows still to be visited.
    for (auto j = static_cast<int32_t>(rows.size()) - 1; j >= 0; --j)
        if (rows[j]->MeisaiKubun == MEISAI_ASSET) DeleteItem(j, table);
    const BEPINFO_JOUKEN_A& flags = Flags();
    // The totals-only form takes its grand-total switch and its blank placement from PRJouken2,
    // where the detail form reads PRJouken1.
    LayoutPages(flags.PRJouken2[1], flags.PRJouken2[15]);
    QV_CATCH("AjustGoukeihyou")
}

// ---- Cells both forms fill alike

void CQVBeppyouHouhou::AddCommonHead(HOUHOUMEISAI& row, SISANDATA& r) {
    using namespace houhoutext;
    const SISANSYURUIDATA* type = r.SisanSyuruiData;
    row.MeisaiKubun = MEISAI_ASSET;
    row.SyuruiName = type ? type->Name : std::string();
    row.Kouzou = r.Kouzou.str();
    row.Saimoku = r.Saimoku.str();
    row.SyutokuNengappi = r.SyutokuNengappi;
    row.SyutokuText = Wareki(r.SyutokuNengappi, true);
    row.KyouyouNengappi = r.KyouyouNengappi;
    row.KyouyouText = Wareki(r.KyouyouNengappi, false);
    row.TaiyouNennsuu = r.TaiyouNennsuu;
    row.Syutokukakaku = r.SyutokukakakuKaikei;
    if (r.AssyukuKeiriKubun == 2 || r.AssyukuKeiriKubun == 3) row.AssyukuKichougaku = r.AssyukuKichougaku;
    row.KaiteiSyutokugaku = r.KaiteiSyutokugaku;
    row.KimatuChoubokakaku = r.KimatuChoubokakaku;
    // When the check returns 1, all three cells keep their 0, including the net value. Otherwise
    // 1000 less 200 and 50 gives 750.
    if (_fnIsHjJyokyakubiJyokyaku(&r) != 1) {
        row.AssyukuKimatuZandaka = r.AssyukuKimatuZandaka;
        row.AssyukuTorikuzushigaku = r.AssyukuTorikuzushigaku;
        row.SasihikiChoubokakaku = row.KimatuChoubokakaku - row.AssyukuKimatuZandaka - row.AssyukuTorikuzushigaku;
    }
    // The impairment loss of the period counts as depreciation once booked.
    row.ToukiShoukyakugaku = r.ToukiShoukyakugaku;
    // A loss dated after the calculation date is left out. AddKafusokuCells copies this sum later,
    // so the head has to be filled before the tail.
    if (r.GensonToukiFlag == 1 && r.GensonTNengappi.YMD <= KeisanSiteibi()) row.ToukiShoukyakugaku += r.GensonTSonsitu;
    if (r.KisyuShoukyakuKafusoku > 0) row.KisyuCyoukagaku = r.KisyuShoukyakuKafusoku;
}

bool CQVBeppyouHouhou::AddKyuHouhou(HOUHOUMEISAI& row, SISANDATA& r, int32_t kikan, const char* otherFormula) {
    using namespace houhoutext;
    const SISANSYURUIDATA* type = r.SisanSyuruiData;
    if (!(type && type->SeibutuKubun == 1)) row.Sashihikikagaku5Per = r.Sashihikikagaku5Per;
    if (Calc().IsKintou5NenTaishou(&r) == 0 && Calc().GetKintou5NenKubun(&r) == 1) {
        row.KyuRitu = Ritu(r.Shoukyakuritu);
        row.KyuTukisuu = Tukisuu(r.ShoukyakuTukisuuZeimu, kikan);
        row.KyuSansyutugaku = r.SansyutuShoukyakugakuZeimuSeigenmae;
        if (r.ZoukaJissiKubun == 1) {
            row.KyuZoukaWariai = Wariai(r.ZoukaWriai);
            row.KyuZoukagaku = r.ZoukaShoukyakugakuZeimu;
        }
        row.KyuGendogaku = r.SansyutuShoukyakugakuGoukeiZeimu;
        // The increase is still 0 when none applied, so the sum is then the computed amount alone.
        // 90000 + 10000 against a limit of 100000 prints the plain sum; a differing limit prints
        // the form's other formula.
        row.KyuGendoSiki = row.KyuSansyutugaku + row.KyuZoukagaku == row.KyuGendogaku ? "(21)+(22)" : otherFormula;
        return true;
    }
    if (Calc().IsKintou5NenTaishou(&r) == 1) {
        row.Kintou5Nen = r.SansyutuShoukyakugakuGoukeiZeimu;
        row.Kintou5NenTukisuu = Tukisuu60(r.ShoukyakuTukisuuZeimu, kikan);
    }
    // Also reached when neither case applies, so false does not by itself mean a five-year
    // write-off.
    return false;
}

void CQVBeppyouHouhou::AddCommonTail(HOUHOUMEISAI& row, SISANDATA& r) {
    row.FutuuGendogaku = r.SansyutuShoukyakugakuGoukeiZeimu;
    std::string jyou, kou, wariai;
    // The amount under accounting kind 2 goes to Tokubetu1 and the one under kind 1 to Tokubetu2;
    // the numbers cross over here.
    houhoutext::Tokubetu(r, jyou, kou, wariai, row.Tokubetu1, row.Tokubetu2);
    row.TokubetuJyou = jyou;
    row.TokubetuKou = kou;
    row.TokubetuWariai = wariai;
    row.ZenkiFusokugaku = r.ZenkiKurikosiFusokugaku;
    AddKafusokuCells(row, r);
}

void CQVBeppyouHouhou::AddKafusokuCells(HOUHOUMEISAI& row, const SISANDATA& r) {
    row.ShoukyakuGendogaku = r.ShoukyakuGendogaku;
    row.ToukiShoukyakugaku2 = row.ToukiShoukyakugaku;
    row.ToukiFusokugaku = r.ShoukyakuFusokugaku;
    row.ToukiCyoukagaku = r.ShoukyakuTyoukagaku;
    row.ZenkiCyoukagaku = r.ZenkiKurikosiTyoukagaku;
    row.FusokuNinyougaku = r.FusokuNinyougaku;
    row.TorikuzushiNinyougaku = r.TorikuzushiNinyougaku;
    // What is carried forward: an excess when positive, else a special shortfall.
    if (r.KimatuShoukyakuKafusoku > 0) row.JikiKurikosigaku = r.KimatuShoukyakuKafusoku;
    // Shown without its sign: -300 appears as 300, and 0 leaves both carry-forward cells at 0.
    if (r.KimatuShoukyakuKafusoku < 0) row.TokubetuFusokuJiki = -r.KimatuShoukyakuKafusoku;
    row.TokubetuFusokugaku = r.TokubetuFusokugaku;
    row.TokubetuFusokuZenki = r.TokubetuFusokuZenki;
}

// ---- Text forms of the cells

namespace houhoutext {

namespace {
// Inserts a point before the last `decimals` characters and keeps `keep`.
std::string Pointed(std::string s, int decimals, int keep) {
    if (static_cast<int>(s.size()) > decimals) s.insert(s.size() - decimals, ".");
    // Cuts without rounding: with three decimals and five characters kept, "12345" becomes
    // "12.34".
    return s.substr(0, keep);
}
}  // namespace

std::string Ritu(int32_t thousandths) { return Pointed(Padded(thousandths, 4, '0'), 3, 5); }

std::string Wariai(int32_t percent) {
    if (percent == 0) return {};
    char buf[24];
    // The added 0 turns a percentage into thousandths: 100 becomes "1000" and then "1.000".
    std::snprintf(buf, sizeof buf, "%03d0", percent);
    return Pointed(buf, 3, 5);
}

std::string Hoshouritu(int32_t rate) { return Pointed(Padded(rate, 6, '0'), 5, 7); }

std::string Kingaku(double amount) {
    std::string digits = FormatFixed(amount, 0);
    const bool negative = !digits.empty() && digits[0] == '-';
    // The sign comes off before grouping, or -123456 would become "-,123,456".
    if (negative) digits.erase(0, 1);
    // Works from the right, so an inserted comma does not move the places still to come, and stops
    // before 0 to avoid a leading comma.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return "(" + std::string(negative ? "-" : "") + digits + ")";
}

std::string Tukisuu(int32_t months, int32_t periodMonths, bool zeroShows) {
    // A full period stays empty even with zeroShows set. 5 of 12 months gives "( 5/12)".
    if ((months == 0 && !zeroShows) || months == periodMonths) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%2d/%2d)", months, periodMonths);
    return buf;
}

std::string Tukisuu60(int32_t months, int32_t periodMonths) {
    // Compared with the period's months although the text divides by 60: in a 12-month period, 12
    // gives nothing and 5 gives "( 5/60)".
    if (months == 0 || months == periodMonths) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%2d/60)", months);
    return buf;
}

std::string Wareki(const WAREKIDATA& date, bool withDay) {
    if (date.EraYear == 0 || date.Month == 0) return {};
    std::string text;  // "平30・ 4・ 1" fits in the string itself
    AppendEraHead(text, date.Era);
    AppendPadded(text, date.EraYear, 2, ' ');
    text += "・";
    AppendPadded(text, date.Month, 2, ' ');
    if (withDay && date.Day != 0) {
        text += "・";
        AppendPadded(text, date.Day, 2, ' ');
    }
    return text;
}

void Tokubetu(const SISANDATA& r, std::string& jyou, std::string& kou, std::string& wariai, double& keiri2,
              double& keiri1) {
    // The outputs are left as they came, so the caller has to pass them in empty or zero.
    if (r.TokubetuJissiKubun != 1) return;
    jyou = r.TokubetuTekiyouJyou.str();
    kou = r.TokubetuTekiyouKou.str();
    wariai = Wariai(r.TokubetuWariai);
    // An accounting kind other than 1 or 2 fills the texts but neither amount.
    if (r.TokubetuKeiriKubun == 2) keiri2 = r.TokubetuShoukyakugakuZeimu;
    if (r.TokubetuKeiriKubun == 1) keiri1 = r.TokubetuShoukyakugakuZeimu;
}

}  // namespace houhoutext
