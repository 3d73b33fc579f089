// The header values of the export: the program, its version, the source
// product's version and the business period.
#include "export/TagExportData.h"

#include <cstdio>

#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVFunc.h"
#include "foundation/QVRegist.h"
#include "platform/base/FileVersion.h"

namespace {
// The source product's program file, in the product's installation folder
// ("CurrentFolder" then "ProgramFolder" of its settings, joined as they stand).
constexpr const char* kProductProgram = "\\QV72.EXE";
}  // namespace

// Fills the member in place and returns a copy. A throw part way leaves the member with a mix of
// new and earlier values, so only the returned copy counts as a complete header.
TAGBASEDATA CQVTagExportData::GetBaseData() {
    QV_TRY
    if (!m_pData || !m_pData->GetKanyosaki()) throw MakeException("CQVDATA NULL POINTER ERROR");
    auto& d = m_BaseData.strData;
    d[0] = "TLXX";
    d[1] = "1";
    // Zero is the member's initial value, so a launch mode that was never set stops the export
    // here instead of reaching the header.
    if (m_nFunctionID == 0) throw MakeException("FUNCTION ID ERROR");
    d[2] = std::to_string(m_nFunctionID);
    d[3] = GetProductVersion(platform::GetModuleFileName());
    GetProgramTitle(d[4], 0);
    std::string current, program;
    {
        CQVRegist regist("DORVI", "Qv72", 1);
        regist.GetValue("", current, "CurrentFolder");
        regist.GetValue("", program, "ProgramFolder");
    }
    // The pieces are joined without adding a separator; the program name brings its own leading
    // backslash. A file that cannot be read gives an empty version, not an error.
    d[5] = GetProductVersion(current + program + platform::ProgramFileName(kProductProgram));
    const KANYOSAKIDATA& profile = *m_pData->GetKanyosaki()->GetKanyosakiData();
    d[6] = profile.CmEN16_KomonsakiName;
    d[7] = std::to_string(profile.JigyonendoFrom.YMD);
    d[8] = std::to_string(profile.JigyonendoTo.YMD);
    return m_BaseData;
    QV_CATCH("GetBaseData")
}

std::string CQVTagExportData::GetProductVersion(const std::string& path) {
    platform::CFileVersionInfo info;
    std::string version;
    if (!info.Read(path) || !info.QueryValue("\\StringFileInfo\\041104b0\\ProductVersion", version)) return {};
    return version;
}

std::string CQVTagExportData::GetFileVersion() {
    platform::CFileVersionInfo info;
    if (!info.Read(platform::GetModuleFileName())) return {};
    const auto translations = info.GetTranslations();
    if (translations.empty()) return {};
    char key[64];
    // Each half is padded to four hex digits: the pair 0x0411, 0x04b0 gives "041104b0". The whole
    // key is then 36 characters, which fits the buffer with its terminator.
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\FileVersion", translations.front().first,
                  translations.front().second);
    std::string version;
    return info.QueryValue(key, version) ? version : std::string();
}
