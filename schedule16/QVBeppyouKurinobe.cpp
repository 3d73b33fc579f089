// The deferred-asset builders: the two sections' filters and cells, the sort,
// the totals per asset type and overall, and pages of equal length.
#include "schedule16/QVBeppyouKurinobe.h"

#include <algorithm>

#include "dataset/QVSisanSyurui.h"
#include "schedule16/QVBeppyouHouhou.h"

namespace {

// Thrown when GetJyokyakuKubun gives a disposal state other than 0, 2 or 3. The three switches
// below list these states explicitly, so a new state has to be added to each of them.
const char kStatusError[] = "DATA STATUS ERROR [DEFAULT]";
// Shares the totals map with the asset type codes, so no type code may equal it. AddGoukeiMap
// files the overall total under it and InsertMeisaiGoukei finds it again by the same key.
const char kGrandKey[] = "総計";
const char kGrandLabel[] = "      合計";
const char kSubtotal[] = "小計";
// Counted in bytes, not characters: a line holds 16 single-byte characters but fewer multi-byte
// ones.
constexpr int kLineBytes = 16;

using M = MEISAIKURINOBE;

// The table of a method: 0 even write-off, 1 one-time or free write-off.
int32_t SectionOf(int32_t houhou) {
    // Methods outside 3, 4 and 6 give -1, which equals no table number: IsFormHouhou rejects them,
    // and so does the table comparison in MeisaihyouUsedCheck.
    if (houhou == 3) return 0;
    return houhou == 4 || houhou == 6 ? 1 : -1;
}

// Up to three lines of 16 bytes, cut at character boundaries.
void SplitName(const CQVUty& uty, const std::string& name, std::string& l1, std::string& l2, std::string& l3) {
    // LeftMB is called with 1 for the head of the text and with 0 for what follows it. A name of
    // 40 single-byte characters gives lines of 16, 16 and 8; at 60 characters the last 12 are
    // dropped, as there is no fourth line.
    l1 = uty.LeftMB(name, kLineBytes, 1);
    const std::string rest = uty.LeftMB(name, kLineBytes, 0);
    l2 = uty.LeftMB(rest, kLineBytes, 1);
    l3 = uty.LeftMB(uty.LeftMB(rest, kLineBytes, 0), kLineBytes, 1);
}

}  // namespace

namespace {

// The cells of section 0: those every edition has around the edition's own
// after the acquisition part and at the end.
BEPPYOUCELLS<M> Section0Cells(const BEPPYOUCELLS<M>& own, const BEPPYOUCELLS<M>& end) {
    BEPPYOUCELLS<M> cells = {
        Cell<M>(10005000, &M::MeishouLine1, 17),
        Cell<M>(10005500, &M::MeishouLine2, 17),
        Cell<M>(10006000, &M::MeishouLine3, 17),
        Cell<M>(10007000, &M::Nengetu, 17),
        Cell<M>(10010000, &M::Syutokukakaku),
        Cell<M>(10011000, &M::TaiyouNennsuu),
        Cell<M>(10012000, &M::Tukisuu),
    };
    const BEPPYOUCELLS<M> period = {
        Cell<M>(10014000, &M::ToukiShoukyaku),
        Cell<M>(10015000, &M::Fusokugaku),
        Cell<M>(10016000, &M::Cyoukagaku),
        Cell<M>(10017000, &M::Zenkikurikosi),
        Cell<M>(10018000, &M::Youninngaku),
        Cell<M>(10019000, &M::Yokukikurikosi),
    };
    // The parts are joined in form order, not by id: in the wide form ids 10026000 to 10032000
    // stand before 10014000. Code that searches the list must not expect ascending ids.
    for (const BEPPYOUCELLS<M>* part : {&own, &period, &end}) cells.insert(cells.end(), part->begin(), part->end());
    return cells;
}

}  // namespace

