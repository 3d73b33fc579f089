// The small-amount-asset ledger: settings, record copies, reading and writing, the yearly limit, the carry-forward.
#include "dataset/QVShougakuSisan.h"

#include <vector>

#include "dataset/LedgerCarry.h"
#include "dataset/QVData.h"
#include "dataset/QVDataParts.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVSisanSyurui.h"
#include "dataset/TableIO.h"
#include "foundation/QVDB.h"
#include "foundation/QVYMDCalc.h"
#include "platform/text/HultNumber.h"

namespace {
std::string TrimBlanks(const std::string& text) {
    const std::string right = tableio::TrimRight(text);
    const size_t start = right.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : right.substr(start);
}
}  // namespace

CQVShougakuSisan::CQVShougakuSisan() {
    m_strTableName = "QvShougakuSisan";
    m_nNameLength = 50;
}

CQVShougakuSisan::~CQVShougakuSisan() {
    try {
        ClearData();
    } catch (...) {
        // Freeing rows raises nothing; a destructor never throws.
    }
}

void CQVShougakuSisan::GetSisanData(SHOUGAKUSISANDATA* destination, const std::string& code) {
    QV_TRY
    if (!IsExist(code)) throw MakeException("NOT EXIST SISANCODE [" + code + "]");
    if (!destination) throw MakeException("STRUCT POINTER ERROR[ SHOUGAKUSISAN ]");
    *destination = *GetShougakuSisanPtr(code);
    QV_CATCH("GetSisanData")
}

void CQVShougakuSisan::SetSisanData(const std::string& code, SHOUGAKUSISANDATA data) {
    QV_TRY
    if (!IsExist(code)) throw MakeException("NOT EXIST SISANCODE [" + code + "]");
    // The cast limits the assignment to the record part, so the row keeps its head, and with it
    // the Code under which the ledger finds it.
    static_cast<SHOUGAKUSISANDATA&>(*GetShougakuSisanPtr(code)) = std::move(data);
    QV_CATCH("SetSisanData")
}

// The parts point into the row itself, so they hold only as long as the row lives. SisanSyurui may
// be null, as a small-amount asset need not have an asset type.
LEDGERROWPARTS CQVShougakuSisan::PartsOf(CODEMASTERDATA& row) const {
    auto& asset = static_cast<SHOUGAKUSISANROWDATA&>(row);
    LEDGERROWPARTS parts;
    parts.SisanCode = &asset.SisanCode;
    parts.SisanBukatuCode = &asset.SisanBukatuCode;
    parts.SortDate1 = &asset.SyutokuNengappi;
    parts.SortDate2 = &asset.KyouyouNengappi;
    parts.SisanSyurui = asset.SisanSyuruiData;
    return parts;
}

std::unique_ptr<CODEMASTERDATA> CQVShougakuSisan::NewRow() { return std::make_unique<SHOUGAKUSISANROWDATA>(); }

std::unique_ptr<SHOUGAKUSISANROWDATA> CQVShougakuSisan::_fnReadRow(CQVDB& db, const CZarnDBAResultSet* rs,
                                                                   int32_t bukatsuLength) {
    const LedgerMasters masters(m_pData);
    auto row = std::make_unique<SHOUGAKUSISANROWDATA>();
    InitStruct(row.get());
    SHOUGAKUSISANDATA& r = *row;
    row->NaibuCode = db.GetColumnString(rs, "SisanNaibuCode");
    LedgerReader reader(db, rs, masters, m_strTableName);
    shougakusisan::VisitColumns(reader, r);
    // Code can be built only now, after VisitColumns has filled both of its parts: the asset code,
    // then the branch code prepared for the given length.
    row->Code = r.SisanCode.str() + m_Uty.ZeroIfEmpty(r.SisanBukatuCode.str(), bukatsuLength);
    // An asset whose municipality did not change shows the current one as the previous one.
    if (r.IdouUmu == 0 && r.TiikiDataZenkai != r.TiikiData) {
        r.TiikiDataZenkai = r.TiikiData;
        r.TiikiCodeZenkai = r.TiikiCode;
    }
    // A stored 9: the calculation decides the three input kinds.
    r.ZoukajiyuuInputKubunMitei = r.ZoukajiyuuInputKubun == 9 ? 1 : 0;
    // Must follow the line above, which still needs the 9. A stored 9 becomes kind 0 with the
    // Mitei mark 1; any other kind stays as it is with the mark 0.
    if (r.ZoukajiyuuInputKubun == 9) r.ZoukajiyuuInputKubun = 0;
    return row;
}

