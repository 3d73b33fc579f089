// The master-database client: business databases, their captions and businesses, and the business search.
#include "foundation/HoxaMDB.h"

#include <exception>
#include <utility>

#include "foundation/QVFunc.h"
#include "platform/base/HultErrorInfo.h"
#include "platform/base/System.h"
#include "platform/text/LCMapString.h"
#include "platform/text/Sjis.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

namespace {

// The road of every call: wait cursor, a fresh library object, one call, its
// release; a framework failure on the way is the result 0.
template <class Create, class F>
int WithObject(Create&& create, F&& call) {
    // Declared outside the try block, so the cursor outlives the library object, which is
    // destroyed when the block ends. Whatever the call does, including messages shown from
    // LookupResult, happens while both still exist.
    platform::ScopedWaitCursor wait;
    try {
        auto object = create();
        if (!object) return 0;
        return call(*object);
    } catch (const std::exception&) {
        // A thrown std::exception, a null object and a call that returns 0 look the same to the
        // caller. In the first two cases code placed after the library call inside the lambda may
        // not run, so a lookup can return 0 without LookupResult having shown a message.
        return 0;
    }
}

template <class F>
int WithBopDatabase(F&& call) {
    return WithObject(ZarnCMDCreateBopDatabase, std::forward<F>(call));
}

template <class F>
int WithEmployees(F&& call) {
    return WithObject(ZarnCMDCreateBopMncEmployee, std::forward<F>(call));
}

}  // namespace

// The table has to be filled before the first ShowMessage, which finds its texts only in
// m_messages.
CHoxaMDB::CHoxaMDB() { InitMessageTable(); }

CHoxaMDB::~CHoxaMDB() = default;

int CHoxaMDB::InitMessageTable() {
    static const CTMessageInfo kRows[] = {
        {"001", "郵便番号の最初の3桁、または、住所が入力されていません。\n郵便番号の最初の3桁を入力するか、都道府県名、"
                "または市区町村名までの住所を入力してください。",
         48},
        {"002", "設定されている郵便番号、住所に該当する情報はありませんでした。\n入力内容についてもう一度確認してください。",
         48},
        {"008", "現在、当機能を利用することができません。\n(ベルモHoxaのログイン状況を確認してください。)", 48},
        {"009", "現在、当機能を利用することができません。\n(インターネットの接続状況、サービス時間等を確認してください。)",
         48},
        {"010", "現在、当機能を利用することができません。\n(ベルモHoxaのインストール状況を確認してください。)", 64},
        {"011", "現在、ベルモHoxaに前回のログイン情報でログインしているため、当機能を利用することができません。", 48},
        {"024", "「データ管理のベルモ」に事業者情報が存在しません。\n※存在している場合は、アクセス権限を確認してください。",
         48},
        {"027", "「データ管理のベルモ」に[事業者コード]と同一の[事業者コード]の事業者情報が存在しません。\n"
                "※存在している場合は、アクセス権限を確認してください。",
         48},
        {"030", "データに対するアクセス権限がないため、処理を実施できません。", 48},
        {"031", "アクセスログの書き込みに失敗したため、処理を継続できません。\nデータベース接続を確認してください。", 48},
        {"101", "税理士一覧より、代表税理士を選択してください。\n"
                "※選択された税理士の情報は「税理士又は税理士法人」の[氏名又は名称]欄等に反映されます。",
         64},
        {"102", "税理士一覧より、担当する税理士を選択してください。\n"
                "※選択された税理士の情報は「税理士又は税理士法人」の[連絡先]欄に反映されます。",
         64},
        {"103", "税理士一覧より、書面作成に係る税理士を選択してください。\n"
                "※選択された税理士の情報は「書面作成に係る税理士」の[氏名]欄等に反映されます。",
         64},
        {"999", "%s", 48},
    };
    // assign replaces the whole content, so running this again restores the rows instead of adding
    // duplicates.
    m_messages.assign(std::begin(kRows), std::end(kRows));
    return 1;
}

