// The shared data source of the line-data objects: its lines, the print items
// with the zero rule, and the set-up of its calculator.
#include "schedule16/QVOutPutBase.h"

#include <cstdio>

#include "calc/LedgerCalcs.h"
#include "dataset/QVData.h"
#include "foundation/QVFunc.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVShougakuSisan.h"
#include "platform/text/NumberText.h"
#include "schedule16/QVHoujinzei.h"

CQVOutPutBase::~CQVOutPutBase() = default;

// The data set must have been given with SetData first; a source without one raises here instead
// of handing out a null reference.
CQVData& CQVOutPutBase::Data() const {
    if (!m_pData) throw MakeException("CQVDATA NULL POINTER");
    return *m_pData;
}

// The line stays owned by the source, so the pointer is good only until ClearData() frees the
// lines.
PRLINE* CQVOutPutBase::GetLineDataPtr(int32_t index) {
    QV_TRY
    if (index < 0 || index >= GetLineCount()) throw MakeException("指定のインデックスが不正です。");
    return m_Lines[index].get();
    QV_CATCH("GetLineDataPtr")
}

void CQVOutPutBase::ClearData() { m_Lines.clear(); }

void CQVOutPutBase::ClearData(PRLINE* line) {
    QV_TRY
    if (!line) throw MakeException("STRUCT PRLINE NULL POINTER ERROR");
    *line = PRLINE();
    QV_CATCH("ClearData")
}

void CQVOutPutBase::MakePRItem(PRLINE* line, PRITEM item) {
    QV_TRY
    if (!line) throw MakeException("STRUCT PRLINE NULL POINTER ERROR");
    // A line that already has its item map keeps it; the maps are made here only for a line that
    // reaches its first item without them.
    if (!line->PRItemMap) line->MakeMaps();
    line->PRItemMap->Put(std::move(item));
    QV_CATCH("MakePRItem")
}

void CQVOutPutBase::SetGoukeiKey(PRLINE* line, int32_t index, const std::string& key) {
    QV_TRY
    if (!line) throw MakeException("STRUCT PRLINE NULL POINTER ERROR");
    if (index < 0 || index >= 4) throw MakeException("INDEX SIZE OVER");
    // The four keys are allocated together at the first one set, so the keys not yet set read as
    // empty strings.
    if (!line->GoukeiKey) line->GoukeiKey = std::make_unique<std::array<std::string, 4>>();
    (*line->GoukeiKey)[index] = key;
    QV_CATCH("SetGoukeiKey")
}

void CQVOutPutBase::PrepareData() {
    QV_TRY
    SetKeisanSitenbi();
    // Comes second because the totals are worked out with the small-amount calculator that
    // SetKeisanSitenbi has just set to the year.
    CalcShougakuGoukei();
    QV_CATCH("PrepareData")
}

// Used for the shared calculator and for those of MakeSisanCalc, so that the threads calculate
// with the same year, date and closing kind. A new setting belongs here, not in one of the two
// callers.
void CQVOutPutBaseB60::SetUpSisanCalc(CSisanCalc& calc) const {
    CQVData& data = Data();
    const KANYOSAKIDATA& profile = *data.GetKanyosaki()->GetKanyosakiData();
    calc.SetData(MakeCalcContext(data));
    calc.SetJigyounendoData(profile.JigyonendoFrom, profile.JigyonendoTo, profile.SeturituYMD, profile.CyuukannYMD);
    CQVHoujinzei* houjinzei = data.GetHoujinzei();
    if (!houjinzei) throw MakeException("CQVHOUJINZEI NULL POINTER");
    const HOUJINZEI_JOUKEN& jouken = *houjinzei->GetJouken();
    // The calculation date and the closing kind come from the shared block, the interim kind from
    // the business's profile.
    calc.SetKeisanJouken(jouken.KeisanSiteibi.YMD, profile.CyukanCalcKubun, jouken.CalcKessannKubun);
}

