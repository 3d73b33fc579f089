// Editing, input checks and carry-forward of the lump-sum totals.
#include "dataset/QVIkkatuGoukei.h"

#include <algorithm>

#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVYMDCalc.h"

namespace {
// Keeps two lists of lump-sum rows, one per method, and edits them, checks input against them and
// carries them into a new period. The checks return 0 or the first failing code and do not store
// anything; Insert in turn does not run them, so the caller must do so first. Details hang on a
// total by method and counter, which is why deleting or dropping a total also changes the detail
// rows. Counters are drawn from the shared profile, one running number per method. The loops that
// search a list for lookups and checks stop one short of its end, so the last row takes no part in
// them.
bool IsKojin(const KANYOSAKIDATA& profile) { return profile.HojinKojinKubun == 2; }
}  // namespace

// Whatever DataCounter the caller passes is replaced. A row of the current period gets 0; any
// other row gets the next number of its method, so a stored maximum of 4 gives this row 5 and
// leaves 5 in the profile.
int32_t CQVIkkatuGoukei::Insert(const IKKATUGOUKEIDATA& row) {
    QV_TRY
    KANYOSAKIDATA& profile = Profile();
    auto added = std::make_unique<IKKATUGOUKEIDATA>(row);
    if (IsTouki(row, profile.JigyonendoTo.YMD)) {
        added->DataCounter = 0;
    } else {
        // This must stay a reference: the increment has to reach the profile, or the next row
        // would receive the same number.
        int32_t& top = row.ShoukyakuHousiki == IKKATU_KESSAN ? profile.IkkatuGoukeiMaxCounter1
                                                              : profile.IkkatuGoukeiMaxCounter2;
        added->DataCounter = ++top;
    }
    AppendRow(std::move(added));
    return 1;
    QV_CATCH("Insert")
}

void CQVIkkatuGoukei::InitMeisaiNendo(const IKKATUGOUKEIDATA& row) {
    QV_TRY
    if (!m_pIkkatuMeisai) return;
    for (int32_t i = 0; i < m_pIkkatuMeisai->GetDataCount(); ++i) {
        IKKATUMEISAIDATA* d = m_pIkkatuMeisai->GetMeisaiPtrFromIndex(i);
        // Counters run separately for each method, so the number alone could match a detail of the
        // other method. The value -1 is the one a new detail starts with.
        if (d->ShoukyakuHousiki == row.ShoukyakuHousiki && d->IkkatuGoukeiDataCounter == row.DataCounter)
            d->IkkatuGoukeiDataCounter = -1;
    }
    QV_CATCH("InitMeisaiNendo")
}

// Returns 1 only when a row was removed. An index outside the list gives 0 and changes nothing.
int32_t CQVIkkatuGoukei::Delete(int32_t method, int32_t index) {
    QV_TRY
    List& list = ListOf(method);
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return 0;
    IKKATUGOUKEIDATA& row = *list[static_cast<size_t>(index)];
    // A copy carries the list's own method into the unlinking, so the details are matched by the
    // method asked for and the stored row is not altered.
    IKKATUGOUKEIDATA unlink = row;
    unlink.ShoukyakuHousiki = method;
    InitMeisaiNendo(unlink);
    // A row with SonotaFlag 1 is kept and reported as 0, but by this point its details have
    // already been unlinked.
    if (row.SonotaFlag == 1) return 0;
    list.erase(list.begin() + index);
    return 1;
    QV_CATCH("Delete")
}

void CQVIkkatuGoukei::_fnAppendSpan(int32_t method, const WAREKIDATA& from, const WAREKIDATA& to) {
    // Goes straight to AppendRow instead of through Insert, so a span row neither takes nor raises
    // a profile counter.
    auto row = std::make_unique<IKKATUGOUKEIDATA>();
    row->ShoukyakuHousiki = method;
    row->NendoFrom = from;
    row->NendoTo = to;
    AppendRow(std::move(row));
}