const BEPPYOUCELLS<MEISAIKURINOBE>& CellsKurinobeWide() {
    // Built once, on the first call, so the returned reference stays valid. This list holds all
    // the narrow form's fields as well, which is why the totals and the text fitting use it for
    // every edition.
    static const BEPPYOUCELLS<M> cells = Section0Cells(
        {
            Cell<M>(10013000, &M::FutuuShoukyaku),
            Cell<M>(10026000, &M::TokubetuJyou, 11),
            Cell<M>(10027000, &M::TokubetuKou, 11),
            Cell<M>(10028000, &M::TokubetuWariai, 10),
            Cell<M>(10029000, &M::TokubetuGaku2),
            Cell<M>(10030000, &M::TokubetuGaku1),
            Cell<M>(10031000, &M::ZenkiFusoku),
            Cell<M>(10032000, &M::Gendogaku),
        },
        {
            Cell<M>(10033000, &M::TokubetuFusoku1),
            Cell<M>(10034000, &M::TokubetuFusoku2),
            Cell<M>(10035000, &M::TokubetuFusoku3),
        });
    return cells;
}

// Id 10013000 means Gendogaku here but FutuuShoukyaku in the wide list, where Gendogaku has id
// 10032000. An id must therefore be looked up in the list of its own edition.
const BEPPYOUCELLS<MEISAIKURINOBE>& CellsKurinobeNarrow() {
    // No special depreciation; the limit stands where the wide form has the
    // ordinary depreciation.
    static const BEPPYOUCELLS<M> cells = Section0Cells({Cell<M>(10013000, &M::Gendogaku)}, {});
    return cells;
}

const BEPPYOUCELLS<MEISAIKURINOBE>& CellsKurinobe2() {
    // These ids fill the gap between 10019000 and 10026000 that section 0 leaves, so the two
    // sections never share an id.
    static const BEPPYOUCELLS<M> cells = {
        Cell<M>(10020000, &M::Meishou2Line1, 17),
        Cell<M>(10020500, &M::Meishou2Line2, 17),
        Cell<M>(10021000, &M::Meishou2Line3, 17),
        Cell<M>(10022000, &M::Syutokukakaku2),
        Cell<M>(10023000, &M::ZenkiRuikei2),
        Cell<M>(10024000, &M::ToukiShoukyaku2),
        Cell<M>(10025000, &M::KimatuBoka2),
    };
    return cells;
}

CQVBeppyouKurinobe::~CQVBeppyouKurinobe() = default;

bool CQVBeppyouKurinobe::IsFormHouhou(const SISANDATA& record) const {
    // The type data is tested before BunriuKubun is read, so a record without it is turned down
    // rather than dereferenced.
    return SectionOf(record.ShoukyakuHouhou) >= 0 && record.SisanSyuruiData &&
           record.SisanSyuruiData->BunriuKubun == 4;
}

// Any table number but 1 gets the first row of flags.
const int32_t* CQVBeppyouKurinobe::Jouken1(int32_t table) const { return Flags().PRJouken1[table == 1 ? 1 : 0]; }

void CQVBeppyouKurinobe::DataCopy() {
    QV_TRY
    CQVBeppyouSisan::DataCopy();
    // Each row is stamped with its table after the base class has filled the tables. SortKeyOf
    // picks its flags by this number, so the stamp has to be there before the sort.
    for (int32_t t = 0; t < m_nTableCount; ++t)
        for (BEPPYOU_MEISAI* row : Table(t)) static_cast<M&>(*row).MeisaihyouIndex = t;
    QV_CATCH("DataCopy")
}

int32_t CQVBeppyouKurinobe::MeisaihyouUsedCheck(BEPPYOU_MEISAI* row, int32_t table) {
    QV_TRY
    SISANDATA* record = row->SisanCalcData.get();
    // A row without a computed record, or one that fails the common check, is left out before its
    // fields are read.
    if (!record || ComUsedCheck(record) != 1) return 0;
    if (SectionOf(record->ShoukyakuHouhou) != table) return 0;
    // Row A decides for both tables.
    const int32_t* a = Jouken1(0);
    // With a[10] at 1, assets already disposed of are left out. States 0 and 3 stay; state 2 is
    // dropped when the disposal date is on or before the calculation date, and stays when it is a
    // day later.
    if (a[10] == 1) {
        switch (m_SisanCalc.GetJyokyakuKubun(record)) {
            case 0:
            case 3: break;
            case 2:
                if (record->JyokyakuNengappi.YMD <= KeisanSiteibi()) return 0;
                break;
            default: throw MakeException(kStatusError);
        }
    }
    // Only the value 2 asks for selected kinds; with any other value the row is accepted here.
    // Under 2 the tests below are alternatives: one match is enough, and with none of the flags
    // set every row is refused.
    if (a[10] != 2) return 1;
    if (a[11] == 1 && GetSonotaKubunUmu(record) != 0) return 1;
    if (m_Form.wide && a[12] == 1 && GetTokubetuShoukyakuUmu(record) != 0) return 1;
    if (a[13] == 1 && GetCyutoSisanUmu(record) != 0) return 1;
    if (a[14] == 1 && GetJyokyakuUmu(record) != 0) return 1;
    // Narrower than a[14]: the disposal must also have code 1 now and not have had it in the
    // previous period. It matters only when a[14] is off, since that test accepts every disposal.
    if (a[16] == 1 && record->JyokyakuKubun == 1 && record->ZenkiJyokyakuKubun != 1 && GetJyokyakuUmu(record) != 0)
        return 1;
    return 0;
    QV_CATCH("MeisaihyouUsedCheck")
}

