#pragma once
// The schedule-16 settings of the open business and fiscal year: the block
// shared by all forms and the 22 settings holders, read from QvHoujinzei and
// edited in memory by the conditions dialog (never written back on the export
// road). Every consumer reaches a block through GetDataPtr with a form code.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/ComObject.h"
#include "foundation/Wareki.h"
#include "schedule16/EditionTable.h"
#include "schedule16/QVBepInfo.h"

class CQVDB;
class CQVKanyosaki;
class CQVIkkatuGoukei;

// The block shared by all forms.
struct HOUJINZEI_JOUKEN {
    WAREKIDATA KeisanSiteibi;          // calculation date
    int32_t OutputSisanSyurui = 0;     // 1: subtotals per asset type
    int32_t CalcKessannKubun = 0;      // 1 final closing, 2 interim closing
    int32_t PRShougakuBikouKubun = 0;  // 1: print the small-amount remark
    bool operator==(const HOUJINZEI_JOUKEN&) const = default;
};

class CQVHoujinzei : public CComObject {
    QV_DECLARE_CLASS(CQVHoujinzei, CComObject)
public:
    CQVHoujinzei();
    ~CQVHoujinzei() override;
    CQVHoujinzei(const CQVHoujinzei&) = delete;
    CQVHoujinzei& operator=(const CQVHoujinzei&) = delete;

    void SetDBPtr(CQVDB* db) { m_pDB = db; }
    void SetKanyosakiPtr(CQVKanyosaki* kanyosaki) { m_pKanyosaki = kanyosaki; }
    void SetIkkatuGoukeiPtr(CQVIkkatuGoukei* goukei) { m_pIkkatuGoukei = goukei; }
    CQVIkkatuGoukei* GetIkkatuGoukeiPtr() const { return m_pIkkatuGoukei; }

    // A form code: that edition's block (a BEPINFO_JOUKEN, of the edition's
    // design); BK_JOUKEN: the shared HOUJINZEI_JOUKEN; BK_16XXALL raises
    // "BEPPYOU_KUBUN ERROR[ BK_16XXALL ]"; any other code: null.
    void* GetDataPtr(int32_t code);
    // Typed forms of GetDataPtr.
    HOUJINZEI_JOUKEN* GetJouken() { return &m_Jouken; }
    BEPINFO_JOUKEN* GetBepInfoJouken(int32_t code) { return static_cast<BEPINFO_JOUKEN*>(GetDataPtr(code)); }
    // The holder of a form code; null for any other code.
    CQVBepInfo* GetBepInfo(int32_t code) const;

    // Loads the stored row of the data key and derives every form's flags.
    // A data key without a row gets the defaults (SetDefault(BK_16XXALL)).
    void Read();
    // Hands the shared per-asset-type switch to the table designs and has
    // every holder derive its flags.
    void CalcJyouken();
    // Replaces the shared block by `jouken`, then as CalcJyouken().
    void CalcJyouken(HOUJINZEI_JOUKEN jouken);
    // One edition, all (BK_16XXALL) or the shared block (BK_JOUKEN).
    void SetDefault(int32_t code);
    // Every heading becomes the default heading.
    void ResetYMDString();
    // Replaces the stored row of the data key (inside the caller's transaction).
    void Write();
    // Carry-forward to the next period: date, headings, closing kind, Write.
    void CopyData();
    void DeleteAll(int32_t unused);

    // The output case whose long text is `text`; 0 for any other text.
    static int32_t GetOutputListCode(const std::string& text);
    // Kind 0 the long text, 1 the short text; empty outside 1..5 or for another kind.
    static std::string GetOutputListName(int32_t outputCase, int32_t kind);

    // The default heading: from the calculation date (mode 1) or the
    // business-year end (any other mode).
    std::string _GetNendoString(int32_t mode);
    // The stored text, or the default heading when it is empty.
    std::string _GetNendoStringDef(const std::string& stored);
    static std::string _GetKanjiNumberOne(const std::string& digit);
    static std::string _GetKanjiNumber(const std::string& tens);

private:
    CQVDB& DB() const;
    CQVKanyosaki& Kanyosaki() const;

    CQVDB* m_pDB = nullptr;
    HOUJINZEI_JOUKEN m_Jouken;
    std::array<std::unique_ptr<CQVBepInfo>, kBeppyouCount> m_pBepInfo;
    CQVKanyosaki* m_pKanyosaki = nullptr;
    CQVIkkatuGoukei* m_pIkkatuGoukei = nullptr;
};