void CQVShougakuSisan::Read(CZarnWndProcessingMsg* progress) {
    QV_TRY
    ReadLedgerRows(progress, "少額減価償却資産情報を読込んでいます。", m_pData, [this]() -> RowReader {
        return [this](CQVDB& db, const CZarnDBAResultSet* rs, int32_t bukatsuLength) {
            return _fnReadRow(db, rs, bukatsuLength);
        };
    });
    QV_CATCH("Read")
}

void CQVShougakuSisan::CalcAllRows() {
    QV_TRY
    if (!m_pData || !m_pData->GetKanyosaki()) throw MakeException("CQVDATA NULL POINTER");
    // Asks once whether a calculator is registered, so the factory below can use what it gets
    // without a null test.
    if (!QvMakeShougakuCalc(*m_pData)) return;
    QV_CATCH("CalcAllRows")
    const KANYOSAKIDATA& profile = *m_pData->GetKanyosaki()->GetKanyosakiData();
    // Each call of the outer function makes and sets up a calculator of its own; the row function
    // it returns shares ownership and so keeps that calculator alive while rows are computed.
    CalcEveryRow([this, &profile]() -> RowCalc {
        std::shared_ptr<IQVShougakuCalc> calc = QvMakeShougakuCalc(*m_pData);
        // The year of the profile, computed to its end.
        calc->SetJigyounendoData(profile.SeturituYMD, profile.JigyonendoFrom, profile.JigyonendoTo,
                                 profile.JigyonendoTo);
        return [calc](CODEMASTERDATA& row) { calc->CalcAll(static_cast<SHOUGAKUSISANROWDATA*>(&row)); };
    });
}

void CQVShougakuSisan::Write(CZarnWndProcessingMsg* progress) {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    CZarnProgressCtrl* bar = tableio::StartProgress(progress, "少額資産情報を保存しています。");
    // Fills one output row. The municipality flag is corrected in the ledger row itself, while the
    // later adjustments are made on a copy, so storing does not wipe those fields in the open
    // ledger.
    auto fill = [&](CZarnDBAResultSet* out, int32_t i) {
        LedgerWriter writer(db, out);
        SHOUGAKUSISANROWDATA& row = *GetShougakuSisanPtrFromIndex(i);
        // A change of municipality needs two different ones.
        if (!row.TiikiData || !row.TiikiDataZenkai || row.TiikiData == row.TiikiDataZenkai) row.IdouUmu = 0;
        // What is stored of the fields that their input kinds govern.
        SHOUGAKUSISANDATA stored = row;
        // Counterpart of the rule in _fnReadRow: without a move, the previous municipality is
        // stored equal to the current one.
        if (stored.IdouUmu != 1) stored.TiikiDataZenkai = stored.TiikiData;
        if (stored.SyutokuNengappiInputKubun != 1) stored.SyuruibetuMeisaiSyutokuNengappi = WAREKIDATA{};
        if (stored.SyutokuNengetuInputKubun != 1)
            stored.SyutokuNengetuGengou = stored.SyutokuNengetuYY = stored.SyutokuNengetuMM = 0;
        db.SetColumnLong(out, "DataCounter", i);
        db.SetColumnString(out, "SisanNaibuCode", row.NaibuCode);
        shougakusisan::VisitColumns(writer, static_cast<const SHOUGAKUSISANDATA&>(stored));
        db.SetColumnLong(out, "Y7DataKey", db.GetDataKey());
    };
    RewriteLedgerRows(
        db, GetDataCount(), [&](int32_t i) -> const CODEMASTERDATA& { return *GetShougakuSisanPtrFromIndex(i); },
        fill, bar);
    QV_CATCH("Write")
}

