#pragma once
// The business profile of the open data set: the current record, read from
// the profile table and the thirteen report-setting tables (the data set
// copies the business master in afterwards), and a default record for a new
// data set.
#include "foundation/ComObject.h"
#include "foundation/KanyosakiData.h"

class CQVData;
class CQVDB;
class CQVYMDCalc;

class CQVKanyosaki : public CComObject {
    QV_DECLARE_CLASS(CQVKanyosaki, CComObject)
public:
    // Fills the default record; the current record stays all zero until Read.
    // The default of the monthly rounding rule comes from the settings.
    CQVKanyosaki();
    ~CQVKanyosaki() override = default;

    void SetData(CQVData* data) { m_pData = data; }
    void SetDB(CQVDB* db) { m_pDB = db; }
    // The current record; lives as long as the object and is never null.
    KANYOSAKIDATA* GetKanyosakiData() { return &m_Data; }
    KANYOSAKIDATA GetDefaultData() const { return m_Default; }
    // The current record becomes the default record.
    void SetDefault() { m_Data = m_Default; }

    // Reads QvKanyosaki and the report-setting tables into the current
    // record. A failure raises and leaves the record as it was before.
    void Read();
    // Writes the current record back (inside the caller's transaction).
    void Write();

    // The last day of the six months that start on `from`, when from..to is
    // exactly twelve months and the business is a corporation; else no date.
    WAREKIDATA _fnCalcCyuukannYMD(const WAREKIDATA& from, const WAREKIDATA& to);

    // Prepares the current record for the year it now holds (the data set's
    // carry-forward has moved JigyonendoFrom/To on): calculation dates and
    // report periods on that year, the lease reports' narrowing and the
    // search conditions cleared, the interim date derived again, and the
    // submission date cleared when `previousFrom` (the first day of the
    // closed year) lies in another Western year. Nothing is written here.
    void CopyData(WAREKIDATA previousFrom);

    // When both month-count kinds are 2 they become 1 and the fiscal-month
    // table is rebuilt from the business year from..to (the record's own year
    // in the first form) and the founding date by `calc`, then renumbered.
    // Returns 1 when the table was rebuilt, else 0.
    int32_t RebuildTukiTable(CQVYMDCalc& calc);
    int32_t RebuildTukiTable(CQVYMDCalc& calc, const WAREKIDATA& from, const WAREKIDATA& to);

    // One report-setting table each. A single-row table without a row for
    // the data key leaves its block at the defaults.
    void ReadShiwakeData();
    void ReadShougakuInfo();
    void ReadJyokyosaimuInfo();
    void ReadLeaseBukkenDaichoInfo();
    void ReadGetujiLeaseInfo();
    void ReadLeaseSaimuHensaiyoteiInfo();
    void ReadGetugakuInfo();
    void ReadShoukyakuYoteiInfo();
    void ReadKicyuSyutokuInfo();
    void ReadKicyuJyokyakukuInfo();
    void ReadGensonInfo();
    void ReadKensakujouken();
    // Rows by TaisyouSisan 0 to 3; any other number is refused.
    void ReadTepraPrint();

    void WriteShiwakeData();
    void WriteShougakuInfo();
    void WriteJyokyosaimuInfo();
    void WriteLeaseBukkenDaichoInfo();
    void WriteGetujiLeaseInfo();
    void WriteLeaseSaimuHensaiyoteiInfo();
    void WriteGetugakuInfo();
    void WriteShoukyakuYoteiInfo();
    void WriteKicyuSyutokuInfo();
    void WriteKicyuJyokyakukuInfo();
    void WriteGensonInfo();
    void WriteKensakujouken();
    void WriteTepraPrint();

private:
    CQVDB& DB() const;
    // The interim date of a business of kind `hojinKojin` (1 corporation).
    WAREKIDATA _fnCyuukannOf(int32_t hojinKojin, const WAREKIDATA& from, const WAREKIDATA& to);
    CQVYMDCalc& YMDCalc() const;
    void _fnReadKanyosaki();
    void _fnWriteKanyosaki();

    CQVData* m_pData = nullptr;
    CQVDB* m_pDB = nullptr;
    KANYOSAKIDATA m_Data;
    KANYOSAKIDATA m_Default;
};

// The defaults of a new data set (every field not named is zero or empty);
// `getujiHasuuSyori` is the default of the monthly rounding rule.
void SetKanyosakiDefaults(KANYOSAKIDATA& record, int32_t getujiHasuuSyori);