void CQVIkkatuGoukei::SetDefault(const WAREKIDATA& from, const WAREKIDATA& to) {
    // Both lists are tested before anything is added, so a refusal leaves the two of them as they
    // were.
    QV_TRY
    if (!m_List1.empty()) throw MakeException("【決算調整方式】に既にデータが存在します。");
    if (!m_List2.empty()) throw MakeException("【申告調整方式】に既にデータが存在します。");
    for (int32_t method : {IKKATU_KESSAN, IKKATU_SINKOKU}) _fnAppendSpan(method, from, to);
    _fnCreateSonota(IKKATU_KESSAN);
    _fnCreateSonota(IKKATU_SINKOKU);
    QV_CATCH("SetDefault")
}

void CQVIkkatuGoukei::AjustYmd(const WAREKIDATA& from, const WAREKIDATA& to) {
    QV_TRY
    for (int32_t method : {IKKATU_KESSAN, IKKATU_SINKOKU}) {
        List& list = ListOf(method);
        // Runs backward because Delete closes the gap, which would make a forward loop skip the
        // next row. With a new start of 20240401, a row ending 20240331 stays and one ending
        // 20250331 goes. Delete also frees the details, and rows it refuses to remove remain.
        for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i)
            if (list[static_cast<size_t>(i)]->NendoTo.YMD >= from.YMD) Delete(method, i);
        _fnAppendSpan(method, from, to);
    }
    // The new span was added after the rows that were kept, so each list has to be put back in
    // order.
    DataSort(IKKATU_KESSAN);
    DataSort(IKKATU_SINKOKU);
    QV_CATCH("AjustYmd")
}

int32_t CQVIkkatuGoukei::IsExistData(int32_t method, int32_t index) {
    QV_TRY
    const IKKATUGOUKEIDATA* row = GetDataPtrFromIndex(method, index);
    // A missing row or an unset detail table counts as no data rather than as an error.
    if (!row || !m_pIkkatuMeisai) return 0;
    for (int32_t i = 0; i < m_pIkkatuMeisai->GetDataCount(); ++i) {
        const IKKATUMEISAIDATA* d = m_pIkkatuMeisai->GetMeisaiPtrFromIndex(i);
        if (d->ShoukyakuHousiki == method && Belongs(*d, *row)) return 1;
    }
    return 0;
    QV_CATCH("IsExistData")
}

int32_t CQVIkkatuGoukei::IsExistNendo(int32_t method, int32_t ymd, int32_t takenOver, int32_t counter) {
    QV_TRY
    const List& list = ListOf(method);
    // Writing i + 1 < size also covers an empty list; size - 1 would wrap to a huge unsigned
    // number there.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        const IKKATUGOUKEIDATA& r = *list[i];
        // With takenOver 0 only the date decides, both ends of the span included, and counter is
        // ignored. With 1 only the counter decides and ymd is ignored. Any other value finds
        // nothing.
        if (takenOver == 0 && r.KisyuchoubokakakuInputKubun == 0 && r.NendoFrom.YMD <= ymd && ymd <= r.NendoTo.YMD)
            return 1;
        if (takenOver == 1 && r.KisyuchoubokakakuInputKubun == 1 && r.DataCounter == counter) return 1;
    }
    return 0;
    QV_CATCH("IsExistNendo")
}

int32_t CQVIkkatuGoukei::CheckIkkatuDataNendo(int32_t method, int32_t ymd, int32_t counter) {
    QV_TRY
    const bool kojin = IsKojin(Profile());
    const List& list = ListOf(method);
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        const IKKATUGOUKEIDATA& r = *list[i];
        if (r.DataCounter != counter) continue;
        // The end day itself passes only for HojinKojinKubun 2: with NendoTo and ymd both 20231231
        // the answer is 1 there and 0 otherwise. DataCheck's code 20 tests the exact opposite, so
        // the two boundaries must change together.
        if (kojin ? r.NendoTo.YMD <= ymd : r.NendoTo.YMD < ymd) return 1;
    }
    return 0;
    QV_CATCH("CheckIkkatuDataNendo")
}