// Finds the first row whose code matches and returns what the message box returns. The argument
// matters only for a text with a placeholder; for the other codes it is ignored.
int CHoxaMDB::ShowMessage(const std::string& code, void* owner, const std::string& argument) {
    std::string title;
    GetProgramTitle(title, 0);
    for (const CTMessageInfo& row : m_messages) {
        if (code != row.Code) continue;
        // Only "999" has a placeholder; the argument is put in as it is,
        // never read as a format.
        std::string text = row.Text;
        // One replacement of two characters, without a second scan: code "999" with the argument
        // "50%s" shows exactly "50%s". Passing the argument through a printf-style call instead
        // would interpret its percent signs.
        if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, argument);
        platform::MessageBoxRequest request{text, title, static_cast<unsigned>(row.Style), owner == nullptr, owner};
        return platform::ShowMessage(request);
    }
    // Reached when the code is not in the table; nothing is displayed then.
    return 2;
}

// Gate for calls that need a current login. States 0 and 2 show their own message and give 0,
// every other state gives 1, so a caller can simply return 0 without reporting anything itself.
int CHoxaMDB::CheckLoginState() {
    switch (GetLoginState()) {
    case 0: ShowMessage("008"); return 0;
    case 2: ShowMessage("011"); return 0;
    default: return 1;
    }
}

// The result of the library call is passed through unchanged and no message is shown, so reporting
// a 0 is left to the caller. The same holds for the other plain queries of this class.
int CHoxaMDB::GetBopDatabaseList(std::vector<CZarnCMDBopDBInfo>& list, void*) {
    return WithBopDatabase([&](CZarnCMDBopDatabase& object) { return object.GetDatabaseList(list); });
}

int CHoxaMDB::GetBopDataCustomSetting(const std::string& databaseId, CZarnCMDBopCustomSetting& setting, void*) {
    return WithBopDatabase([&](CZarnCMDBopDatabase& object) { return object.GetCustomSetting(databaseId, setting); });
}

int CHoxaMDB::GetBopDatabaseInfo(const std::string& databaseId, std::vector<CZarnCMDBopDataHeader>& list, void*) {
    return WithBopDatabase([&](CZarnCMDBopDatabase& object) { return object.GetDataList(databaseId, list); });
}

// The filter is taken by value, so whatever the library does to it, the caller's filter stays as
// it was.
int CHoxaMDB::SearchBopData(const std::string& databaseId, CZarnCMDBopDataFilter filter,
                            std::vector<CZarnCMDBopDataHeader>& list1, std::vector<CZarnCMDBopDataHeader>& list2,
                            void*) {
    // Checked before the library object is created, so a refused login costs no object and its
    // message appears without the wait cursor set by WithObject.
    if (!CheckLoginState()) return 0;
    return WithBopDatabase(
        [&](CZarnCMDBopDatabase& object) { return object.SearchData(databaseId, filter, list1, list2); });
}

// Goes to the employee object instead of the business database object, and does not ask for the
// login state first.
int CHoxaMDB::GetEmployeeMasterList(const std::string& komonsakiCode, int32_t value,
                                    std::vector<stBopMncEmployeeMaster>& list, void*) {
    return WithEmployees([&](CZarnCMDBopMncEmployee& object) {
        return object.GetEmployeeMasterList(komonsakiCode, value, list);
    });
}

int CHoxaMDB::SearchEmployeeData(CZarnCMDEmployeeFilter filter, const std::string& komonsakiCode,
                                 std::vector<stBopMncEmployeeMaster>& found,
                                 std::vector<stBopMncEmployeeMaster>& other, void*) {
    return WithEmployees([&](CZarnCMDBopMncEmployee& object) {
        return object.SearchData(filter, komonsakiCode, found, other);
    });
}