int32_t CQVBeppyouKurinobe::GetTokubetuShoukyakuUmu(SISANDATA* record) {
    // The editions before 2021 know no special depreciation of their own.
    if (!m_Form.wide) return record->TokubetuJissiKubun;
    return CQVBeppyouSisan::GetTokubetuShoukyakuUmu(record);
}

int32_t CQVBeppyouKurinobe::GetCyutoSisanUmu(SISANDATA* record) {
    QV_TRY
    if (m_SisanCalc.GetDataKubunSyutoku(record) != 2) return 0;
    // An asset of acquisition kind 2 counts only while it is still held. For state 2 the date test
    // is the exact opposite of the one in GetJyokyakuUmu: a disposal on the calculation date gives
    // 0 here and 1 there.
    switch (m_SisanCalc.GetJyokyakuKubun(record)) {
        case 0:
        case 3: return 1;
        case 2: return record->JyokyakuNengappi.YMD > KeisanSiteibi() ? 1 : 0;
        default: throw MakeException(kStatusError);
    }
    QV_CATCH("GetCyutoSisanUmu")
}

int32_t CQVBeppyouKurinobe::GetJyokyakuUmu(SISANDATA* record) {
    QV_TRY
    switch (m_SisanCalc.GetJyokyakuKubun(record)) {
        // State 0 has no disposal to date. States 2 and 3 both count from the disposal date on,
        // that day included.
        case 0: return 0;
        case 2:
        case 3: return record->JyokyakuNengappi.YMD <= KeisanSiteibi() ? 1 : 0;
        default: throw MakeException(kStatusError);
    }
    QV_CATCH("GetJyokyakuUmu")
}

