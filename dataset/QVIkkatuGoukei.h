#pragma once
// The lump-sum depreciable assets grouped by acquisition year, one list of
// totals rows per method, each list closed by the "other" row that gathers
// the assets no year group claims; the figures of each group and their
// distribution over the group's assets.
#include <memory>
#include <string>
#include <vector>

#include "dataset/IkkatuData.h"
#include "foundation/ComObject.h"
#include "foundation/QVUty.h"

struct KANYOSAKIDATA;
class CQVData;
class CQVDB;
class CQVKanyosaki;
class CQVIkkatuMeisai;
class CQVYMDCalc;
class CZarnWndProcessingMsg;

class CQVIkkatuGoukei : public CComObject {
    QV_DECLARE_CLASS(CQVIkkatuGoukei, CComObject)
public:
    CQVIkkatuGoukei();
    ~CQVIkkatuGoukei() override;
    CQVIkkatuGoukei(const CQVIkkatuGoukei&) = delete;
    CQVIkkatuGoukei& operator=(const CQVIkkatuGoukei&) = delete;

    void SetData(CQVData* data) { m_pData = data; }
    void SetIkkatuMeisai(CQVIkkatuMeisai* meisai) { m_pIkkatuMeisai = meisai; }
    void SetKanyosaki(CQVKanyosaki* kanyosaki) { m_pKanyosaki = kanyosaki; }
    void SetYMDCalc(CQVYMDCalc* calc) { m_pYMDCalc = calc; }
    void SetDB(CQVDB* db) { m_pDB = db; }

    // Reads both lists for the session's data key.
    void Read();
    void SetKeisanSiteibi(const WAREKIDATA* date);
    const WAREKIDATA& GetKeisanSiteibi() const { return m_KeisanSiteibi; }

    // Rows of the list minus 1: the index of the "other" row once read.
    int32_t GetUpperBound(int32_t method) const;
    // The row at an index; null past the last row (and for a negative index).
    IKKATUGOUKEIDATA* GetDataPtrFromIndex(int32_t method, int32_t index);
    // The year row that spans a date number, else the "other" row.
    IKKATUGOUKEIDATA* GetDataPtrFromIndex(int32_t method, const WAREKIDATA* date);

    // Computes the figures of one row in place. The period dates are both
    // given or both null (then the profile's business year counts).
    void CalcData(int32_t method, IKKATUGOUKEIDATA* row, int32_t calcCost, int32_t calcMonths,
                  const WAREKIDATA* periodFrom = nullptr, const WAREKIDATA* periodTo = nullptr);
    void CalcAllData(int32_t method);
    // Cost total of a group's assets: business-use cost when `which` is 1.
    // Without a from date the assets that no year group claims.
    double GetSyutokukakakuGoukei(int32_t method, const WAREKIDATA* from, const WAREKIDATA* to, int32_t which,
                                  int32_t takenOver, int32_t counter);
    // 0 when the row's year span is acceptable, else 14, 15 or 9.
    int32_t NendoCheck(const IKKATUGOUKEIDATA* row);

    // Spreads a computed totals row over its assets (shares and sort keys in
    // the detail rows); the shares of each figure add up to the row's figure.
    void CalcMeisaiData(int32_t method, const IKKATUGOUKEIDATA* row);
    void InitCalcMeisaiData();

    // 1 when the list holds rows besides the "other" row.
    int32_t IsDataExist(int32_t method) const;
    void ClearData();
    // Sorts a list: newest year first, acquisition-year groups before
    // taken-over ones, higher counter first, the "other" row last.
    void DataSort(int32_t method);