// Combines three sources: computer name and program title come from the running program, the
// business from the header, and operation, detail and value from the caller. Nothing is written
// here; WriteBopAccessLog does that.
void CHoxaMDB::MakeBopAccessLogRecord(CZarnCMDBopAccessLog& record, const CZarnCMDBopDataHeader& source,
                                      const std::string& operation, const std::string& detail, int32_t value) {
    record.ComputerName = platform::GetComputerName();
    GetProgramTitle(record.ProgramTitle, 0);
    record.KomonsakiCode = source.KomonsakiCode;
    record.KomonsakiName = source.KomonsakiName;
    record.Operation = operation;
    record.Detail = detail;
    record.Value = value;
}

// Gives 1 once the record is written. A 0 also covers a missing library object or an exception,
// and the user has then already been told by "031" that processing cannot continue, so a caller
// should stop there without a second message.
int CHoxaMDB::WriteBopAccessLog(const std::string& databaseId, const CZarnCMDBopDataHeader& source,
                                const std::string& operation, const std::string& detail, int32_t value, void*) {
    CZarnCMDBopAccessLog record;
    MakeBopAccessLogRecord(record, source, operation, detail, value);
    if (WithBopDatabase([&](CZarnCMDBopDatabase& object) { return object.WriteAccessLog(databaseId, record); }))
        return 1;
    ShowMessage("031");
    return 0;
}

// Copies the employee's data as they are at this moment, including the update time and user of the
// master record, so the log entry does not depend on later changes to the source.
void CHoxaMDB::MakeEmployeeAccessLogRecord(CZarnCMDEmployeeAccessLog& record, const stBopMncEmployeeMaster& source,
                                           const std::string& operation, const std::string& detail,
                                           int32_t value) {
    record.ComputerName = platform::GetComputerName();
    GetProgramTitle(record.ProgramTitle, 0);
    record.EmployeeCode = source.EmployeeCode;
    record.BirthDate = source.BirthDate;
    record.EnterDate = source.EnterDate;
    record.RetireDate = source.RetireDate;
    record.Name = source.Name;
    record.NameKana = source.NameKana;
    record.UpdateTime = source.UpdateTime;
    record.UpdateUser = source.UpdateUser;
    record.Operation = operation;
    record.Detail = detail;
    record.Value = value;
    // Emptied explicitly so that a record used before carries nothing over.
    record.Reserved.clear();
}

// Same contract as WriteBopAccessLog, but no database id is needed because the employee object
// takes the record alone.
int CHoxaMDB::WriteEmployeeAccessLog(const stBopMncEmployeeMaster& source, const std::string& operation,
                                     const std::string& detail, int32_t value, void*) {
    CZarnCMDEmployeeAccessLog record;
    MakeEmployeeAccessLogRecord(record, source, operation, detail, value);
    if (WithEmployees([&](CZarnCMDBopMncEmployee& object) { return object.WriteAccessLog(record); })) return 1;
    ShowMessage("031");
    return 0;
}

// Turns the outcome of a lookup into 1 (record can be used) or 0. The result says whether the call
// worked, the choice what came of it. Example: result 1 with choice 3 gives 0 for an address
// lookup but 1 for the others; result 1 with choice 0 gives 0 for both.
int CHoxaMDB::LookupResult(int result, int32_t choice, bool address, void* owner) {
    if (result == 0) {
        std::string code;
        // The reason for the failure is not in the result but in the framework's error info, so it
        // must be read before other library calls are made. A code without its own branch ends in
        // the general message "009".
        HultCreateErrorInfo()->GetErrorCode(code);
        if (code == "ESC401") ShowMessage("008", owner);
        else if (address && code == "ESC411") ShowMessage("001", owner);
        else ShowMessage("009", owner);
        return 0;
    }
    // Of the lookups, the address search alone reports an empty outcome here; for the others
    // choice 0 ends silently.
    if (address && choice == 0) ShowMessage("002", owner);
    // Choice 3 counts as no result just for addresses, and it is left without a message.
    if (choice == 0 || (address && choice == 3)) return 0;
    return 1;
}

