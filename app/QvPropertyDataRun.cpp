// The run: the data-selection list, the read of the chosen data set and the
// export-conditions dialog.
#include "app/QvPropertyData.h"

#include "app/AppFrame.h"
#include "app/dialogs/DPJouken.h"
#include "app/dialogs/DQV9010.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVDB.h"
#include "foundation/QVRegist.h"
#include "platform/db/ZarnCOEMSE.h"
#include "platform/settings/ZarnInstInf.h"

namespace {

// Gives the second data notice however the read ends, so the platform never
// keeps a notice of a read that is over.
class CDataNoticeScope {
public:
    CDataNoticeScope(const std::string& server, const std::string& database, int32_t dataKey) {
        // The three values name the data set the notice is about. They are only needed for the
        // opening; the closing takes no arguments.
        ZARNDATANOTICE notice{server, database, dataKey};
        ZarnCOSECreateDataNotice()->NoticeOpen(notice);
    }
    ~CDataNoticeScope() { ZarnCOSECreateDataNotice()->NoticeClose(); }
    // A copy would close the same notice a second time when it goes, so the scope can be neither
    // copied nor assigned.
    CDataNoticeScope(const CDataNoticeScope&) = delete;
    CDataNoticeScope& operator=(const CDataNoticeScope&) = delete;
};

}  // namespace

// Gives 1 only when a data set was chosen and read and the conditions dialog ended with IDOK. A
// cancelled list or a failed read gives 0 before the dialog is built.
int CQvPropertyData::Run() {
    QV_TRY
    if (SelectData() != 1) return 0;
    return ShowConditions() == 1 ? 1 : 0;
    QV_CATCH("Run")
}

int CQvPropertyData::SelectData() {
    QV_TRY
    if (m_pData || m_nDataOpen == 1) {
        // The data set of an earlier run is released before the list opens, so cancelling the list
        // leaves no data open and no old code or name behind.
        CloseData();
        m_strKomonsakiCode.clear();
        m_strKomonsakiName.clear();
    }

    std::string server, database, connectName;
    int32_t dataKey = 0;
    std::unique_ptr<CZarnDTMData> dtmData;
    {
        // The list lives only in this block: key, data object and connection are taken out first,
        // and the dialog is gone before the read starts.
        CDQV9010 list;
        list.SetBaseFilter("HojinKojinKubun = 1");
        list.SetHelpFlag(0);
        CQVRegist regist("DORVI", "Qv72", 1);
        list.SetHoxaInstall(regist.IsHoxaInstall());
        list.SetListKind(2);
        list.SetSelectCode(m_nLaunchMode, m_strSelectCode);
        if (list.DoModal() != platform::IDOK) return 0;
        dataKey = list.GetDataKey();
        dtmData = list.GetDTMData();
        list.GetConnect(server, database, connectName);
    }

    return OpenData(server, database, connectName, dataKey, std::move(dtmData));
    QV_CATCH("SelectData")
}

int CQvPropertyData::OpenData(const std::string& server, const std::string& database, const std::string& connectName,
                              int32_t dataKey, std::unique_ptr<CZarnDTMData> dtmData) {
    QV_TRY
    // From here every road out that does not end with the data read releases
    // the data object, its lock and the data set.
    try {
        CreateData();
        m_pData->CreateClass();
        CQVDB& db = *m_pData->GetDB();
        db.SetDataKey(dataKey);
        db.SetDTMData(std::move(dtmData));
        db.SetDBInfo(server, database, connectName);
        int32_t read = 0;
        {
            // Declared outside the condition so that the notice, given in OEM mode 2 only, lasts
            // until the read has ended, by an exception too.
            std::unique_ptr<CDataNoticeScope> notice;
            if (CZarnOEMInfo::GetOEMMode() == 2)
                notice = std::make_unique<CDataNoticeScope>(server, database, db.GetDataKey());
            CWaitCursor wait;
            read = m_pData->ReadData(1);
        }
        if (read != 1) {
            CloseData();
            return 0;
        }
        db.ReleaseDTMData();
    } catch (...) {
        CloseData();
        throw;
    }
    // Reached only after a complete read, so the open mark, code and name never describe half-read
    // data.
    SetDataOpen();
    const KANYOSAKIDATA& profile = *m_pData->GetKanyosaki()->GetKanyosakiData();
    m_strKomonsakiCode = profile.KomonsakiCode;
    m_strKomonsakiName = profile.CmEN16_KomonsakiName;
    return 1;
    QV_CATCH("OpenData")
}

int CQvPropertyData::ShowConditions() {
    QV_TRY
    CDPJouken dialog(nullptr);
    // Must come before DoModal: the dialog's opening fetches the settings through Property(),
    // which throws while none are set.
    dialog.SetPropertyData(this);
    return dialog.DoModal() == platform::IDOK ? 1 : 0;
    QV_CATCH("ShowConditions")
}
