#pragma once
// The program's client of the platform's master database (ZarnCMDatabase.h):
// the business databases, the captions of their spare fields, their
// businesses and the business search, the employees of a business. Each caller creates one for one action.
// Every call runs under the wait cursor, creates the library object afresh,
// makes one call on it and releases it; any failure is the result 0 (the
// client raises nothing). The trailing owner window of the calls is not used.
//
// The client owns the table of its messages, shown in message boxes titled
// with the program title.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/ZarnCMDLookup.h"
#include "platform/db/ZarnCMDatabase.h"

// One row of the message table.
struct CTMessageInfo {
    const char* Code;  // three digits
    const char* Text;
    int32_t Style;     // message-box style: 48 warning, 64 information, each with OK
};

class CHoxaMDB {
public:
    CHoxaMDB();
    virtual ~CHoxaMDB();
    CHoxaMDB(const CHoxaMDB&) = delete;
    CHoxaMDB& operator=(const CHoxaMDB&) = delete;

    // Shows the row of the code (the first equal code) with the owner, else
    // the active window; "999" shows `argument` as its whole text. 2 without
    // showing anything for a code not in the table; else the box's result.
    virtual int ShowMessage(const std::string& code, void* owner = nullptr, const std::string& argument = "");

    // 1 when logged in to the platform; login state 0 shows "008", state 2
    // (the previous login information) "011", each with 0.
    int CheckLoginState();

    int GetBopDatabaseList(std::vector<CZarnCMDBopDBInfo>& list, void* owner = nullptr);
    int GetBopDataCustomSetting(const std::string& databaseId, CZarnCMDBopCustomSetting& setting,
                                void* owner = nullptr);
    int GetBopDatabaseInfo(const std::string& databaseId, std::vector<CZarnCMDBopDataHeader>& list,
                           void* owner = nullptr);
    // CheckLoginState first: 0 without reaching the library when it refuses.
    int SearchBopData(const std::string& databaseId, CZarnCMDBopDataFilter filter,
                      std::vector<CZarnCMDBopDataHeader>& list1, std::vector<CZarnCMDBopDataHeader>& list2,
                      void* owner = nullptr);

    // The employees of the business with their dependents (kind 18), added to
    // `list`; `value` 0 leaves out the retired. Needs the platform login.
    int GetEmployeeMasterList(const std::string& komonsakiCode, int32_t value,
                              std::vector<stBopMncEmployeeMaster>& list, void* owner = nullptr);

    // The employees of the business that meet the filter (kind 18), into
    // `found`; `other` stays as it is.
    int SearchEmployeeData(CZarnCMDEmployeeFilter filter, const std::string& komonsakiCode,
                           std::vector<stBopMncEmployeeMaster>& found, std::vector<stBopMncEmployeeMaster>& other,
                           void* owner = nullptr);

    // Access-log entries on a business of a business database and on an
    // employee: `operation` says what was done, `detail` and `value` more.
    // A log that cannot be written shows "031" and answers 0, so that the
    // caller stops.
    int WriteBopAccessLog(const std::string& databaseId, const CZarnCMDBopDataHeader& source,
                          const std::string& operation, const std::string& detail, int32_t value,
                          void* owner = nullptr);
    static void MakeBopAccessLogRecord(CZarnCMDBopAccessLog& record, const CZarnCMDBopDataHeader& source,
                                       const std::string& operation, const std::string& detail, int32_t value);
    int WriteEmployeeAccessLog(const stBopMncEmployeeMaster& source, const std::string& operation,
                               const std::string& detail, int32_t value, void* owner = nullptr);
    static void MakeEmployeeAccessLogRecord(CZarnCMDEmployeeAccessLog& record, const stBopMncEmployeeMaster& source,
                                            const std::string& operation, const std::string& detail,
                                            int32_t value);

    // The lookups. Each asks CheckLoginState first (SelectTaxAccountant
    // refuses only state 0, with "008"). A library failure shows "008" for
    // ESC401, "001" for ESC411 (addresses only), else "009", and answers 0;
    // nothing chosen answers 0 quietly, except that an address lookup that
    // finds nothing shows "002". 1 when the record holds the choice.
    //
    // The postal code, in full-width digits without ideographic spaces,
    // needs 4 bytes unless Address1 has 3.
    int SearchAddress(CZarnCMDAddressData& record, void* owner = nullptr);
    int SearchAreaCode(CZarnCMDAreaCodeData& record, int32_t kind, void* owner = nullptr);
    int SearchMasterKind5(CZarnCMDMasterKind5Data& record, int32_t listNo, int32_t codeFrom, int32_t codeTo);
    // The office name is cleaned like the postal code and completed by the
    // office kind (CompleteTaxOfficeName) before the lookup.
    int SearchTaxOffice(CZarnCMDTaxOfficeData& record, int32_t officeKind, void* owner = nullptr);
    // Purpose 0, 1, 2 first tells which accountant to choose ("101" to "103").
    int SelectTaxAccountantFor(CZarnCMDTaxAccountantData& record, int32_t purpose, void* owner = nullptr);
    int SelectTaxAccountant(CZarnCMDTaxAccountantData& record, void* owner = nullptr);

    // Kind 8: "税務署" completed; kind 4: "国税局" or "事務所" completed.
    static std::string CompleteTaxOfficeName(const std::string& name, int32_t officeKind);

    // Further reads forwarded to the library as they are (ZarnCMDatabase.h).
    int GetBopDataHeader(const std::string& databaseId, const std::string& komonsakiCode,
                         CZarnCMDBopDataHeader& header);
    int HasBopData(const std::string& databaseId, const std::string& komonsakiCode, int32_t& exists);
    int SearchAllBopData(CZarnCMDBopDataFilter filter, std::vector<CZarnCMDBopDataHeader>& found);
    int GetBopDataListUpdatedSince(const std::string& databaseId, const COleDateTime& since,
                                   std::vector<CZarnCMDBopDataHeader>& list);
    int GetAllEmployeeMasterList(int32_t retiredToo, std::vector<stBopMncEmployeeMaster>& list);
    int GetEmployeesEnteredBetween(const std::string& komonsakiCode, const COleDateTime& from, const COleDateTime& to,
                                   std::vector<stBopMncEmployeeMaster>& list);
    int GetEmployeeCount(const std::string& komonsakiCode, int32_t retiredToo, int32_t& count);
    int GetEmployeesRetiredBetween(const std::string& komonsakiCode, const COleDateTime& from, const COleDateTime& to,
                                   std::vector<stBopMncEmployeeMaster>& list);
    int GetEmployeeBusinessCodes(std::vector<std::string>& codes);
    int GetEmployeesInServiceOn(const COleDateTime& day, std::vector<stBopMncEmployeeMaster>& list);
    int GetEmployeeCodes(const std::string& komonsakiCode, std::vector<std::string>& codes);
    int GetEmployeesBornBetween(const std::string& komonsakiCode, const COleDateTime& from, const COleDateTime& to,
                                std::vector<stBopMncEmployeeMaster>& list);

    // Cuts an address after its prefecture: the first of "都", "道", "府", "県"
    // (tried in that order) that occurs anywhere wins; 1 when cut, else 0
    // with the text unchanged.
    static int CutPrefecture(std::string& text);

    const std::vector<CTMessageInfo>& GetMessageTable() const { return m_messages; }

private:
    int InitMessageTable();
    // The result of a lookup call and its choice as the caller gets it.
    int LookupResult(int result, int32_t choice, bool address, void* owner);

    std::vector<CTMessageInfo> m_messages;
};
