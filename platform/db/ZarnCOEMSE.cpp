// Stand-in for the OEM data-notice object and its log.
#include "platform/db/ZarnCOEMSE.h"

#include "platform/base/HultErrorInfo.h"
#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/DataServerInternal.h"
#include "platform/db/ZarnDTManage.h"

namespace {
// Keeps the data notice this process has open and writes entries to a server's access log. Opening
// and closing a notice change just the two variables below, which the two getters read back.
// QueryData and Log work on the server's catalog instead and first check that the server exists.
// An exception from those catalog lookups becomes 0 with the platform's last error set.
ZARNDATANOTICE g_openNotice;
int g_noticeCount = 0;
}  // namespace

// Notices do not nest: a second open replaces the data of the first, and one close then ends both.
int CZarnCOSEDataNotice::NoticeOpen(const ZARNDATANOTICE& data) {
    g_openNotice = data;
    ++g_noticeCount;
    return 1;
}

int CZarnCOSEDataNotice::NoticeClose() {
    g_openNotice = ZARNDATANOTICE();
    // A close counts like an open, even with no notice open, so one open and close pair raises the
    // count by 2.
    ++g_noticeCount;
    return 1;
}

ZARNDATANOTICE ZarnCOSEGetOpenNotice() { return g_openNotice; }
int ZarnCOSEGetNoticeCount() { return g_noticeCount; }

int CZarnCOSEDataNotice::QueryData(const std::string&, const std::string& server, const std::string& database,
                                   const std::string& businessCode, int& result) {
    // Set before the first check, so a caller that overlooks the answer reads "no notice" after a
    // failure.
    result = 0;
    try {
        if (!dataserver::ServerExists(server)) {
            HultSetLastError(zarnerr::kNoServer, "no data server " + server);
            return 0;
        }
        auto catalog = dataserver::detail::OpenCatalog(server, false);
        // Checked apart from the query, because an unknown database would otherwise look like one
        // without a notice.
        if (!dataserver::detail::FindDatabase(*catalog, database)) {
            HultSetLastError(zarnerr::kNoDatabase, "no database " + database);
            return 0;
        }
        auto rows = catalog->Query("SELECT 1 FROM DataNotices WHERE DatabaseName = ? AND KomonsakiCode = ?",
                                   {database, businessCode});
        result = rows.rows.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        HultSetLastError(zarnerr::kCatalog, e.what());
        return 0;
    }
    return 1;
}

int CZarnCOSEDataLog::Log(int kind, const std::string& programCode, const std::string& server,
                          const std::string& database, int32_t dataKey, const std::string& text, int) {
    if (!ZarnDTMCheckRefusal("DataLog")) return 0;
    std::string user = ZarnDTMGetCurrentUser();
    try {
        if (!dataserver::ServerExists(server)) {
            HultSetLastError(zarnerr::kOemLogWrite, "no data server " + server);
            return 0;
        }
        // The right is tested for the data manager's current user, and before the entry is built,
        // so a refused call leaves no row from here.
        if (!dataserver::detail::UserHasRightInCatalog(server, user, database, dataKey)) {
            HultSetLastError(zarnerr::kOemNotLoggedIn, "no right to data " + std::to_string(dataKey));
            return 0;
        }
    } catch (const std::exception& e) {
        HultSetLastError(zarnerr::kOemLogWrite, e.what());
        return 0;
    }
    dataserver::AccessLogEntry e;
    e.user = user;
    e.program = programCode;
    e.database = database;
    e.dataKey = dataKey;
    // The kind goes into the operation text: kind 4 is logged as "notice 4".
    e.operation = "notice " + std::to_string(kind);
    e.detail = text;
    std::string reason;
    if (!dataserver::detail::AppendAccessLog(server, e, reason)) {
        HultSetLastError(zarnerr::kOemLogWrite, reason);
        return 0;
    }
    return 1;
}

std::unique_ptr<CZarnCOSEDataNotice> ZarnCOSECreateDataNotice() { return std::make_unique<CZarnCOSEDataNotice>(); }
std::unique_ptr<CZarnCOSEDataLog> ZarnCOSECreateDataLog() { return std::make_unique<CZarnCOSEDataLog>(); }
