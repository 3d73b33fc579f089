#pragma once
// Base of the record tables whose rows carry a code: rows in the order read
// or appended, indexed by external code (`Code`) and by internal code
// (`NaibuCode`), with the table's code length inside its bounds.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dataset/CodeIndex.h"
#include "foundation/ComObject.h"
#include "foundation/QVUty.h"

class CQVDB;
class CZarnWndProcessingMsg;

// The head every code-keyed row begins with.
struct CODEMASTERDATA {
    CODEMASTERDATA() = default;
    CODEMASTERDATA(const CODEMASTERDATA&) = default;
    CODEMASTERDATA& operator=(const CODEMASTERDATA&) = default;
    virtual ~CODEMASTERDATA() = default;

    std::string Code;
    std::string NaibuCode;
    std::string Name;
    // Print flags, each read from a one-byte column: a byte each, as every
    // fixed-asset row carries this head.
    uint8_t PRFlag1 = 0, PRFlag2 = 0, PRFlag3 = 0, PRFlag4 = 0;
    uint8_t PRFlag5 = 0, PRFlag6 = 0, PRFlag7 = 0, PRFlag8 = 0;
    uint8_t PRFlag9 = 0, PRFlag10 = 0, PRFlag11 = 0, PRFlag12 = 0;
    uint8_t PRFlag13 = 0, PRFlag14 = 0, PRFlag15 = 0, PRFlag16 = 0;

    // PRFlag1..PRFlag16 by number (1-based), for the column loops.
    static constexpr int kFlagCount = 16;
    uint8_t& PRFlag(int n);
    uint8_t PRFlag(int n) const { return const_cast<CODEMASTERDATA*>(this)->PRFlag(n); }
};

class CQVCodeData : public CComObject {
    QV_DECLARE_CLASS(CQVCodeData, CComObject)
public:
    CQVCodeData();
    ~CQVCodeData() override;
    CQVCodeData(const CQVCodeData&) = delete;
    CQVCodeData& operator=(const CQVCodeData&) = delete;

    void SetDB(CQVDB* db) { m_pDB = db; }
    CQVDB* GetDB() const { return m_pDB; }

    int32_t GetDataCount() const { return static_cast<int32_t>(m_Rows.size()); }
    CODEMASTERDATA* GetDataPtrFromIndex(int32_t index);
    CODEMASTERDATA* GetDataPtr(const std::string& code);
    const CODEMASTERDATA* GetDataPtrFromIndex(int32_t index) const;
    const CODEMASTERDATA* GetDataPtr(const std::string& code) const;
    CODEMASTERDATA* GetDataPtrFromNaibuCD(const std::string& naibuCode);
    // Rows of the table in the database for the session's data key.
    int32_t GetDataCountDB();
    std::string AddNaibuCD();
    std::string AddSisanNaibuCD();
    int32_t GetMinCodeLength() const { return m_nMinCodeLength; }
    int32_t GetMaxCodeLength() const { return m_nMaxCodeLength; }
    int32_t GetMinBunkatuCodeLength() const { return m_nMinBunkatuCodeLength; }
    int32_t GetMaxBunkatuCodeLength() const { return m_nMaxBunkatuCodeLength; }
    const std::string& GetTableName() const { return m_strTableName; }

    virtual void ClearData();
    virtual void SortGaibuCode();
    virtual void RemakeMapTable();
    virtual int32_t GetCodeLength() const { return m_nCodeLength; }
    virtual void SetCodeLength(int32_t length);
    virtual int32_t GetNameLength() const { return m_nNameLength; }
    virtual int32_t GetBunkatuCodeLength() const { return m_nBunkatuCodeLength; }
    virtual void SetBunkatuCodeLength(int32_t length);
    virtual int32_t IsExist(const std::string& code);
    virtual int32_t IsExistFromNaibuCode(const std::string& naibuCode);
    virtual int32_t Insert(const std::string& code, const std::string& name) = 0;
    virtual int32_t Update(const std::string& oldCode, const std::string& newCode, const std::string& name) = 0;
    virtual int32_t Delete(const std::string& code) = 0;
    // Widens every stored code with zeros (kind 0 left, 1 right, 2 at
    // `position`); 0 when asked to shorten a table that holds rows.
    virtual int32_t ChangeCDLength(int32_t oldLength, int32_t newLength, int32_t kind, int32_t position);
    virtual void Read(CZarnWndProcessingMsg* progress) = 0;
    virtual void Write(CZarnWndProcessingMsg* progress) = 0;
    virtual void Initialize() = 0;
    virtual void CopyData(CZarnWndProcessingMsg* progress) = 0;
    virtual void InitStruct(CODEMASTERDATA* row);
    virtual void AddCDLengthLeft(int32_t oldLength, int32_t newLength);
    virtual void AddCDLengthRight(int32_t oldLength, int32_t newLength);
    virtual void AddCDLengthMid(int32_t oldLength, int32_t newLength, int32_t position);