void CQVBeppyouKurinobe::AddMeisaihyou(BEPPYOU_MEISAI* meisai, int32_t table) {
    QV_TRY
    M& row = static_cast<M&>(*meisai);
    // The row must carry its computed record; MeisaihyouUsedCheck gives 0 for a row without one.
    const SISANDATA& r = *row.SisanCalcData;
    // The totals and the layout recognise asset rows by this mark. Without it a row would be
    // missing from the sums and would survive in the totals-only form.
    row.MeisaiKubun = MEISAI_ASSET;
    if (table == 0) {
        SplitName(m_Uty, r.SisanMeishou.str(), row.MeishouLine1, row.MeishouLine2, row.MeishouLine3);
        row.SyutokuNengappi = r.SyutokuNengappi;
        row.Nengetu = houhoutext::Wareki(r.SyutokuNengappi, false);
        row.Syutokukakaku = r.SyutokukakakuKaikei;
        row.TaiyouNennsuu = r.TaiyouNennsuu;
        row.Tukisuu = m_Form.zeimuTukisuu ? r.ShoukyakuTukisuuZeimu : r.ShoukyakuTukisuu;
        // In the narrow editions these fields keep their zeros and empty texts, so summing them
        // through the wide list adds nothing.
        if (m_Form.wide) {
            row.FutuuShoukyaku = r.SansyutuShoukyakugakuGoukeiZeimu;
            houhoutext::Tokubetu(r, row.TokubetuJyou, row.TokubetuKou, row.TokubetuWariai, row.TokubetuGaku2,
                                 row.TokubetuGaku1);
            row.ZenkiFusoku = r.ZenkiKurikosiFusokugaku;
        }
        row.Gendogaku = r.ShoukyakuGendogaku;
        row.ToukiShoukyaku = r.ToukiShoukyakugaku;
        row.Fusokugaku = r.ShoukyakuFusokugaku;
        row.Cyoukagaku = r.ShoukyakuTyoukagaku;
        // Before 2021 the opening balance as stored (a shortfall negative).
        row.Zenkikurikosi = m_Form.wide ? r.ZenkiKurikosiTyoukagaku : r.KisyuShoukyakuKafusoku;
        // The shortfall uses up the excess brought forward, but no more than there is. With a
        // shortfall of 30, 50 brought forward and no new excess, 30 is allowed and 0 + 50 - 30 =
        // 20 is carried on.
        row.Youninngaku = std::min(row.Fusokugaku, row.Zenkikurikosi);
        row.Yokukikurikosi = row.Cyoukagaku + row.Zenkikurikosi - row.Youninngaku;
        if (m_Form.wide) {
            row.TokubetuFusoku1 = r.TokubetuFusokugaku;
            row.TokubetuFusoku2 = r.TokubetuFusokuZenki;
            // The closing balance is signed, with a shortfall below zero. A balance of -70 shows
            // as 70, while zero or an excess leaves the cell at 0.
            if (r.KimatuShoukyakuKafusoku < 0) row.TokubetuFusoku3 = -r.KimatuShoukyakuKafusoku;
        }
        FitTextCells(CellsKurinobeWide(), row);
    } else {
        SplitName(m_Uty, r.SisanMeishou.str(), row.Meishou2Line1, row.Meishou2Line2, row.Meishou2Line3);
        row.Syutokukakaku2 = r.SyutokukakakuKaikei;
        row.ToukiShoukyaku2 = r.ToukiShoukyakugaku;
        // The accumulated amount includes this period, which is taken out again: 300 in all with
        // 100 in the period leaves 200 from before.
        row.ZenkiRuikei2 = r.ShoukyakuRuikeiGaku - r.ToukiShoukyakugaku;
        row.KimatuBoka2 = r.KimatuChoubokakaku;
    }
    QV_CATCH("AddMeisaihyou")
}

// ---- Order

std::string CQVBeppyouKurinobe::SortKeyOf(const BEPPYOU_MEISAI& row) const {
    if (!row.pSisanData) return {};
    const SISANDATA& ledger = *row.pSisanData;
    const int32_t* e = Jouken1(static_cast<const M&>(row).MeisaihyouIndex);
    std::string key;
    // The type code leads the key so that assets of one type stand together. InsertMeisaiGoukei
    // closes a group wherever the code changes, so it depends on this order.
    if (e[3] == 1) key += TypeCodeOf(ledger);
    key += SortKeyTail(ledger, e[2]);
    return key;
}

void CQVBeppyouKurinobe::SortMeisaihyou(int32_t table) {
    QV_TRY
    SortRows(table, [this](const BEPPYOU_MEISAI& row) { return SortKeyOf(row); });
    QV_CATCH("SortMeisaihyou")
}

// ---- Totals

MEISAIKURINOBE& CQVBeppyouKurinobe::Goukei(int32_t table, const std::string& key) {
    auto& total = static_cast<M&>(*GoukeiRow(table, key));
    // The index defaults to 0, so a total of table 1 would otherwise claim the wrong section.
    total.MeisaihyouIndex = table;
    return total;
}

void CQVBeppyouKurinobe::_fnAddSyuukei(MEISAIKURINOBE& total, const MEISAIKURINOBE& row) const {
    // Both lists are added whatever the table: an asset row has only its own section filled, and
    // the other section adds zeros.
    AddAmountCells(CellsKurinobeWide(), total, row);
    AddAmountCells(CellsKurinobe2(), total, row);
}

