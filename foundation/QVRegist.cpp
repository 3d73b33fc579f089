// The product's registry settings: values, the settings check, owner password, title.
#include "foundation/QVRegist.h"

#include <cstdio>

#include "platform/settings/HultRegKey.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/settings/ZarnRegKey.h"

namespace {

// Reads and writes one product's settings through a store object, raising an exception that names
// the key and value when a store call fails. The settings check creates missing values, then
// either writes both asset-type lists for the first time or repairs the stored ones. Which
// settings a call reaches depends on the flag last given to _Initialize, so the order of those
// calls matters. Writes that belong together are held in a CUpdateScope, and m_nUpdateDepth counts
// the updates still open, so that they nest and leftovers can be rolled back.
std::string KeyValueError(const char* op, const std::string& key, const std::string& name) {
    return std::string("[") + op + "(KeyName = " + key + ")(ValueName = " + name + ")] ERROR";
}

// A refused write names the settings file and the store's reason (which may
// name the file itself).
std::string WithStoreReason(const std::string& text, const CZarnRegKey& key) {
    // Both texts come from the store object itself, so this must run straight after the refused
    // write, before another call on the key can change its last error.
    const std::string file = key.GetStorePath(), reason = key.GetLastError();
    if (reason.empty()) return file.empty() ? text : text + " (" + file + ")";
    // The file is put in front only when the reason lacks it: with file "a.ini", both "denied" and
    // "a.ini: denied" end as "(a.ini: denied)".
    return text + " (" + (reason.find(file + ": ") != std::string::npos ? reason : file + ": " + reason) + ")";
}

// Values of the product key that the settings check creates, with defaults.
struct NumberDefault {
    const char* name;
    int32_t value;
};

}  // namespace

// The object is usable only when both store objects were created and the first was initialized;
// each failure raises. If the exception leaves the constructor, the destructor does not run, but
// the unique_ptr members still release what they hold.
CQVRegist::CQVRegist(const std::string& systemCode, const std::string& programCode, int flag) {
    QV_TRY
    m_strSystemCode = systemCode;
    // Both codes are kept because _Initialize and GetProgramTitle open the product key with them
    // again, and DeleteSisanSyurui builds a full path from them.
    m_strProgramCode = programCode;
    m_pRegKey = ZarnRegKeyCreateInstance(1);
    if (!m_pRegKey) throw MakeException("[CreateInstance()] ERROR");
    if (!m_pRegKey->Initialize(0, m_strSystemCode, m_strProgramCode, flag))
        throw MakeException("[Initialize()] ERROR");
    m_pHultRegKey = HultRegKeyCreateInstance(2);
    if (!m_pHultRegKey) throw MakeException("[CreateInstance()] ERROR");
    m_pHultRegKey->Setup(0);
    QV_CATCH("CQVRegist")
}

// Defined here and not in the header, where the two store classes are only forward-declared and a
// unique_ptr could not delete them. The loop ends because RollbackUpdate lowers the depth by one
// on each pass.
CQVRegist::~CQVRegist() {
    // An update left open (only after an error) is dropped, never half written.
    while (m_pRegKey && m_nUpdateDepth > 0) RollbackUpdate();
    m_pRegKey.reset();
    m_pHultRegKey.reset();
}

// Points the existing store object at the same product with another flag. Every later call through
// m_pRegKey follows the new flag until the next switch.
void CQVRegist::_Initialize(int flag) {
    if (!m_pRegKey->Initialize(0, m_strSystemCode, m_strProgramCode, flag))
        throw MakeException("[Initialize()] ERROR");
}

// Only the answer 0 counts as missing. An answer of -1 (store unreadable) goes on to the read, so
// a broken store raises there instead of passing for a stored 0.
void CQVRegist::GetValue(const std::string& keyName, int32_t& value,
                         const std::string& valueName) {
    QV_TRY
    if (m_pRegKey->IsExistValue(keyName, valueName) == 0) {
        value = 0;
        return;
    }
    if (!m_pRegKey->GetValue(keyName, &value, valueName))
        throw MakeException(KeyValueError("GetValue", keyName, valueName));
    QV_CATCH("GetValue")
}