void CQVOutPutBaseB60::SetKeisanSitenbi() {
    QV_TRY
    SetUpSisanCalc(m_SisanCalc);
    CQVData& data = Data();
    const KANYOSAKIDATA& profile = *data.GetKanyosaki()->GetKanyosakiData();
    const SHOUGAKUCALCKIKAN kikan{profile.SeturituYMD, profile.JigyonendoFrom, profile.JigyonendoTo,
                                  data.GetHoujinzei()->GetJouken()->KeisanSiteibi, MakeCalcContext(data)};
    // The small-amount calculator gets the same dates in one structure, with its own calculation
    // context.
    m_ShougakuCalc.SetJigyounendoData(&kikan);
    QV_CATCH("SetKeisanSitenbi")
}

// The caller owns the result. Nothing of m_SisanCalc is copied: the set-up is read afresh from the
// data set, so its caches are not shared.
std::unique_ptr<CSisanCalc> CQVOutPutBaseB60::MakeSisanCalc() const {
    QV_TRY
    auto calc = std::make_unique<CSisanCalc>();
    SetUpSisanCalc(*calc);
    return calc;
    QV_CATCH("MakeSisanCalc")
}

// The small-amount assets acquired within the period before 1 April 2006,
// computed on copies (the ledger stays as it is).
void CQVOutPutBaseB60::CalcShougakuGoukei() {
    QV_TRY
    m_ShougakuGoukei = SHOUGAKUSISANDATA();
    CQVData& data = Data();
    CQVShougakuSisan* ledger = data.GetShougakuSisan();
    // The totals were cleared above, so without a ledger or a tax block they stay blank instead of
    // keeping the sums of an earlier run.
    if (!ledger || !data.GetHoujinzei()) return;
    CShougakuSisanCalc& calc = m_ShougakuCalc;
    for (int32_t i = 0; i < ledger->GetDataCount(); ++i) {
        SHOUGAKUSISANDATA copy = *ledger->GetShougakuSisanPtrFromIndex(i);
        // Only records that the calculator classes as kind 2 count. Dates compare as yyyymmdd
        // numbers: 20060331 is still included, 20060401 is not.
        if (calc.GetDataKubunSyutoku(&copy) != 2 || copy.SyutokuNengappi.YMD >= 20060401) continue;
        // Both calculations write into the copy; the second fills the depreciation that is summed
        // below.
        calc.CalcJigyouSenyouWariai(&copy);
        calc.CalcToukiShoukyakugaku(&copy);
        // Only these two amounts are summed; the other fields of the totals record stay as
        // cleared.
        m_ShougakuGoukei.Syutokukakaku += copy.Syutokukakaku;
        m_ShougakuGoukei.ToukiShoukyakugakuKeisan += copy.ToukiShoukyakugakuKeisan;
    }
    QV_CATCH("CalcShougakuGoukei")
}