// This text is also a search key: GetIkkatuDataCounter finds a row by building the label again and
// comparing, so any stored or displayed label must come from here.
std::string CQVIkkatuGoukei::NendoLabel(const IKKATUGOUKEIDATA& row) const {
    return m_pYMDCalc->FormatYMD(&row.NendoFrom, "WYY.MM.DD", 0) + "～" +
           m_pYMDCalc->FormatYMD(&row.NendoTo, "WYY.MM.DD", 0) + " " + row.CmEN16_HisouzokuHiGappeiHojin;
}

// The result is a reference to one member list that is refilled on each call. A caller who needs
// the labels of both methods must copy the first set before asking for the second.
const std::vector<std::string>& CQVIkkatuGoukei::GetNendoString(int32_t method) {
    QV_TRY
    m_NendoStringList.clear();
    const List& list = ListOf(method);
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i]->KisyuchoubokakakuInputKubun == 1) m_NendoStringList.push_back(NendoLabel(*list[i]));
    return m_NendoStringList;
    QV_CATCH("GetNendoString")
}

int32_t CQVIkkatuGoukei::GetNendoComboPosition(int32_t method, int32_t counter) {
    QV_TRY
    const List& list = ListOf(method);
    // Positions start at 1 and count only rows with KisyuchoubokakakuInputKubun 1, in the order
    // GetNendoString lists them. If those rows have counters 3 and 7, counter 7 gives 2; 0 means
    // not found.
    int32_t position = 0;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i]->KisyuchoubokakakuInputKubun != 1) continue;
        ++position;
        if (list[i]->DataCounter == counter) return position;
    }
    return 0;
    QV_CATCH("GetNendoComboPosition")
}

int32_t CQVIkkatuGoukei::GetIkkatuDataCounter(int32_t method, const std::string& label) {
    QV_TRY
    const List& list = ListOf(method);
    // When two rows produce the same label, the first one in the list wins.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i]->KisyuchoubokakakuInputKubun == 1 && NendoLabel(*list[i]) == label) return list[i]->DataCounter;
    return -1;
    QV_CATCH("GetIkkatuDataCounter")
}

// Relies on the totals and calculated amounts already being in the row, since nothing is
// calculated here. The order of the tests matters because only the first failing one is reported.
int32_t CQVIkkatuGoukei::DataCheck(const IKKATUGOUKEIDATA& row) {
    QV_TRY
    const KANYOSAKIDATA& profile = Profile();
    const bool touki = IsTouki(row, profile.JigyonendoTo.YMD);
    const double goukei = row.JigyouSyutokukakakuGoukei;
    if (row.ShoukyakuTukisuuInputKubun == 1 && row.ShoukyakuTukisuuInput == 0) return 1;
    // The limit of 12 applies only to HojinKojinKubun 1; for other kinds a larger entry passes.
    if (row.ShoukyakuTukisuuInputKubun == 1 && row.ShoukyakuTukisuuInput > 12 && profile.HojinKojinKubun == 1) return 2;
    if (row.KisyuMisannyugaku > goukei) return 3;
    if (row.ToukiGendogakuInputKubun == 1 && row.ToukiGendogakuInput > goukei) return 16;
    if (touki && row.ToukiSannyuugakuInputKubun == 1 && row.ToukiSannyuugakuInput > goukei) return 17;
    if (!touki) {
        // A typed amount takes precedence over the calculated one, so the limit is applied to the
        // figure that is in force.
        const double expensed = row.ToukiSannyuugakuInputKubun == 1 ? row.ToukiSannyuugakuInput : row.ToukiSannyuugaku;
        if (expensed > row.KisyuMisannyugaku) return 5;
    }
    // With a total of 300000 and an opening balance of 100000, a carry-over of 200000 passes and
    // 200001 returns 6.
    if (row.Zenkikurikosi > goukei - row.KisyuMisannyugaku) return 6;
    if (row.YouninngakuInputKubun == 1) {
        const double shortfall = row.SasihikiGaku < 0 ? -row.SasihikiGaku : 0;
        // A negative SasihikiGaku caps the entry as well: -50000 with a carry-over of 80000 allows
        // at most 50000. At zero or above, the carry-over alone is the limit.
        const double bound = row.SasihikiGaku >= 0 ? row.Zenkikurikosi : std::min(row.Zenkikurikosi, shortfall);
        if (row.YouninngakuInput > bound) return 7;
    }
    if (m_pIkkatuMeisai) {
        const bool kojin = IsKojin(profile);
        for (int32_t i = 0; i < m_pIkkatuMeisai->GetDataCount(); ++i) {
            const IKKATUMEISAIDATA* d = m_pIkkatuMeisai->GetMeisaiPtrFromIndex(i);
            if (d->ShoukyakuHousiki != row.ShoukyakuHousiki || d->IkkatuGoukeiDataCounter != row.DataCounter) continue;
            const int32_t kyouyou = d->KyouyouNengappi.YMD;
            if (kojin ? kyouyou < row.NendoTo.YMD : kyouyou <= row.NendoTo.YMD) return 20;
        }
    }
    return 0;
    QV_CATCH("DataCheck")
}