// Works like the number overload; a missing value clears the caller's string, so no earlier
// content is taken for a setting.
void CQVRegist::GetValue(const std::string& keyName, std::string& value,
                         const std::string& valueName) {
    QV_TRY
    if (m_pRegKey->IsExistValue(keyName, valueName) == 0) {
        value.clear();
        return;
    }
    if (!m_pRegKey->GetValue(keyName, &value, valueName))
        throw MakeException(KeyValueError("GetValue", keyName, valueName));
    QV_CATCH("GetValue")
}

void CQVRegist::SetValue(const std::string& keyName, int32_t value, const std::string& valueName) {
    QV_TRY
    if (!m_pRegKey->SetValue(keyName, value, valueName))
        throw MakeException(WithStoreReason(KeyValueError("SetValue", keyName, valueName), *m_pRegKey));
    QV_CATCH("SetValue")
}

void CQVRegist::SetValue(const std::string& keyName, const std::string& value,
                         const std::string& valueName) {
    QV_TRY
    if (!m_pRegKey->SetValue(keyName, value, valueName))
        throw MakeException(WithStoreReason(KeyValueError("SetValue", keyName, valueName), *m_pRegKey));
    QV_CATCH("SetValue")
}

int CQVRegist::IsExistValue(const std::string& keyName, const std::string& valueName) {
    return m_pRegKey->IsExistValue(keyName, valueName);
}

// Despite its name this overload only asks and creates nothing; the overloads with a default do
// the writing.
int CQVRegist::_CheckCreateValue(const std::string& keyName, const std::string& valueName) {
    return m_pRegKey->IsExistValue(keyName, valueName);
}

// A value that exists is kept even when it is 0, so the settings check can run at each start
// without undoing the user's choices.
void CQVRegist::_CheckCreateValue(const std::string& keyName, int32_t def,
                                  const std::string& valueName) {
    QV_TRY
    if (m_pRegKey->IsExistValue(keyName, valueName) != 1) SetValue(keyName, def, valueName);
    QV_CATCH("_CheckCreateValue")
}

void CQVRegist::_CheckCreateValue(const std::string& keyName, const std::string& def,
                                  const std::string& valueName) {
    QV_TRY
    if (m_pRegKey->IsExistValue(keyName, valueName) != 1) SetValue(keyName, def, valueName);
    QV_CATCH("_CheckCreateValue")
}

void CQVRegist::GetPassword(std::string& password) {
    QV_TRY
    if (!m_pRegKey->GetOwnerPassword(&password)) throw MakeException("[GetPassword] ERROR");
    QV_CATCH("GetPassword")
}

void CQVRegist::SetPassword(const std::string& password) {
    QV_TRY
    if (!m_pRegKey->SetOwnerPassword(password)) throw MakeException("[SetPassword] ERROR");
    QV_CATCH("SetPassword")
}

// Opens a store object of its own with flag 1, which leaves the flag of m_pRegKey alone. It does
// not raise when the key cannot be opened but returns the empty title.
std::string CQVRegist::GetProgramTitle() {
    std::string title;
    auto reg = ZarnRegKeyCreateInstance(1);
    if (!reg || !reg->Initialize(0, m_strSystemCode, m_strProgramCode, 1)) return title;
    reg->GetValue("", &title, "ProgramTitle");
    return title;
}

// Looks at the platform's key, not the product's. Failing to open that key raises, while a
// missing, unreadable or empty product code answers 0.
int CQVRegist::IsHoxaInstall() {
    QV_TRY
    auto reg = ZarnRegKeyCreateInstance(1);
    if (!reg) throw MakeException("[VeskCreateInstance()] ERROR");
    if (!reg->Initialize(0, platform::kPlatformSystemCode, platform::kPlatformProgramCode, 1))
        throw MakeException("[VeskInitialize()] ERROR");
    if (reg->IsExistValue("", platform::kProductCodeValue) == 0) return 0;
    std::string code;
    if (!reg->GetValue("", &code, platform::kProductCodeValue)) return 0;
    return code.empty() ? 0 : 1;
    QV_CATCH("IsHoxaInstall")
}