// The amount is first written out just to measure it; when that text is longer than `width`, the
// final text is made with another format. The result may carry blanks, which
// CheckShougakuGendogaku trims before putting it into its message.
std::string CQVShougakuSisan::_fnChangeKingakuString(double amount, int width) {
    if (amount == 0) return "";
    const CHultNumber number(amount);
    const bool wide = static_cast<int>(number.GetString(264, -1, -1, -1, 0).size()) > width;
    return number.GetString(wide ? 16 : 80, 15, 15, 0, 0);
}

std::string CQVShougakuSisan::CheckShougakuGendogaku(int32_t prorate, const WAREKIDATA* from, const WAREKIDATA* to,
                                                     const WAREKIDATA* seturitu) {
    // A calculator of its own, so that checking some other period does not change the one the data
    // set shares. A date passed as null counts as an empty date.
    CQVYMDCalc calc;
    calc.SetData(m_pData);
    calc.SetNendoData(from ? *from : WAREKIDATA{}, to ? *to : WAREKIDATA{}, seturitu ? *seturitu : WAREKIDATA{},
                      WAREKIDATA{});
    NENDODATA nendo;
    calc.GetNendoData(&nendo);
    const int32_t start = nendo.ToukiFrom.YMD;
    const int32_t end = nendo.ToukiTo.YMD;
    // Dates compare as numbers of the form yyyymmdd. A period from 20060101 to 20061231 is
    // checked, because its end reaches the first day of the limit.
    if (start < 20060401 && end < 20060401) return "";
    CHultNumber limit(kGendogaku);
    // Each month is worth 250,000 yen: a period of 7 months gives 7 * 3,000,000 / 12 = 1,750,000.
    // A period of twelve months keeps the full limit even when prorating is asked for.
    if (prorate == 1 && nendo.ToukiTukisuu != 12)
        limit = CHultNumber((CHultNumber(nendo.ToukiTukisuu) * limit / CHultNumber(12)).GetString(256));
    CHultNumber total(0);
    for (int32_t i = 0; i < GetDataCount(); ++i) {
        const SHOUGAKUSISANROWDATA& row = *GetShougakuSisanPtrFromIndex(i);
        // The date of being put into use decides, not the acquisition date, and both end days of
        // the period count.
        if (row.KyouyouNengappi.YMD >= start && row.KyouyouNengappi.YMD <= end) total = total + CHultNumber(row.Syutokukakaku);
    }
    // A total exactly equal to the limit still passes.
    if (!(total > limit)) return "";
    return "少額減価償却資産の合計が" + TrimBlanks(_fnChangeKingakuString(limit.GetDouble(), 15)) +
           "円を超えています。";
}

namespace {
bool OnNewYearsDay(const WAREKIDATA& date) { return date.Month == 1 && date.Day == 1; }
}  // namespace

CQVYMDCalc& CQVShougakuSisan::DataCalc() const {
    if (!m_pData || !m_pData->GetYMDCalc() || !m_pData->GetKanyosaki()) throw MakeException("CQVDATA NULL POINTER");
    return *m_pData->GetYMDCalc();
}

