#pragma once
// The regions of the open business: the municipalities to which it files the
// fixed-asset-tax declaration of depreciable assets, each with its
// declaration header, its print options and up to three attached forms. The
// asset ledgers link to a region by its internal code.
#include <cstdint>
#include <memory>
#include <string>

#include "dataset/QVCodeData.h"
#include "foundation/Wareki.h"
#include "regional/TiikiFields.h"

class CQVKanyosaki;
class CQVYMDCalc;
class CQvZeimuShoushoN;
class CQvZeiHou3321N;
class CQvZeiHou3322N;

// The declaration header: 85 texts, each named after the column that fills it.
struct SINKOKUSHODATA {
#define QV_SINKOKUSHO_DECLARE(kind, name) std::string name;
    QV_SINKOKUSHO_FIELDS(QV_SINKOKUSHO_DECLARE)
#undef QV_SINKOKUSHO_DECLARE
};

// The print options of a region; a default-constructed one holds the defaults
// of a new region.
struct TIIKIPRINFO {
#define QV_TIIKIPRINFO_DECLARE(name, initial) int32_t name = initial;
    QV_TIIKIPRINFO_FIELDS(QV_TIIKIPRINFO_DECLARE)
#undef QV_TIIKIPRINFO_DECLARE
};

// A region row: the code-master head (Code, NaibuCode = column
// TiikiNaibuCode, Name, PRFlag1..PRFlag16), the header, the print options and
// the attached forms, which the row owns.
struct TIIKIDATA : CODEMASTERDATA {
    TIIKIDATA();
    ~TIIKIDATA() override;
    TIIKIDATA(const TIIKIDATA&) = delete;
    TIIKIDATA& operator=(const TIIKIDATA&) = delete;

    int32_t PRFlag16Zenkai = 0;
    SINKOKUSHODATA Sinkokusho;
    TIIKIPRINFO PrInfo;
    std::unique_ptr<CQvZeimuShoushoN> ZeimuShousho;  // "SOZ070", or none
    std::unique_ptr<CQvZeiHou3321N> ZeiHou3321;      // "SOZ050", or none
    std::unique_ptr<CQvZeiHou3322N> ZeiHou3322;      // "SOZ040", or none
};

class CQVTiiki : public CQVCodeData {
    QV_DECLARE_CLASS(CQVTiiki, CQVCodeData)
public:
    CQVTiiki();
    ~CQVTiiki() override;

    void SetKanyosakiPtr(CQVKanyosaki* kanyosaki) { m_pKanyosaki = kanyosaki; }
    void SetYMDCalcPtr(CQVYMDCalc* calc) { m_pYMDCalc = calc; }
    CQVKanyosaki* GetKanyosakiPtr() const { return m_pKanyosaki; }
    CQVYMDCalc* GetYMDCalcPtr() const { return m_pYMDCalc; }

    TIIKIPRINFO GetDefaultPrInfo() const { return m_DefaultPrInfo; }
    void GetDefaultPrInfo(TIIKIPRINFO& info) const { info = m_DefaultPrInfo; }

    // The region row at a position, by code and by internal code (as the
    // base's lookups, typed).
    TIIKIDATA* GetTiikiPtrFromIndex(int32_t index) { return static_cast<TIIKIDATA*>(GetDataPtrFromIndex(index)); }
    TIIKIDATA* GetTiikiPtr(const std::string& code) { return static_cast<TIIKIDATA*>(GetDataPtr(code)); }

    void ClearData() override;
    // Appends the regions of the data key in DataCounter order. Every code
    // must have one length within 2 to 5 and be unique, and so must every
    // internal code; a region that breaks this fails the read, which then
    // leaves the table as it was.
    void Read(CZarnWndProcessingMsg* progress) override;
    void Initialize() override {}
    void CopyData(CZarnWndProcessingMsg*) override {}