// Writes the 0 only when there is no state yet, so a 1 left by an earlier InitCheck stays and the
// lists are not rewritten.
void CQVRegist::InitCheckNoRedirection() {
    QV_TRY
    _CheckCreateValue("", 0, "InstallState");
    QV_CATCH("InitCheckNoRedirection")
}

// Runs in a fixed order: plain settings first, then the install state, then the lists. The plain
// settings use the flag in force on entry until the first _Initialize below.
void CQVRegist::InitCheck() {
    QV_TRY
    static const char* const dataTexts[] = {"DefSelectDatabase", "DefSelectServer",
                                            "DefSelectSubDatabase", "DefSelectSubServer"};
    static const NumberDefault envNumbers[] = {
        {"GetugakuSettingWindow", 1},       {"YotiehyouSettingWindow", 1},
        {"SisanCodeAutoInput", 1},          {"UseBunkatuCode", 1},
        {"UseKouzou", 1},                   {"UseSaimoku", 1},
        {"UseTanni", 1},                    {"IkkatuAutoCalc", 0},
        {"KicyuusyutokuSettingWindow", 1},  {"KicyuujyokyakuSettingWindow", 1},
        {"GensonsisanSettingWindow", 1},    {"ShougakuSettingWindow", 1},
        {"DaicyouSettingWindow", 1},        {"BeppyouSettingWindow", 1},
        {"KojinSettingWindow", 1},          {"IkkatuSettingWindow", 1},
        {"GetujileaseryouSettingWindow", 1}, {"leasebukkenSettingWindow", 1},
        {"GetujileasehaifuSettingWindow", 1}, {"JokyosaimuSettingWindow", 1}};
    static const char* const envTexts[] = {"ExportFolder",  "ZeirishiName1", "ZeirishiName2",
                                           "ZeirishiTel1",  "ZeirishiTel2",  "ZeirishiTel3",
                                           "ZeirishiRiyoshaID", "DefPdfFolder"};
    // Number 0 is also the signal for _RepairSisanSyurui to restore the factory list, so a list
    // whose header was lost is refilled on the same run.
    static const NumberDefault listNumbers[] = {{"Number", 0}, {"Digit", 2}, {"KeyAddState", 0}};
    static const NumberDefault windowNumbers[] = {{"WindowPositionX", 0}, {"WindowPositionY", 0},
                                                  {"WindowLengthX", 0},   {"WindowLengthY", 0},
                                                  {"DefWindowSize", 1}};

    // The plain settings are created together: one store write.
    {
        CUpdateScope update(*this);
        for (const char* name : dataTexts) _CheckCreateValue("Data", "", name);
        for (const auto& d : envNumbers) _CheckCreateValue("Environment", d.value, d.name);
        // The default depends on the OEM mode: 1 in mode 2, 5 in the others.
        _CheckCreateValue("Environment", CZarnOEMInfo::GetOEMMode() == 2 ? 1 : 5,
                          "GetujiHasuuSyori");
        for (const char* name : envTexts) _CheckCreateValue("Environment", "", name);
        // The list headers are created under flag 0 and the window values after it under flag 1;
        // the update opened above spans both switches.
        _Initialize(0);
        for (const char* key : {kSisanSyuruiHoujinKey, kSisanSyuruiKojinKey})
            for (const auto& d : listNumbers) _CheckCreateValue(key, d.value, d.name);
        _Initialize(1);
        for (const auto& d : windowNumbers) _CheckCreateValue("WinInf\\WindowSize", d.value, d.name);
        update.Commit();
    }

    // The install state and the lists are read under flag 0, where the list headers were created,
    // so the flag must be switched back from the window values.
    _Initialize(0);
    int32_t installState = 0;
    GetValue("", installState, "InstallState");
    if (installState == 0) {
        // First run: both factory lists, and the state that says they are written.
        CUpdateScope update(*this);
        // Deleting must come before OriginalDefault, which fills in only missing values and would
        // otherwise keep old ones.
        DeleteSisanSyurui(1);
        DeleteSisanSyurui(2);
        OriginalDefault(1);
        OriginalDefault(2);
        // Stored in the same update as the lists: if a step fails, the state stays 0 and the next
        // check starts the lists again.
        SetValue("", 1, "InstallState");
        update.Commit();
        return;
    }
    _RepairSisanSyurui(1);
    _RepairSisanSyurui(2);
    _Initialize(1);
    QV_CATCH("InitCheck")
}