// Pass -1 as ownIndex for a row not yet in the list; no position equals it, so nothing is skipped
// as the row itself.
int32_t CQVIkkatuGoukei::_fnOverlapCheck(const IKKATUGOUKEIDATA& row, int32_t ownIndex) {
    const List& list = ListOf(row.ShoukyakuHousiki);
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        const IKKATUGOUKEIDATA& other = *list[i];
        if (other.SonotaFlag == 1 || static_cast<int32_t>(i) == ownIndex) continue;
        auto inSpan = [&](int32_t ymd) { return other.NendoFrom.YMD <= ymd && ymd <= other.NendoTo.YMD; };
        // Both ends of the other span are inclusive, so a row starting on the day another one ends
        // is treated as touching it.
        if (!inSpan(row.NendoFrom.YMD) && !inSpan(row.NendoTo.YMD)) continue;
        // Two rows with input kind 0 may not share dates at all. Two with kind 1 clash only when
        // their name text is equal too, and a mixed pair never gives a code.
        if (row.KisyuchoubokakakuInputKubun == 0 && other.KisyuchoubokakakuInputKubun == 0) return 8;
        if (row.KisyuchoubokakakuInputKubun == 1 && other.KisyuchoubokakakuInputKubun == 1 &&
            row.CmEN16_HisouzokuHiGappeiHojin == other.CmEN16_HisouzokuHiGappeiHojin)
            return IsKojin(Profile()) ? 18 : 19;
    }
    return 0;
}

// The row's own dates are checked before they are compared with other rows, and the amounts come
// last.
int32_t CQVIkkatuGoukei::InsertCheck(const IKKATUGOUKEIDATA& row) {
    QV_TRY
    if (int32_t code = NendoCheck(&row)) return code;
    if (int32_t code = _fnOverlapCheck(row, -1)) return code;
    return DataCheck(row);
    QV_CATCH("InsertCheck")
}

int32_t CQVIkkatuGoukei::UpdateCheck(const IKKATUGOUKEIDATA& row, int32_t ownIndex) {
    QV_TRY
    if (int32_t code = NendoCheck(&row)) return code;
    if (int32_t code = _fnOverlapCheck(row, ownIndex)) return code;
    return DataCheck(row);
    QV_CATCH("UpdateCheck")
}

