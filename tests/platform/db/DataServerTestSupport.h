#pragma once
// A demo data server built from the fixture in a fresh data root per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/HultErrorInfo.h"
#include "platform/db/DataServer.h"
#include "platform/db/ZarnDBAccess.h"
#include "platform/db/ZarnDTManage.h"
#include "tests/support/TestEnv.h"

namespace qvtest {

inline std::string LastErrorCode() {
    std::string code;
    HultCreateErrorInfo()->GetErrorCode(code);
    return code;
}

// The data keys of the data list that pass the filter, in list order.
inline std::vector<int32_t> ListKeys(CZarnDTMDTAccess& access, const CZarnDTMDataListFilter& filter) {
    std::vector<std::unique_ptr<CZarnDTMData>> list;
    EXPECT_EQ(access.GetDataList(filter, list), 1) << LastErrorCode();
    std::vector<int32_t> keys;
    for (auto& d : list) {
        int32_t k = 0;
        d->GetDataKey(k);
        keys.push_back(k);
    }
    return keys;
}

// Overwrites a file of the demo server with bytes that are no database, its
// log and index gone; its path.
inline std::filesystem::path DamageServerFile(const std::string& name) {
    const auto path = dataserver::ServerPath("DEMO") / name;
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
    return path;
}

class DemoServerTest : public ::testing::Test {
protected:
    TempDir dir{"dataserver"};
    ScopedEnv root{"QV_DATA_ROOT", dir.path().string()};
    ScopedEnv user{"QV_USER", "tester"};  // no row of its own: the demo's open access applies

    void SetUp() override { ASSERT_EQ(CopyFixtureServer("DEMO"), "DEMO"); }

    std::unique_ptr<CZarnDTMDTAccess> Access(const std::string& database = "QV72DB") {
        auto server = ZarnDTMCreateServer();
        EXPECT_EQ(server->Initialize("DORVI", "Qv72"), 1);
        EXPECT_EQ(server->Connect("DEMO", 1), 1);
        std::unique_ptr<CZarnDTMDTAccess> access;
        EXPECT_EQ(server->GetDTAccessByName(database, access, 0), 1);
        return access;
    }

    // An open session on the demo database, as the program opens it.
    std::unique_ptr<CZarnDBASession> Session(bool readOnly = false) {
        auto access = Access();
        CZarnDBAEncryptionKey key;
        access->GetEncryptionKey(key);
        std::string connect;
        access->GetConnectDatabaseName(connect);
        source = ZarnDBACreateDataSource();
        source->SetReadOnly(readOnly);
        EXPECT_EQ(source->Open("DEMO", connect, "", "", key), 1) << LastErrorCode();
        std::unique_ptr<CZarnDBASession> session;
        EXPECT_EQ(source->CreateSession(session), 1);
        return session;
    }

    std::unique_ptr<CZarnDBAResultSet> Query(CZarnDBASession& session, const std::string& sql,
                                             const std::vector<CZarnDBAParam>& params = {}) {
        std::unique_ptr<CZarnDBAStatement> st;
        session.CreateStatement(st);
        std::unique_ptr<CZarnDBAResultSet> rs;
        EXPECT_EQ(st->Execute(rs, sql, params), 1) << sql << ": " << LastErrorCode();
        return rs;
    }

    std::unique_ptr<CZarnDBADataSource> source;
};

}  // namespace qvtest