void CQVBeppyouKurinobe::AddGoukeiMap(int32_t table) {
    QV_TRY
    if (table < 0 || table >= m_nTableCount) return;
    const int32_t* e = Jouken1(table);
    for (BEPPYOU_MEISAI* row : GetMeisaihyou(table)) {
        // Blank and total rows are passed over, so only assets with a ledger record enter the
        // sums.
        if (row->MeisaiKubun != MEISAI_ASSET || !row->pSisanData) continue;
        const auto& asset = static_cast<const M&>(*row);
        // The two flags must match the test in InsertMeisaiGoukei, which throws if a type has no
        // total. The overall total is summed from the assets, not from the subtotals: 100 and 200
        // of one type and 50 of another give 300, 50 and 350.
        if (e[3] == 1 && e[5] == 1) _fnAddSyuukei(Goukei(table, TypeCodeOf(*row->pSisanData)), asset);
        if (e[1] == 1) _fnAddSyuukei(Goukei(table, kGrandKey), asset);
    }
    QV_CATCH("AddGoukeiMap")
}

void CQVBeppyouKurinobe::InsertMeisaiGoukei(int32_t table) {
    QV_TRY
    if (table < 0 || table >= m_nTableCount) return;
    MEISAITABLE& rows = Table(table);
    if (rows.empty()) return;
    const int32_t* e = Jouken1(table);
    auto lookup = [&](const std::string& key) -> M& {
        BEPPYOU_MEISAI* total = FindGoukei(table, key);
        if (!total) throw MakeException("LOOKUP ERROR GOUKEI MAP");
        return static_cast<M&>(*total);
    };
    // The first two name lines of the table's section.
    auto label = [&](M& total, const std::string& line1, const std::string& line2) {
        (table == 0 ? total.MeishouLine1 : total.Meishou2Line1) = line1;
        (table == 0 ? total.MeishouLine2 : total.Meishou2Line2) = line2;
    };
    if (e[3] == 1 && e[5] == 1) {
        // In this case the second line of the label says 小計 in place of the rest of the type name.
        const bool subtotalText = table == 1 && GetOutPutCase() != 1;
        auto close = [&](const BEPPYOU_MEISAI& last) -> M& {
            const SISANDATA& ledger = *last.pSisanData;
            M& total = lookup(TypeCodeOf(ledger));
            // LayoutPages ends the page after this subtotal when the flag is 1.
            total.KaipageFlag = e[6];
            const std::string name = ledger.SisanSyuruiData ? ledger.SisanSyuruiData->Name : std::string();
            const std::string line2 = m_Uty.LeftMB(m_Uty.LeftMB(name, kLineBytes, 0), kLineBytes, 1);
            label(total, m_Uty.LeftMB(name, kLineBytes, 1), subtotalText ? kSubtotal : line2);
            return total;
        };
        auto isAsset = [](const BEPPYOU_MEISAI* row) { return row->MeisaiKubun == MEISAI_ASSET && row->pSisanData; };
        std::size_t i = 0;
        while (i + 1 < rows.size()) {
            if (isAsset(rows[i]) && isAsset(rows[i + 1]) &&
                TypeCodeOf(*rows[i]->pSisanData) != TypeCodeOf(*rows[i + 1]->pSisanData)) {
                // The subtotal goes between the two types, and the step of 2 passes over it to the
                // first asset of the next type. Rows A A B become A A a B here, and b is added
                // after the loop.
                rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(i) + 1, &close(*rows[i]));
                i += 2;
            } else {
                ++i;
            }
        }
        // The last type has no following row to reveal its end, so it is closed here.
        if (isAsset(rows.back())) rows.push_back(&close(*rows.back()));
    }
    if (e[1] == 1) {
        // A missing overall total is no error, unlike a missing subtotal: it exists only if
        // AddGoukeiMap found an asset to add.
        if (BEPPYOU_MEISAI* grand = FindGoukei(table, kGrandKey)) {
            label(static_cast<M&>(*grand), std::string(), kGrandLabel);
            rows.push_back(grand);
        }
    }
    QV_CATCH("InsertMeisaiGoukei")
}

// ---- Pages

void CQVBeppyouKurinobe::InsertSpace(int32_t count, int32_t index, int32_t table) {
    QV_TRY
    CQVBeppyou::InsertSpace(count, index, table);
    const MEISAITABLE& rows = GetMeisaihyou(table);
    for (int32_t n = 0; n < count; ++n) static_cast<M&>(*rows[index + n]).MeisaihyouIndex = table;
    QV_CATCH("InsertSpace")
}