    // Editing, checks and carry-forward of the totals (maintenance only).
    void SetShoukyakuzumiSakujo(int32_t flag) { m_nShoukyakuzumiSakujo = flag; }
    // Appends a copy of the row (unsorted) with its counter: 0 for the
    // current period's group, else the method's next counter. 1.
    int32_t Insert(const IKKATUGOUKEIDATA& row);
    // 0 past the end and for the "other" row (which stays); else 1. Detail
    // rows linked to the row's counter are unlinked first.
    int32_t Delete(int32_t method, int32_t index);
    // One zeroed row per method spanning from..to, then the "other" rows.
    void SetDefault(const WAREKIDATA& from, const WAREKIDATA& to);
    // Drops the rows ending on or after `from`, adds a zeroed row from..to.
    void AjustYmd(const WAREKIDATA& from, const WAREKIDATA& to);
    void InitMeisaiNendo(const IKKATUGOUKEIDATA& row);
    int32_t IsExistData(int32_t method, int32_t index);
    int32_t IsExistNendo(int32_t method, int32_t ymd, int32_t takenOver, int32_t counter);
    int32_t CheckIkkatuDataNendo(int32_t method, int32_t ymd, int32_t counter);
    const std::vector<std::string>& GetNendoString(int32_t method);
    int32_t GetNendoComboPosition(int32_t method, int32_t counter);
    int32_t GetIkkatuDataCounter(int32_t method, const std::string& label);
    int32_t DataCheck(const IKKATUGOUKEIDATA& row);
    int32_t InsertCheck(const IKKATUGOUKEIDATA& row);
    int32_t UpdateCheck(const IKKATUGOUKEIDATA& row, int32_t ownIndex);
    // Carries the totals into the next period (the profile already holds
    // it) and writes both methods.
    void CopyData(const WAREKIDATA& previousFrom, const WAREKIDATA& previousTo);
    // Replaces the stored rows of a method ("other" rows are never stored).
    void Write(int32_t method);

    // True when the row is its method's group for the period ending on `end`.
    static bool IsTouki(const IKKATUGOUKEIDATA& row, int32_t endYmd) {
        return row.NendoTo.YMD == endYmd && row.KisyuchoubokakakuInputKubun == 0;
    }
    // True when a detail row belongs to a totals row.
    static bool Belongs(const IKKATUMEISAIDATA& meisai, const IKKATUGOUKEIDATA& row);

private:
    using List = std::vector<std::unique_ptr<IKKATUGOUKEIDATA>>;
    List& ListOf(int32_t method);
    const List& ListOf(int32_t method) const;
    const KANYOSAKIDATA& Profile() const;
    KANYOSAKIDATA& Profile();
    void RequireKeisanSiteibi() const;
    void _fnCreateSonota(int32_t method);
    void _fnAjustTouki(int32_t method);
    // Appends a zeroed row of the method spanning from..to.
    void _fnAppendSpan(int32_t method, const WAREKIDATA& from, const WAREKIDATA& to);
    std::string NendoLabel(const IKKATUGOUKEIDATA& row) const;
    int32_t _fnOverlapCheck(const IKKATUGOUKEIDATA& row, int32_t ownIndex);
    void _fnCopyMethod(int32_t method, int32_t previousEnd, const WAREKIDATA& previousFrom,
                       const WAREKIDATA& previousTo);
    void AppendRow(std::unique_ptr<IKKATUGOUKEIDATA> row);

    // An asset's share of an amount: amount x cost / total, to the whole yen
    // toward zero, so that what is left over is handed out yen by yen.
    static double _fnCalcAnbun(double cost, double total, double amount);
    static void _fnAddHasuu(double& remaining, double& share);
    static void _fnKingakuSort(std::vector<IKKATUMEISAIDATA*>& list, int mode);

    CQVUty m_Uty;
    List m_List1;
    List m_List2;
    CQVDB* m_pDB = nullptr;
    CQVKanyosaki* m_pKanyosaki = nullptr;
    CQVIkkatuMeisai* m_pIkkatuMeisai = nullptr;
    CQVYMDCalc* m_pYMDCalc = nullptr;
    CQVData* m_pData = nullptr;
    WAREKIDATA m_KeisanSiteibi;
    int32_t m_nShoukyakuzumiSakujo = 0;
    std::vector<std::string> m_NendoStringList;
};
