#pragma once
// Stand-in for the platform's OEM services used with the data manager:
// the data-notice object (kind 3) and the data-notice log (kind 5), which
// writes to the same access log as CZarnDTMLogWriter.
#include <cstdint>
#include <memory>
#include <string>

// What the first data notice names: the data the program is about to read.
struct ZARNDATANOTICE {
    std::string Server;
    std::string Database;
    int32_t DataKey = 0;
};

class CZarnCOSEDataNotice {
public:
    // The notices around a read in OEM mode 2: the first names the data, the
    // second says the read is over. The platform keeps the open notice of
    // the process (ZarnCOSEGetOpenNotice); both answer 1.
    int NoticeOpen(const ZARNDATANOTICE& data);
    int NoticeClose();

    // result := 1 when the server keeps a notice for the business code in
    // that database (catalog table DataNotices); answers 1, or 0 with ESD002
    // / ESD003 when the server or database is unknown.
    int QueryData(const std::string& programCode, const std::string& server, const std::string& database,
                  const std::string& businessCode, int& result);
};

class CZarnCOSEDataLog {
public:
    // Writes one access-log entry of kind `kind` (4: saved) for the data.
    // Nonzero when written; 0 with ESC2101 (no user / no right) or ESC2105
    // (log not writable).
    int Log(int kind, const std::string& programCode, const std::string& server, const std::string& database,
            int32_t dataKey, const std::string& text, int reserved = 0);
};

std::unique_ptr<CZarnCOSEDataNotice> ZarnCOSECreateDataNotice();  // kind 3
// The data named by an open notice of this process; DataKey 0 when none is open.
ZARNDATANOTICE ZarnCOSEGetOpenNotice();
// How many notices this process gave (both kinds), for tests.
int ZarnCOSEGetNoticeCount();
std::unique_ptr<CZarnCOSEDataLog> ZarnCOSECreateDataLog();        // kind 5