    // Text length as the code-length rules count it (Shift_JIS bytes).
    static int32_t CodeTextLength(std::string_view text);

protected:
    // Appends an owned row (indexes untouched: callers enter it or rebuild).
    CODEMASTERDATA* AppendRow(std::unique_ptr<CODEMASTERDATA> row);
    // Appends a row and enters it in both indexes.
    CODEMASTERDATA* AppendIndexed(std::unique_ptr<CODEMASTERDATA> row);
    // Adds `row` at the end under `code` and `name` with the next internal
    // code (the ledgers' twelve digits or the masters' eight) and indexes it:
    // 1, or 0 when the code is taken.
    int32_t InsertNew(std::unique_ptr<CODEMASTERDATA> row, const std::string& code, const std::string& name,
                      bool ledgerNaibuCode);
    // Re-keys the row of `oldCode` under `newCode` and renames it: 1, or 0
    // as UpdateCode refuses.
    int32_t Rename(const std::string& oldCode, const std::string& newCode, const std::string& name);
    // Re-keys a row in the code index.
    void RekeyCode(CODEMASTERDATA* row, const std::string& newCode);
    // Moves the row of `oldCode` to `newCode`: null when no row has the old
    // code or another row has the new one. Codes compare as exact texts, so
    // "0001" and "001" are two codes and no update makes two rows share one.
    CODEMASTERDATA* UpdateCode(const std::string& oldCode, const std::string& newCode);
    // Removes the first row carrying `code` from the array and both indexes;
    // raises "NOT EXIST DELETE DATA ERROR" when the index knows it but no row carries it.
    int32_t RemoveRow(const std::string& code);
    // Frees every row whose flag in `drop` (one per row, in array order) is
    // set, in one pass, and rebuilds both indexes.
    void RemoveRows(const std::vector<char>& drop);
    // Appends the rows a read gathered, with both indexes made anew over all
    // rows, once no code and no internal code among them and the rows held
    // is taken twice; otherwise raises "DUPLICATE CODE [<code>] [<table>]"
    // (or "DUPLICATE NAIBUCODE") and the table stays as it was, so the
    // indexes can never disagree with the rows.
    void AppendReadRows(std::vector<std::unique_ptr<CODEMASTERDATA>>& rows);
    // The same for rows whose codes share `length`, which the table takes
    // with them: refused, the table keeps its code length too.
    void AppendReadRowsOfLength(std::vector<std::unique_ptr<CODEMASTERDATA>>& rows, int32_t length);
    // Stable sort with `less`; equal rows keep their order.
    template <class Less>
    void SortRows(Less less) {
        std::stable_sort(m_Rows.begin(), m_Rows.end(), [&](const auto& a, const auto& b) { return less(*a, *b); });
    }
    // Each row's code after widening; checks every code first so that a
    // failure leaves the table as it was.
    std::vector<std::string> WidenedCodes(int32_t oldLength, int32_t newLength, int32_t kind, int32_t position) const;
    void ApplyCodes(const std::vector<std::string>& codes, int32_t newLength);
    static std::string ZeroFill(int32_t oldLength, int32_t newLength);
    void ValidateChange(int32_t oldLength, int32_t newLength) const;
    // Leading decimal digits of a text; 0 when it has none.
    static long long LeadingNumber(const std::string& text);

    std::vector<std::unique_ptr<CODEMASTERDATA>>& Rows() { return m_Rows; }
    const std::vector<std::unique_ptr<CODEMASTERDATA>>& Rows() const { return m_Rows; }

    CQVDB* m_pDB = nullptr;
    CQVUty m_Uty;
    int32_t m_nCodeLength = 0;
    int32_t m_nNameLength = 0;
    int32_t m_nMinCodeLength = 0;
    int32_t m_nMaxCodeLength = 0;
    int32_t m_nBunkatuCodeLength = 0;
    int32_t m_nMinBunkatuCodeLength = 0;
    int32_t m_nMaxBunkatuCodeLength = 0;
    std::string m_strTableName;

private:
    CQVCodeIndex<CODEMASTERDATA> m_mapCode{&CODEMASTERDATA::Code};
    CQVCodeIndex<CODEMASTERDATA> m_mapNaibuCode{&CODEMASTERDATA::NaibuCode};
    std::vector<std::unique_ptr<CODEMASTERDATA>> m_Rows;
};