namespace {

// Full-width, without ideographic spaces: how the lookups take typed texts.
std::string CleanLookupText(const std::string& text) {
    // Widening comes first so that a space typed in half width becomes an ideographic one and is
    // removed as well. In the other order it would stay in the text.
    return RemoveMBChar(MapCharText(LCMAP_FULLWIDTH, text), "　");
}

// The length test must come first: with a text shorter than the ending, the unsigned subtraction
// would wrap around and compare would throw std::out_of_range. A text equal to the ending counts
// as a match.
bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

// The record is both input and output: its postal code and address lines are the search terms, and
// the library fills it with the result. The cleaned postal code is a local copy and is not written
// back here.
int CHoxaMDB::SearchAddress(CZarnCMDAddressData& record, void* owner) {
    if (!CheckLoginState()) return 0;
    const std::string postalCode = CleanLookupText(record.PostalCode);
    // Either term alone is enough; the message appears when both are too short. Lengths are
    // Shift-JIS bytes, so an address of one kanji (2 bytes) is too short and one of two kanji (4
    // bytes) passes.
    if (sjis::ByteLength(postalCode) < 4 && sjis::ByteLength(record.Address1) < 3) {
        ShowMessage("001", owner);
        return 0;
    }
    return WithObject(ZarnCMDCreateAddress, [&](CZarnCMDAddress1& object) {
        object.Initialize("DORVI", "Qv72", owner);
        int32_t choice = 0;
        // Copies are needed because GetAddress also receives the record as its output; references
        // into it could change while the search still reads them.
        const std::string address1 = record.Address1, address2 = record.Address2;
        const int result = object.GetAddress(address1, address2, postalCode, choice, record);
        return LookupResult(result, choice, true, owner);
    });
}

// The search terms are handed over from the record in Initialize, before GetAreaCode receives the
// same record to fill, so the two calls must stay in this order.
int CHoxaMDB::SearchAreaCode(CZarnCMDAreaCodeData& record, int32_t kind, void* owner) {
    if (!CheckLoginState()) return 0;
    return WithObject(ZarnCMDCreateAreaCode, [&](CZarnCMDAreaCode1& object) {
        object.Initialize("DORVI", "Qv72", kind, record.Address1, record.Address2, record.AreaCode, record.CityCode,
                          owner);
        int32_t choice = 0;
        const int result = object.GetAreaCode(choice, record);
        return LookupResult(result, choice, false, owner);
    });
}

// Works from a list number and a code range instead of terms in the record, which serves for the
// result alone. There is no owner window, so error messages are shown without one.
int CHoxaMDB::SearchMasterKind5(CZarnCMDMasterKind5Data& record, int32_t listNo, int32_t codeFrom, int32_t codeTo) {
    if (!CheckLoginState()) return 0;
    return WithObject(ZarnCMDCreateMasterKind5, [&](CZarnCMDMasterKind5& object) {
        object.Initialize("DORVI", "Qv72", listNo, codeFrom, codeTo);
        int32_t choice = 0;
        const int result = object.Query(choice, record);
        return LookupResult(result, choice, false, nullptr);
    });
}

// Completes a typed office name to its full ending. Kind 8 gives "麹町" and "麹町税務" the same result,
// "麹町税務署"; kind 4 turns "大阪" into "大阪国税局". Empty names and other kinds come back unchanged, since
// a bare ending would be no useful search term.
std::string CHoxaMDB::CompleteTaxOfficeName(const std::string& name, int32_t officeKind) {
    if (name.empty() || (officeKind != 8 && officeKind != 4)) return name;
    // Six bytes are three double-byte characters, the length of each full ending, so a shorter
    // name cannot already contain one.
    const bool tooShort = sjis::ByteLength(name) < 6;
    if (officeKind == 8) {
        if (tooShort) return name + "税務署";
        if (EndsWith(name, "税務署")) return name;
        return name + (EndsWith(name, "税務") ? "署" : "税務署");
    }
    if (tooShort) return name + "国税局";
    // Complete names are tested before the partial endings below. "事務所" is accepted too, because
    // the office for Okinawa is "沖縄国税事務所" and must not get "国税局" appended.
    if (EndsWith(name, "国税局") || EndsWith(name, "事務所")) return name;
    if (EndsWith(name, "国税")) return name + "局";
    if (EndsWith(name, "事務")) return name + "所";
    return name + "国税局";
}

int CHoxaMDB::SearchTaxOffice(CZarnCMDTaxOfficeData& record, int32_t officeKind, void* owner) {
    if (!CheckLoginState()) return 0;
    // Cleaning has to precede completion, since half-width characters or a trailing space would
    // keep the endings from matching. The completed name is stored in the caller's record and
    // stays there even if the lookup then fails.
    record.OfficeName = CompleteTaxOfficeName(CleanLookupText(record.OfficeName), officeKind);
    return WithObject(ZarnCMDCreateTaxOffice, [&](CZarnCMDTaxOffice1& object) {
        object.Initialize("DORVI", "Qv72", officeKind, 0, "", record.OfficeCode, "", record.OfficeName, owner);
        int32_t choice = 0;
        const int result = object.GetTaxOffice(choice, record);
        return LookupResult(result, choice, false, owner);
    });
}

namespace {

// Shared by both accountant selections, which differ in mode and login check. The outcome goes to
// a callable because this free function has no access to the object whose LookupResult judges it.
template <class Show>
int ChooseTaxAccountant(CZarnCMDTaxAccountantData& record, int32_t mode, void* owner, Show&& lookupResult) {
    return WithObject(ZarnCMDCreateTaxAccountant, [&](CZarnCMDTaxAccountant1& object) {
        object.Initialize(mode, owner);
        int32_t choice = 0;
        const int result = object.GetTaxAccountant(choice, record);
        return lookupResult(result, choice);
    });
}

}  // namespace

int CHoxaMDB::SelectTaxAccountantFor(CZarnCMDTaxAccountantData& record, int32_t purpose, void* owner) {
    if (!CheckLoginState()) return 0;
    static const char* const kPurposeMessages[] = {"101", "102", "103"};
    // The hint comes before the selection so the user knows which accountant to pick: purpose 1
    // shows "102". The range test guards the array index; any other purpose goes straight to the
    // selection without a hint.
    if (purpose >= 0 && purpose <= 2) ShowMessage(kPurposeMessages[purpose], owner);
    return ChooseTaxAccountant(record, 7, owner,
                               [&](int result, int32_t choice) { return LookupResult(result, choice, false, owner); });
}

// Login state 2, which CheckLoginState refuses with "011", passes here. Replacing the test below
// with CheckLoginState would therefore lock out those users.
int CHoxaMDB::SelectTaxAccountant(CZarnCMDTaxAccountantData& record, void* owner) {
    // The previous session's login is enough here.
    if (GetLoginState() == 0) {
        ShowMessage("008");
        return 0;
    }
    return ChooseTaxAccountant(record, 8, owner,
                               [&](int result, int32_t choice) { return LookupResult(result, choice, false, owner); });
}

int CHoxaMDB::GetBopDataHeader(const std::string& databaseId, const std::string& komonsakiCode,
                               CZarnCMDBopDataHeader& header) {
    return WithBopDatabase([&](CZarnCMDBopDatabase& o) { return o.GetDataHeader(databaseId, komonsakiCode, header); });
}

// Two separate answers: the return value tells whether the query worked, exists holds its finding.
// If no library object can be created, exists is left untouched, so read it only after a non-zero
// return.
int CHoxaMDB::HasBopData(const std::string& databaseId, const std::string& komonsakiCode, int32_t& exists) {
    return WithBopDatabase([&](CZarnCMDBopDatabase& o) { return o.HasData(databaseId, komonsakiCode, exists); });
}

// Takes no database id and, unlike SearchBopData, neither checks the login state nor splits the
// hits into two lists.
int CHoxaMDB::SearchAllBopData(CZarnCMDBopDataFilter filter, std::vector<CZarnCMDBopDataHeader>& found) {
    return WithBopDatabase([&](CZarnCMDBopDatabase& o) { return o.SearchAllData(filter, found); });
}

// The time is passed on unchanged; whether an entry updated at exactly that moment is included is
// decided by the library.
int CHoxaMDB::GetBopDataListUpdatedSince(const std::string& databaseId, const COleDateTime& since,
                                         std::vector<CZarnCMDBopDataHeader>& list) {
    return WithBopDatabase([&](CZarnCMDBopDatabase& o) { return o.GetDataListUpdatedSince(databaseId, since, list); });
}

int CHoxaMDB::GetAllEmployeeMasterList(int32_t retiredToo, std::vector<stBopMncEmployeeMaster>& list) {
    return WithEmployees([&](CZarnCMDBopMncEmployee& o) { return o.GetAllEmployeeMasterList(retiredToo, list); });
}

// Both days go to the library as given, without a check here that from lies before to. The
// retirement and birth date queries below work the same way.
int CHoxaMDB::GetEmployeesEnteredBetween(const std::string& komonsakiCode, const COleDateTime& from,
                                         const COleDateTime& to, std::vector<stBopMncEmployeeMaster>& list) {
    return WithEmployees(
        [&](CZarnCMDBopMncEmployee& o) { return o.GetEmployeesEnteredBetween(komonsakiCode, from, to, list); });
}

// As with HasBopData, count is meaningful only after a non-zero return; a count of zero and a
// failed query must not be confused.
int CHoxaMDB::GetEmployeeCount(const std::string& komonsakiCode, int32_t retiredToo, int32_t& count) {
    return WithEmployees([&](CZarnCMDBopMncEmployee& o) { return o.GetEmployeeCount(komonsakiCode, retiredToo, count); });
}

int CHoxaMDB::GetEmployeesRetiredBetween(const std::string& komonsakiCode, const COleDateTime& from,
                                         const COleDateTime& to, std::vector<stBopMncEmployeeMaster>& list) {
    return WithEmployees(
        [&](CZarnCMDBopMncEmployee& o) { return o.GetEmployeesRetiredBetween(komonsakiCode, from, to, list); });
}

int CHoxaMDB::GetEmployeeBusinessCodes(std::vector<std::string>& codes) {
    return WithEmployees([&](CZarnCMDBopMncEmployee& o) { return o.GetEmployeeBusinessCodes(codes); });
}

// Has no business code parameter, so a caller interested in one business has to narrow the list
// itself.
int CHoxaMDB::GetEmployeesInServiceOn(const COleDateTime& day, std::vector<stBopMncEmployeeMaster>& list) {
    return WithEmployees([&](CZarnCMDBopMncEmployee& o) { return o.GetEmployeesInServiceOn(day, list); });
}

int CHoxaMDB::GetEmployeeCodes(const std::string& komonsakiCode, std::vector<std::string>& codes) {
    return WithEmployees([&](CZarnCMDBopMncEmployee& o) { return o.GetEmployeeCodes(komonsakiCode, codes); });
}

int CHoxaMDB::GetEmployeesBornBetween(const std::string& komonsakiCode, const COleDateTime& from,
                                      const COleDateTime& to, std::vector<stBopMncEmployeeMaster>& list) {
    return WithEmployees(
        [&](CZarnCMDBopMncEmployee& o) { return o.GetEmployeesBornBetween(komonsakiCode, from, to, list); });
}

// Shortens the text in place, so a caller that still needs the rest of the address must keep a
// copy. "神奈川県横浜市" becomes "神奈川県" with the result 1.
int CHoxaMDB::CutPrefecture(std::string& text) {
    for (const char* suffix : {"都", "道", "府", "県"}) {
        const auto at = text.find(suffix);
        if (at == std::string::npos) continue;
        // substr stops just before the suffix, so it is appended again to keep it in the name.
        text = text.substr(0, at) + suffix;
        return 1;
    }
    // No suffix was found, which includes an empty text; the text is unchanged.
    return 0;
}
