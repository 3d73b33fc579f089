// The fixed-asset form builders: calculator set-up, loading and recomputing
// the asset copies, and the kind tests of the output cases.
#include "schedule16/QVBeppyouSisan.h"

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "dataset/TableIO.h"
#include "foundation/Parallel.h"
#include "foundation/QVYMDCalc.h"

namespace {

const char kStatusError[] = "DATA STATUS ERROR [DEFAULT]";

// The calculator a thread of KeepUsedRowsApart works with, and its builder.
struct ROWCALC {
    const CQVBeppyouSisan* owner = nullptr;
    CSisanCalc* calc = nullptr;
};
thread_local ROWCALC t_RowCalc;

}  // namespace

CQVBeppyouSisan::~CQVBeppyouSisan() = default;

void CQVBeppyouSisan::SetKeisanSiteibi() {
    QV_TRY
    SetUpSisanCalc(m_SisanCalc);
    QV_CATCH("SetKeisanSiteibi")
}

int32_t CQVBeppyouSisan::DataCopyCheck(const SISANDATA* row) {
    QV_TRY
    return row && IsFormHouhou(*row) && ComUsedCheck(row) == 1 ? 1 : 0;
    QV_CATCH("DataCopyCheck")
}

void CQVBeppyouSisan::DataCopy() {
    QV_TRY
    // The lease rows of the data set are recomputed in place first, unless
    // they hold what that would make of them already.
    if (RecalcLeases())
        if (CQVLeaseSisan* lease = Data().GetLeaseSisan(); lease && !lease->IsEveryRowComputed()) lease->CalcAllRows();
    const CQVSisan* sisan = Data().GetSisan();
    if (!sisan) throw MakeException("CQVSISAN NULL POINTER");
    // Each asset on its own, its record stored by its index (the
    // calculator is the one thing a pass over an asset changes), then the
    // rows in ledger order.
    const SISANCALCSETUP setUp = m_SisanCalc.GetSetUp();
    std::vector<std::shared_ptr<SISANDATA>> records(static_cast<std::size_t>(sisan->GetDataCount()));
    for (int32_t i = 0; i < sisan->GetDataCount(); ++i) {
        const SISANROWDATA* ledger = sisan->GetSisanPtrFromIndex(i);
        if (DataCopyCheck(ledger) == 1) records[static_cast<std::size_t>(i)] = RecordOf(*sisan, *ledger, setUp, m_SisanCalc);
    }
    for (int32_t i = 0; i < sisan->GetDataCount(); ++i) {
        std::shared_ptr<SISANDATA>& record = records[static_cast<std::size_t>(i)];
        if (!record) continue;
        // The tables' rows of one asset share its record: computed from the
        // same ledger row with the same set-up, their copies would be equal,
        // and nothing changes a record once it is computed.
        for (int32_t t = 0; t < m_nTableCount; ++t) {
            std::unique_ptr<BEPPYOU_MEISAI> row = NewRow();
            row->pSisanData = sisan->GetSisanPtrFromIndex(i);
            row->SisanCalcData = record;
            Adopt(t, std::move(row));
        }
    }
    QV_CATCH("DataCopy")
}

std::shared_ptr<SISANDATA> CQVBeppyouSisan::RecordOf(const CQVSisan& sisan, const SISANROWDATA& ledger,
                                                     const SISANCALCSETUP& setUp, CSisanCalc& calc) {
    // A record the read computed under this same set-up is what a copy
    // would become. The rows and lines only read it, and the calculator's
    // kind tests write into it only what the calculation settled, but for
    // the disposal kind's, checked here (nor is a record without an asset
    // type computed at all). So the ledger row serves as it is, not owned:
    // the data set outlives the rows and lines made of it.
    if (sisan.IsComputedUnder(ledger, setUp) && ledger.SisanSyuruiData && calc.IsJyokyakuKubunSettled(ledger))
        return std::shared_ptr<SISANDATA>(std::shared_ptr<SISANDATA>(), const_cast<SISANROWDATA*>(&ledger));
    auto copy = std::make_shared<SISANDATA>(ledger);
    calc.CalcAll(copy.get());
    return copy;
}

CSisanCalc& CQVBeppyouSisan::Calc() {
    return t_RowCalc.owner == this && t_RowCalc.calc ? *t_RowCalc.calc : m_SisanCalc;
}