// Fills in what older lists lack and appends the types added since.
void CQVRegist::_RepairSisanSyurui(int kind) {
    // A zero-based index into SisanSyuruiFields: fields 0 to 15 come first, 16 to 23 are the
    // accounts. It must move along if that table changes.
    static const int accountFirst = 16;  // the eight account values close the entry
    const std::string listKey = kind == 1 ? kSisanSyuruiHoujinKey : kSisanSyuruiKojinKey;
    CUpdateScope update(*this);
    int32_t number = 0;
    GetValue(listKey, number, "Number");
    if (number == 0) {
        RestoreSisanSyurui(kind);
        update.Commit();
        return;
    }
    char entryName[16];
    for (int32_t i = 1; i <= number; ++i) {
        // Entry 7 becomes "\#0007"; the format must match EntryKey, which the list methods use for
        // the same keys.
        std::snprintf(entryName, sizeof entryName, "\\#%04d", i);
        const std::string entryKey = listKey + entryName;
        _CheckCreateValue(entryKey, 0, "SeibutuKubun");
        int32_t kubun = 0;
        GetValue(entryKey, kubun, kSyoukyakuKubunValueName);
        SISANSYURUIENTRY accounts;
        // Only class 2 counts as not depreciable and gets empty accounts. A missing class reads as
        // 0 and is therefore treated as depreciable.
        SetSisanSyuruiAccounts(accounts, kubun != 2, kubun != 2 ? CZarnOEMInfo::GetOEMMode() : 0);
        const auto& fields = SisanSyuruiFields();
        for (int f = accountFirst; f < kSisanSyuruiFieldCount; ++f)
            _CheckCreateValue(entryKey, accounts.*fields[f].text, fields[f].name);
    }
    // KeyAddState tells which additions a list has had. A two-character list of 10 entries at
    // state 0, lacking both codes, gets "90" as entry 11 (state 1) and "##" as entry 12 (state 2).
    int32_t addState = 0;
    GetValue(listKey, addState, "KeyAddState");
    if (addState < 1) {
        int32_t digit = 0;
        GetValue(listKey, digit, "Digit");
        // "90" is a two-character code, so it is offered only to lists with that code length. The
        // code test keeps an entry the list already holds from being added twice.
        if (digit == 2 && _IsExistSisanSyuruiCode(kind, "90") != 1) SisanSyuruiAdd(kind, addState);
    }
    // Read again because SisanSyuruiAdd may just have raised it.
    GetValue(listKey, addState, "KeyAddState");
    if (addState < 2 && _IsExistSisanSyuruiCode(kind, "##") != 1) SisanSyuruiAdd2(kind, 1);
    update.Commit();
}

// The depth rises only after the store has accepted the update, so a refused one leaves nothing to
// roll back.
void CQVRegist::BeginUpdate() {
    QV_TRY
    if (!m_pRegKey->BeginUpdate())
        throw MakeException("[BeginUpdate()] ERROR " + m_pRegKey->GetLastError());
    ++m_nUpdateDepth;
    QV_CATCH("BeginUpdate")
}

void CQVRegist::CommitUpdate() {
    QV_TRY
    if (m_nUpdateDepth == 0) throw MakeException("[CommitUpdate()] ERROR");
    // Lowered before the store is asked: a commit that fails still closes its level, and neither
    // CUpdateScope nor the destructor rolls it back a second time.
    --m_nUpdateDepth;
    if (!m_pRegKey->CommitUpdate())
        throw MakeException("[CommitUpdate()] ERROR " + m_pRegKey->GetLastError());
    QV_CATCH("CommitUpdate")
}

// Raises nothing of its own and ignores a call with no update open, because it runs from
// destructors.
void CQVRegist::RollbackUpdate() {
    if (m_nUpdateDepth == 0) return;
    --m_nUpdateDepth;
    m_pRegKey->RollbackUpdate();
}