void CQVBeppyouKurinobe::AddSpace(int32_t count, int32_t table) {
    QV_TRY
    CQVBeppyou::AddSpace(count, table);
    const MEISAITABLE& rows = GetMeisaihyou(table);
    // The new rows are the last ones, so the stamping starts at the size less the count. The lower
    // limit of 0 keeps a negative count from wrapping to a huge unsigned number.
    for (std::size_t i = rows.size() - static_cast<std::size_t>(std::max(count, 0)); i < rows.size(); ++i)
        static_cast<M&>(*rows[i]).MeisaihyouIndex = table;
    QV_CATCH("AddSpace")
}

void CQVBeppyouKurinobe::LayoutPages(int32_t table) {
    const MEISAITABLE& rows = GetMeisaihyou(table);
    // An empty table (or one of asset rows only under the totals layout) is
    // one page of blank rows.
    if (rows.empty()) {
        AddSpace(5, table);
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->MeisaiKubun != MEISAI_GOUKEI || rows[i]->KaipageFlag != 1) continue;
        // i + 1 rows are used up to and including the total. A total in row 7 needs (5 - 2) % 5 =
        // 3 blanks; one in row 5 needs none, because the outer remainder turns 5 into 0.
        const auto blanks = static_cast<int32_t>((5 - (i + 1) % 5) % 5);
        InsertSpace(blanks, static_cast<int32_t>(i) + 1, table);
        // Steps over the blanks just inserted, so the loop goes on with the first row of the new
        // page.
        i += static_cast<std::size_t>(blanks);
    }
    const auto rest = static_cast<int32_t>(rows.size() % 5);
    if (rest != 0) AddSpace(5 - rest, table);
}

void CQVBeppyouKurinobe::LayoutTable(int32_t table, bool totalsOnly) {
    if (table < 0 || table >= m_nTableCount) return;
    MEISAITABLE& rows = Table(table);
    if (totalsOnly) {
        // Runs from the end because each deletion moves up the rows behind it; the indexes still
        // to visit stay right.
        for (auto j = static_cast<int32_t>(rows.size()) - 1; j >= 0; --j)
            if (rows[j]->MeisaiKubun == MEISAI_ASSET) DeleteItem(j, table);
    } else if (!rows.empty() && Jouken1(table)[4] == 0) {
        // A type of one asset needs no subtotal of its own.
        DropSingleSubtotals(table, rows.size(), [](const BEPPYOU_MEISAI& row) { return TypeCodeOf(*row.pSisanData); });
    }
    // Comes after the removal of rows, since the page breaks are worked out from final positions.
    LayoutPages(table);
    // Table 0 must have been laid out before table 1, as the two lengths are compared here.
    if (table == 1) _fnAjustPage();
}

void CQVBeppyouKurinobe::AjustMeisaihyou(int32_t table) {
    QV_TRY
    LayoutTable(table, false);
    QV_CATCH("AjustMeisaihyou")
}

void CQVBeppyouKurinobe::AjustGoukeihyou(int32_t table) {
    QV_TRY
    LayoutTable(table, true);
    QV_CATCH("AjustGoukeihyou")
}

void CQVBeppyouKurinobe::_fnAjustPage() {
    QV_TRY
    const auto n0 = static_cast<int32_t>(GetMeisaihyou(0).size());
    const auto n1 = static_cast<int32_t>(GetMeisaihyou(1).size());
    // Both tables are whole pages by now, so the filling is whole pages too: 5 rows against 15 get
    // 10 more. At most one of the two lines acts.
    if (n0 < n1) AddSpace(n1 - n0, 0);
    if (n1 < n0) AddSpace(n0 - n1, 1);
    QV_CATCH("_fnAjustPage")
}

int32_t CQVBeppyouKurinobe::_fnUsedCheckShoukyauHouhou() {
    QV_TRY
    int32_t oneByte = 0;
    // Type codes of one byte are counted; the key of the overall total is longer and never is. One
    // or three such codes give 0.
    for (const auto& entry : GoukeiMap(0))
        if (entry.first.size() == 1) ++oneByte;
    return oneByte == 2 ? 1 : 0;
    QV_CATCH("_fnUsedCheckShoukyauHouhou")
}