void CQVBeppyouSisan::KeepUsedRowsApart(int32_t table) {
    MEISAITABLE& rows = Table(table);
    const auto count = static_cast<int64_t>(rows.size());
    std::vector<char> kept(rows.size());
    auto makeCalc = [this] {
        auto calc = std::make_unique<CSisanCalc>();
        SetUpSisanCalc(*calc);
        return calc;
    };
    // Backwards like the one-thread loop: the lowest index that fails is
    // the row that loop fails on first.
    qvparallel::ForEachIndex(count, makeCalc, [&](const std::unique_ptr<CSisanCalc>& calc, int64_t i) {
        const auto j = static_cast<std::size_t>(count - 1 - i);
        struct Scope {
            explicit Scope(ROWCALC now) : before(t_RowCalc) { t_RowCalc = now; }
            ~Scope() { t_RowCalc = before; }
            ROWCALC before;
        } scope(ROWCALC{this, calc.get()});
        if (MeisaihyouUsedCheck(rows[j], table) == 1) {
            kept[j] = 1;
            AddMeisaihyou(rows[j], table);
        }
    });
    for (auto j = static_cast<int32_t>(count) - 1; j >= 0; --j)
        if (!kept[static_cast<std::size_t>(j)]) DeleteItem(j, table);
}

// DataCopy takes every record computed with this same set-up, and
// one pass of the calculator gives what a second one would: a second pass
// over every asset would double the cost of a rebuild and change nothing.
void CQVBeppyouSisan::ReCalcItem() {}

int32_t CQVBeppyouSisan::MeisaihyouUsedCheck(BEPPYOU_MEISAI* row, int32_t table) {
    QV_TRY
    SISANDATA* record = row->SisanCalcData.get();
    if (!record || ComUsedCheck(record) != 1 || !IsFormHouhou(*record)) return 0;
    const int32_t* p1 = Jouken1(table);
    const int32_t date = KeisanSiteibi();
    if (p1[10] == 1) {
        switch (Calc().GetJyokyakuKubun(record)) {
            case 0:
            case 3:
            case 4: return 1;
            case 2: return record->JyokyakuNengappi.YMD <= date ? 0 : 1;
            case 5: return record->YuushiJyokyaku.YMD <= date && record->YuushiKeisanhouhou == 1 ? 0 : 1;
            default: throw MakeException(kStatusError);
        }
    }
    if (p1[10] == 2) {
        if (p1[11] == 1 && GetSonotaKubunUmu(record) == 1) return 1;
        if (p1[12] == 1 && GetTokubetuShoukyakuUmu(record) == 1) return 1;
        if (p1[13] == 1 && GetCyutoSisanUmu(record) == 1) return 1;
        if (p1[14] == 1 && GetJyokyakuUmu(record) == 1) return 1;
        if (p1[16] == 1 && record->JyokyakuKubun == 1 && record->ZenkiJyokyakuKubun != 1 &&
            GetJyokyakuUmu(record) == 1)
            return 1;
        if (p1[17] == 1 && record->YuushiUmn == 1 && GetJyokyakuUmu(record) == 1) return 1;
        return 0;
    }
    return 1;
    QV_CATCH("MeisaihyouUsedCheck")
}

int32_t CQVBeppyouSisan::HeldByKind(SISANDATA* record) {
    const int32_t date = KeisanSiteibi();
    switch (Calc().GetJyokyakuKubun(record)) {
        case 0:
        case 3: return 1;
        case 2: return record->JyokyakuNengappi.YMD > date ? 1 : 0;
        case 4: return 0;
        case 5:
            if (record->YuushiJyokyaku.YMD > date) return 1;
            return record->YuushiKeisanhouhou != 1 ? 1 : 0;
        default: throw MakeException(kStatusError);
    }
}

int32_t CQVBeppyouSisan::GetTokubetuShoukyakuUmu(SISANDATA* record) {
    if (record->TokubetuJissiKubun != 1) return 0;
    return HeldByKind(record);
}

int32_t CQVBeppyouSisan::GetCyutoSisanUmu(SISANDATA* record) {
    QV_TRY
    if (Calc().GetDataKubunSyutoku(record) != 2) return 0;
    return HeldByKind(record);
    QV_CATCH("GetCyutoSisanUmu")
}