void CQVIkkatuGoukei::_fnCopyMethod(int32_t method, int32_t previousEnd, const WAREKIDATA& previousFrom,
                                     const WAREKIDATA& previousTo) {
    KANYOSAKIDATA& profile = Profile();
    List& list = ListOf(method);
    int32_t& top = method == IKKATU_KESSAN ? profile.IkkatuGoukeiMaxCounter1 : profile.IkkatuGoukeiMaxCounter2;
    // Backward again, because rows are erased during the walk.
    for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i) {
        IKKATUGOUKEIDATA& row = *list[static_cast<size_t>(i)];
        if (row.SonotaFlag == 1) {
            list.erase(list.begin() + i);
            continue;
        }
        // Must run before the amounts below are read; it works the row out for the period being
        // closed, not for the new one.
        CalcData(method, &row, 1, 1, &previousFrom, &previousTo);
        // `rest` decides the drop; `keep` is the new opening balance.
        double rest, keep;
        if (IsTouki(row, previousEnd)) {
            // A row of the closed period opens with its total less what was expensed: 300000 less
            // 100000 leaves 200000. An older row instead reduces its previous opening balance.
            keep = row.JigyouSyutokukakakuGoukei - row.ToukiSannyuugaku;
            // Outside IKKATU_KESSAN the drop is judged on the full cost, not the business share.
            // Full cost 300000, share 180000 and 180000 expensed give keep 0 but rest 120000, so
            // the row stays.
            rest = method == IKKATU_KESSAN ? keep : row.SyutokukakakuGoukei - row.ToukiSannyuugaku;
            // Until now the row was the current one; from here on it needs a number of its own.
            // The number is used up even if the row is dropped below.
            row.DataCounter = ++top;
        } else {
            keep = rest = row.KisyuMisannyugaku - row.ToukiSannyuugaku;
        }
        const bool drop = m_nShoukyakuzumiSakujo != 0 && rest <= 0 &&
                          (method == IKKATU_KESSAN || row.Yokikurikosi <= 0);
        if (drop) {
            if (m_pIkkatuMeisai) {
                // Codes are collected first and deleted afterwards, because deleting during the
                // index walk would shift the rows still to be visited.
                std::vector<std::string> codes;
                for (int32_t k = 0; k < m_pIkkatuMeisai->GetDataCount(); ++k) {
                    const IKKATUMEISAIDATA* d = m_pIkkatuMeisai->GetMeisaiPtrFromIndex(k);
                    if (d->ShoukyakuHousiki == method && Belongs(*d, row)) codes.push_back(d->Code);
                }
                for (const auto& code : codes) m_pIkkatuMeisai->Delete(code);
            }
            list.erase(list.begin() + i);
            continue;
        }
        row.KisyuMisannyugaku = keep;
        row.Zenkikurikosi = row.Yokikurikosi;
        // Typed entries belonged to the closed period, so flags and amounts are both reset and the
        // new period starts from calculated values.
        row.ShoukyakuTukisuuInputKubun = 0, row.ShoukyakuTukisuuInput = 0;
        row.ToukiGendogakuInputKubun = 0, row.ToukiGendogakuInput = 0;
        row.ToukiSannyuugakuInputKubun = 0, row.ToukiSannyuugakuInput = 0;
        row.YouninngakuInputKubun = 0, row.YouninngakuInput = 0;
    }
    // The profile must already hold the new period's dates when this runs.
    _fnAppendSpan(method, profile.JigyonendoFrom, profile.JigyonendoTo);
    DataSort(method);
}

// Expects the profile to be switched to the new period, with the old one passed in. Writing starts
// only after both methods have been carried over, so an error while carrying skips both writes.
void CQVIkkatuGoukei::CopyData(const WAREKIDATA& previousFrom, const WAREKIDATA& previousTo) {
    QV_TRY
    KANYOSAKIDATA& profile = Profile();
    profile.IkkatuKeisanSiteibi = profile.JigyonendoTo;
    m_KeisanSiteibi = profile.JigyonendoTo;
    _fnCopyMethod(IKKATU_KESSAN, previousTo.YMD, previousFrom, previousTo);
    _fnCopyMethod(IKKATU_SINKOKU, previousTo.YMD, previousFrom, previousTo);
    Write(IKKATU_KESSAN);
    Write(IKKATU_SINKOKU);
    QV_CATCH("CopyData")
}