    // Fills the values in force of the linked fields of the region's form
    // "SOZ070", "SOZ050" or "SOZ040" (nothing when the region has no such
    // form). Raises "NOT EXIST TIIKI CODE" or "NOT EXIST FORMID".
    void SetFormDataDEF(const std::string& code, const std::string& formId);
    // The year text of a certificate's tax-item line: kind 0 a period from
    // the two dates' texts, 1 a year from the first date, 2 the typed text,
    // any other kind the empty text.
    std::string GetNenbunString(int32_t kind, const std::string& fromEra, const std::string& fromYear,
                                const std::string& fromMonth, const std::string& fromDay, const std::string& toEra,
                                const std::string& toYear, const std::string& toMonth, const std::string& toDay,
                                const std::string& input) const;

    // ---- Editing in memory (QVTiikiEdit.cpp)
    // 1: a new region at the end with the next internal code, an empty
    // header (HonKubun "1"), the default print options and no forms; 0 when
    // the code exists.
    int32_t Insert(const std::string& code, const std::string& name) override;
    // 1: the region's code and name changed in place; 0 when the old code is
    // missing or another region holds the new one.
    int32_t Update(const std::string& oldCode, const std::string& newCode, const std::string& name) override;
    // 1: the first region of the code removed with its forms; 0 when missing.
    int32_t Delete(const std::string& code) override;
    // Attaches a new form "SOZ070", "SOZ050" or "SOZ040" to the region and
    // fills its linked fields.
    void AddFormEx(const std::string& code, const std::string& formId);
    // One more page of the region's statement "SOZ050" or "SOZ040".
    void AddPaper(const std::string& code, const std::string& formId);
    // Detaches and deletes the region's form.
    void DeleteFormEx(const std::string& code, const std::string& formId);
    // Removes no page: the statement's own DeletePaper takes the page.
    void DeletePaper(const std::string& code, const std::string& formId);
    // The region's print options copied to every region.
    void CopyAllPrInfo(const std::string& code);
    SINKOKUSHODATA GetSinkokushoData(const std::string& code);
    // Every text of the block but ShichousonCode, which the region keeps.
    void SetSinkokushoData(const std::string& code, SINKOKUSHODATA data);
    // Only the 49 texts the regions share; the region keeps its own.
    void SetSinkokushoDataShared(const std::string& code, SINKOKUSHODATA data);
    // Every text empty but HonKubun "1".
    void SetSinkokushoDataDEF(SINKOKUSHODATA& data);

    // ---- Write-back and carry-forward (QVTiikiWrite.cpp); both run inside
    // the data set's transaction.
    // Replaces the data key's rows of QvTiiki and of the nine tables of the
    // attached forms by the regions and forms in memory, in array order.
    // Every row is set before anything is deleted: a refused value leaves
    // all ten tables as they were.
    void Write(CZarnWndProcessingMsg* progress) override;
    // Empties what belongs to the closed period (the submission dates when
    // the two dates lie in different Western years, the forms' dates and
    // years), sets the certificates' year texts of the new period, then
    // writes. `first` is the carry-forward's own date, `second` the new
    // period's start, whose declaration year the certificates take.
    void CopyData(CZarnWndProcessingMsg* progress, WAREKIDATA first, WAREKIDATA second);

private:
    // Hang the attached forms of the data key on their regions.
    void _ReadZeimuShousho(CZarnWndProcessingMsg* progress);
    void _ReadZeiHou3321(CZarnWndProcessingMsg* progress);
    void _ReadZeiHou3322(CZarnWndProcessingMsg* progress);
    // The client's name as the forms show it unless typed.
    std::string _ClientName(const TIIKIDATA& row) const;
    // The row of a code; raises `message` when the region is not in the table.
    TIIKIDATA& _Region(const std::string& code, const std::string& message);
    // The carry-forward of one certificate and of one statement's part 1.
    void _CopyShousho(CQvZeimuShoushoN& form, const WAREKIDATA& sinkoku) const;

    TIIKIPRINFO m_DefaultPrInfo;
    CQVKanyosaki* m_pKanyosaki = nullptr;
    CQVYMDCalc* m_pYMDCalc = nullptr;
};