void CQVOutPutBase::SisanGoukeiCalc(const SISANDATA* record, SISANDATA* totals, int32_t mode) {
    QV_TRY
    if (!record || !totals) throw MakeException("SISANDATA POINTER NULL");
    // The amounts that add up without a condition. A new amount of that kind needs only an entry
    // here; those that depend on a flag or a date are handled one by one below.
    static constexpr double SISANDATA::*kSummed[] = {
        &SISANDATA::SokujishoukyakuGaku,        &SISANDATA::HouhouhenkouKisyuboka,
        &SISANDATA::KaiteiSyutokugaku,          &SISANDATA::SyutokukakakuKaikei,
        &SISANDATA::ZoukaInput,                 &SISANDATA::TokubetuInput,
        &SISANDATA::HyoukasonTouki,             &SISANDATA::HyoukasonZenkiRuikei,
        &SISANDATA::GensonKSonsituRui,          &SISANDATA::SansyutuShoukyakugaku,
        &SISANDATA::SansyutuShoukyakugakuZeimu, &SISANDATA::TokubetuShoukyakugaku,
        &SISANDATA::ShoukyakuGendogaku,         &SISANDATA::ShoukyakuGendogakuKaikei,
        &SISANDATA::ToukiShoukyakugaku,         &SISANDATA::ToukiZoukaGaku,
        &SISANDATA::ToukiGenshouGaku,           &SISANDATA::ShoukyakuRuikeiGaku,
        &SISANDATA::KimatuChoubokakaku,
    };
    const SISANDATA& r = *record;
    SISANDATA& t = *totals;
    // The flags are only set, never taken back, so the caller must start each total from a fresh
    // record.
    if (r.Shoukyakukubun == 1) t.Shoukyakukubun = 1;
    for (double SISANDATA::*field : kSummed) t.*field += r.*field;
    SISANDATA copy = r;  // the classification takes a record it may complete
    // The classification is asked only for records whose opening value was entered.
    const bool enteredInPeriod =
        r.KisyuchoubokakakuInputKubun == 1 && m_SisanCalc.GetDataKubunKyouyou(&copy) == 17;
    // For an asset put into service in the period with an entered opening value of 500,000, mode 1
    // adds nothing and another mode adds the 500,000.
    if (!(mode == 1 && enteredInPeriod)) t.Kisyuchoubokakaku += r.Kisyuchoubokakaku;
    // An empty date is 0 and would pass the comparison with the calculation date, so it is ruled
    // out first.
    if (r.GensonTNengappi.YMD != 0 && r.GensonTNengappi.YMD <= m_SisanCalc.GetKeisanSiteibi())
        t.GensonTSonsitu += r.GensonTSonsitu;
    if (r.AssyukuKeiriKubun == 2 || r.AssyukuKeiriKubun == 3) {
        t.AssyukuKichougaku += r.AssyukuKichougaku;
        // The totals carry 1, which is neither of the kinds tested above. A totals record passed
        // in as `record` would therefore add no AssyukuKichougaku; pass asset records.
        t.AssyukuKeiriKubun = 1;
    }
    QV_CATCH("SisanGoukeiCalc")
}

std::string CQVOutPutBase::FormatWareki(const WAREKIDATA& date) {
    const std::string era = date.Era > 0 ? GetEraNameOf(date.Era, 2) : "  ";
    char part[16];
    // Stands for era and year when the year is 0, even if an era is given.
    std::string text = "   ";
    if (date.EraYear != 0) {
        std::snprintf(part, sizeof part, "%2d", date.EraYear);
        text = era + part;
    }
    // Numbers are padded to two places and a zero part becomes three blanks, so columns line up:
    // year 7, month 4 and day 0 give "令 7. 4" and three blanks.
    for (const int32_t value : {date.Month, date.Day}) {
        if (value != 0) {
            std::snprintf(part, sizeof part, ".%2d", value);
            text += part;
        } else {
            text += "   ";
        }
    }
    return text;
}

// The last argument has no effect on a text. It is there so that code visiting cells of different
// types can call the overloads alike.
void CQVOutPutBaseB60::MakePRItemB160X(PRLINE* line, int32_t id, const std::string& text, int32_t) {
    QV_TRY
    MakePRItem(line, PRITEM{ITEM_TEXT, id, text, 0, 0});
    QV_CATCH("MakePRItemB160X")
}

void CQVOutPutBaseB60::MakePRItemB160X(PRLINE* line, int32_t id, const CQVText& text, int32_t) {
    QV_TRY
    MakePRItem(line, PRITEM{id, text});
    QV_CATCH("MakePRItemB160X")
}

void CQVOutPutBaseB60::MakePRItemB160X(PRLINE* line, int32_t id, double value, int32_t showZero) {
    QV_TRY
    PRITEM item{ITEM_DOUBLE, id, "", value, 0};
    // A hidden zero is still stored, as an empty text item, so it also replaces an earlier value
    // under the same id. The comparison holds for -0.0 too.
    if (showZero == 0 && value == 0.0) item = PRITEM{ITEM_TEXT, id, "", 0, 0};
    MakePRItem(line, std::move(item));
    QV_CATCH("MakePRItemB160X")
}

void CQVOutPutBaseB60::MakePRItemB160X(PRLINE* line, int32_t id, int32_t value, int32_t showZero) {
    QV_TRY
    PRITEM item{ITEM_INT, id, "", 0, value};
    // Same rule as for amounts, but the count travels in the item's last member and not in the one
    // for doubles.
    if (showZero == 0 && value == 0) item = PRITEM{ITEM_TEXT, id, "", 0, 0};
    MakePRItem(line, item);
    QV_CATCH("MakePRItemB160X")
}
