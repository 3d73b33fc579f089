#pragma once
// The three small code masters: departments, head office and branches, and
// impairment groups. They differ only in the constants of their table.
#include "dataset/QVCodeData.h"

struct CODEMASTERTABLE {
    const char* tableName;
    const char* naibuColumn;  // the internal-code column
    int32_t nameLength;
    int32_t minCodeLength;
    int32_t maxCodeLength;
    bool orderByCounter;  // read in ascending DataCounter order
    const char* readText;
    const char* saveText;
};

class CQVCodeMaster : public CQVCodeData {
    QV_DECLARE_CLASS(CQVCodeMaster, CQVCodeData)
public:
    explicit CQVCodeMaster(const CODEMASTERTABLE& table);

    int32_t Insert(const std::string& code, const std::string& name) override;
    int32_t Update(const std::string& oldCode, const std::string& newCode, const std::string& name) override;
    int32_t Delete(const std::string& code) override;
    void Read(CZarnWndProcessingMsg* progress) override;
    void Write(CZarnWndProcessingMsg* progress) override;
    void Initialize() override {}
    void CopyData(CZarnWndProcessingMsg* progress) override;

    const CODEMASTERTABLE& GetTable() const { return m_Table; }

private:
    const CODEMASTERTABLE& m_Table;
};

class CQVBumon : public CQVCodeMaster {
    QV_DECLARE_CLASS(CQVBumon, CQVCodeMaster)
public:
    static const CODEMASTERTABLE kTable;
    CQVBumon() : CQVCodeMaster(kTable) {}
    ~CQVBumon() override;
};

class CQVHonsiten : public CQVCodeMaster {
    QV_DECLARE_CLASS(CQVHonsiten, CQVCodeMaster)
public:
    static const CODEMASTERTABLE kTable;
    CQVHonsiten() : CQVCodeMaster(kTable) {}
    ~CQVHonsiten() override;
};

class CQVGensonGroup : public CQVCodeMaster {
    QV_DECLARE_CLASS(CQVGensonGroup, CQVCodeMaster)
public:
    static const CODEMASTERTABLE kTable;
    CQVGensonGroup() : CQVCodeMaster(kTable) {}
    ~CQVGensonGroup() override;
    // Empties the table and returns to the lowest code length.
    void Initialize() override;
};