int32_t CQVBeppyouSisan::GetJyokyakuUmu(SISANDATA* record) {
    QV_TRY
    const int32_t date = KeisanSiteibi();
    switch (Calc().GetJyokyakuKubun(record)) {
        case 0:
        case 4: return 0;
        case 2:
        case 3: return record->JyokyakuNengappi.YMD <= date ? 1 : 0;
        case 5: return record->YuushiJyokyaku.YMD <= date ? 1 : 0;
        default: throw MakeException(kStatusError);
    }
    QV_CATCH("GetJyokyakuUmu")
}

int32_t CQVBeppyouSisan::GetSonotaKubunUmu(SISANDATA* record) {
    QV_TRY
    if (GetTokubetuShoukyakuUmu(record) == 1) return 0;
    if (GetCyutoSisanUmu(record) == 1) return 0;
    if (GetJyokyakuUmu(record) == 1) return 0;
    return 1;
    QV_CATCH("GetSonotaKubunUmu")
}

int32_t IsJyokyakuByDate(CSisanCalc& calc, SISANDATA* record, int32_t keisanSiteibi) {
    switch (calc.GetJyokyakuKubun(record)) {
        case 2:
        case 3: return record->JyokyakuNengappi.YMD <= keisanSiteibi ? 1 : 0;
        case 5: return record->YuushiJyokyaku.YMD <= keisanSiteibi ? 1 : 0;
        default: return 0;
    }
}

int32_t CQVBeppyouSisan::_fnIsHjJyokyakubiJyokyaku(SISANDATA* record) {
    QV_TRY
    return IsJyokyakuByDate(Calc(), record, KeisanSiteibi());
    QV_CATCH("_fnIsHjJyokyakubiJyokyaku")
}

int32_t CQVBeppyouSisan::KikanTukisuu(bool yearEnd) const {
    const KANYOSAKIDATA& profile = Profile();
    CQVYMDCalc* ymd = Data().GetYMDCalc();
    if (!ymd) throw MakeException("CQVYMDCALC NULL POINTER");
    if (Jouken().CalcKessannKubun == 1 || profile.CyukanCalcKubun != 1 ||
        (yearEnd && KeisanSiteibi() == profile.JigyonendoTo.YMD)) {
        NENDODATA nendo;
        ymd->GetNendoData(&nendo);
        return nendo.ToukiTukisuu;
    }
    const WAREKIDATA& from = profile.JigyonendoFrom;
    const WAREKIDATA& cyuukan = profile.CyuukannYMD;
    const WAREKIDATA& seturitu = profile.SeturituYMD;
    const bool established = seturitu.YMD >= from.YMD && seturitu.YMD <= cyuukan.YMD;
    return ymd->GetTukisuu(established ? &seturitu : &from, &cyuukan, profile.TukisuuKeisanKubun);
}

void CQVBeppyouSisan::DropSingleSubtotals(int32_t table, std::size_t counted,
                                          const std::function<std::string(const BEPPYOU_MEISAI&)>& keyOf) {
    MEISAITABLE& rows = Table(table);
    std::map<std::string, int32_t> counts;
    for (std::size_t i = 0; i < counted && i < rows.size(); ++i)
        if (rows[i]->MeisaiKubun == MEISAI_ASSET) ++counts[keyOf(*rows[i])];
    for (const auto& [key, n] : counts)
        if (n == 1)
            if (BEPPYOU_MEISAI* total = FindGoukei(table, key)) total->SakujyoFlag = 1;
    std::erase_if(rows, [](const BEPPYOU_MEISAI* row) { return row->SakujyoFlag == 1; });
}

std::string TypeCodeOf(const SISANDATA& record) {
    return record.SisanSyuruiData ? tableio::TrimRight(record.SisanSyuruiData->Code) : std::string();
}

std::string SortKeyTail(const SISANDATA& record, int32_t dateOrder) {
    char date[16] = "";
    if (dateOrder == 2) std::snprintf(date, sizeof date, "%08ld", 40000000L - record.SyutokuNengappi.YMD);
    if (dateOrder == 3) std::snprintf(date, sizeof date, "%08ld", static_cast<long>(record.SyutokuNengappi.YMD));
    std::string key = date;
    key += record.SisanCode.view();
    key += record.SisanBukatuCode.view();
    return key;
}