// Only a row with GenshouSisanKubun 1 can be dropped; the tests after that compare calendar years,
// not business years. CopyData calls this for each row before it changes anything in that row.
int32_t CQVShougakuSisan::_fnDataCutJyokyaku(const SHOUGAKUSISANDATA* row, const WAREKIDATA* newFrom) {
    QV_TRY
    if (!row || !newFrom) throw MakeException("STRUCT POINTER ERROR[ SHOUGAKUSISAN ]");
    if (row->GenshouSisanKubun != 1) return 0;
    const CQVYMDCalc& calc = DataCalc();
    const WAREKIDATA& meisai = row->SyuruibetuMeisaiSyutokuNengappi;
    const int32_t genshouYear = calc.GetSeirekiYear(&row->GenshouNengappi);
    // Both dates in one calendar year, the first after 1 January: with 10 March and 5 September no
    // 1 January lies between them, so the row goes. EraYear 0 means the date is not set and must
    // not match.
    if (calc.GetSeirekiYear(&meisai) == genshouYear && meisai.EraYear != 0 && !OnNewYearsDay(meisai)) return 1;
    // For a year beginning 2024-04-01, a decrease on 2023-11-20 drops the row, while one on
    // 2024-02-10 passes on to the next test.
    if (genshouYear != calc.GetSeirekiYear(newFrom)) return 1;
    // A decrease on 1 January itself drops the row even in the calendar year of `newFrom`.
    if (OnNewYearsDay(row->GenshouNengappi)) return 1;
    return 0;
    QV_CATCH("_fnDataCutJyokyaku")
}

void CQVShougakuSisan::CopyData(CZarnWndProcessingMsg* progress, WAREKIDATA first, WAREKIDATA) {
    QV_TRY
    const CQVYMDCalc& calc = DataCalc();
    const WAREKIDATA newFrom = m_pData->GetKanyosaki()->GetKanyosakiData()->JigyonendoFrom;
    // A year from 2023-04-01 followed by one from 2024-04-01 gives true. Half-year periods
    // beginning 2023-01-01 and 2023-07-01 give false, and the declaration figures then stay where
    // they are.
    const bool newCalendarYear = calc.GetSeirekiYear(&first) != calc.GetSeirekiYear(&newFrom);
    // The declaration year of the closed period: the date calculator still holds it.
    NENDODATA nendo;
    calc.GetNendoData(&nendo);
    const int32_t referenceYear = calc.GetSeirekiYear(&nendo.SinkokuYMD);

    // Rows are only marked in the loop and removed together afterwards, so the indexes stay valid
    // while it runs.
    std::vector<char> drop(static_cast<size_t>(GetDataCount()), 0);
    for (int32_t i = GetDataCount() - 1; i >= 0; --i) {
        SHOUGAKUSISANROWDATA& r = *GetShougakuSisanPtrFromIndex(i);
        if (_fnDataCutJyokyaku(&r, &newFrom) == 1) {
            drop[static_cast<size_t>(i)] = 1;
            continue;
        }
        if (newCalendarYear) {
            ledgercarry::CarryDeclared(r.ZenChouboInputKubun, r.ZenChouboInputKingaku, r.ToukiChouboInputKubun,
                                       r.ToukiChouboKeisan, r.ToukiChouboInputKingaku);
            ledgercarry::CarryDeclared(r.ZenHyoukaInputKubun, r.ZenHyoukaInputKingaku, r.ToukiHyoukaInputKubun,
                                       r.ToukiHyoukaKeisan, r.ToukiHyoukaInputKingaku);
            // A measure without a last year counts as year 0 and is cleared. With reference year
            // 2024, a last year of 2023 is cleared too, and 2024 is kept.
            const int32_t endYear =
                r.TokureiTekiyouSyuryouNen.Era != 0 ? calc.GetSeirekiYear(&r.TokureiTekiyouSyuryouNen) : 0;
            if (endYear < referenceYear) ledgercarry::ClearSpecialMeasure(r);
            ledgercarry::CurrentBecomesPrevious(r);
            ledgercarry::TakeLastMove(r);
        }
        // Done for every row that is kept, also when the calendar year stays the same.
        ledgercarry::ClearYearInputs(r);
    }
    // Has to come before Write, which stores whatever rows the ledger holds.
    RemoveRows(drop);
    Write(progress);
    QV_CATCH("CopyData")
}
