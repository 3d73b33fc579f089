#pragma once
// The lump-sum depreciable assets, one row per asset: links to the
// head-office/branch and department masters, business-use ratio and cost,
// and the shares that the totals hand out to each asset.
#include "dataset/IkkatuData.h"
#include "dataset/QVCodeData.h"

struct KANYOSAKIDATA;
class CQVKanyosaki;
class CQVYMDCalc;
class CQVHonsiten;
class CQVBumon;

class CQVIkkatuMeisai : public CQVCodeData {
    QV_DECLARE_CLASS(CQVIkkatuMeisai, CQVCodeData)
public:
    CQVIkkatuMeisai();
    ~CQVIkkatuMeisai() override;

    void SetKanyosaki(CQVKanyosaki* kanyosaki) { m_pKanyosaki = kanyosaki; }
    void SetYMDCalc(CQVYMDCalc* calc) { m_pYMDCalc = calc; }
    void SetHonsiten(CQVHonsiten* honsiten) { m_pHonsiten = honsiten; }
    void SetBumon(CQVBumon* bumon) { m_pBumon = bumon; }

    // The row at a position, typed.
    IKKATUMEISAIDATA* GetMeisaiPtrFromIndex(int32_t index) {
        return static_cast<IKKATUMEISAIDATA*>(GetDataPtrFromIndex(index));
    }

    int32_t Insert(const std::string& code, const std::string& name) override;
    int32_t Update(const std::string& oldCode, const std::string& newCode, const std::string& name) override;
    int32_t Delete(const std::string& code) override;
    void Read(CZarnWndProcessingMsg* progress) override;
    void Write(CZarnWndProcessingMsg* progress) override;
    void Initialize() override {}
    void CopyData(CZarnWndProcessingMsg* progress) override;
    void AddCDLengthLeft(int32_t oldLength, int32_t newLength) override;
    void AddCDLengthRight(int32_t oldLength, int32_t newLength) override;
    void AddCDLengthMid(int32_t oldLength, int32_t newLength, int32_t position) override;

    // Business-use ratio and cost of one asset, from the profile's business
    // kind and rounding code.
    void CalcJigyouSenyouWariai(IKKATUMEISAIDATA* row);
    void CalcSyutokukakaku(IKKATUMEISAIDATA* row);
    // 1 when the asset counts for the current period's totals; fills the
    // date numbers of its acquisition and first-use dates.
    int32_t KasanJyouken(IKKATUMEISAIDATA* row);
    // 1 by code, 2 by acquisition date, 3 by first-use date (newest first,
    // then code); any other kind changes nothing.
    void DataSort(int32_t kind);

    // A business-use ratio is used only when the denominator is above 0 and
    // the numerator lies from 0 to the denominator; false for anything else.
    static bool IsValidWariai(const std::string& bunsi, const std::string& bunbo);

private:
    // Both of the above on a row, its ratio texts read once (the reader's way).
    void CalcWariaiAndSyutokukakaku(IKKATUMEISAIDATA* row);
    void ClearIdou(IKKATUMEISAIDATA* row);
    const KANYOSAKIDATA& Profile() const;

    CQVKanyosaki* m_pKanyosaki = nullptr;
    CQVYMDCalc* m_pYMDCalc = nullptr;
    CQVHonsiten* m_pHonsiten = nullptr;
    CQVBumon* m_pBumon = nullptr;
};
