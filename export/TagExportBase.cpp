// The header values of the export: the program, its version, the source
// product's version and the business period.
#include "export/TagExportData.h"

#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVFunc.h"
#include "foundation/QVRegist.h"

#ifndef QV_VERSION
#define QV_VERSION ""
#endif

namespace {
// The product setting that holds the source product's version (its program
// file carries it on the product's own platform).
constexpr const char* kProductVersionValue = "ProductVersion";
}  // namespace

TAGBASEDATA CQVTagExportData::GetBaseData() {
    QV_TRY
    if (!m_pData || !m_pData->GetKanyosaki()) throw MakeException("CQVDATA NULL POINTER ERROR");
    auto& d = m_BaseData.strData;
    d[0] = "TLXX";
    d[1] = "1";
    if (m_nFunctionID == 0) throw MakeException("FUNCTION ID ERROR");
    d[2] = std::to_string(m_nFunctionID);
    d[3] = QV_VERSION;
    GetProgramTitle(d[4], 0);
    {
        CQVRegist regist("DORVI", "Qv72", 1);
        regist.GetValue("", d[5], kProductVersionValue);
    }
    const KANYOSAKIDATA& profile = *m_pData->GetKanyosaki()->GetKanyosakiData();
    d[6] = profile.CmEN16_KomonsakiName;
    d[7] = std::to_string(profile.JigyonendoFrom.YMD);
    d[8] = std::to_string(profile.JigyonendoTo.YMD);
    return m_BaseData;
    QV_CATCH("GetBaseData")
}
