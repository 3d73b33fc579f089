// The database session: connection settings, data source and session, transactions, queries by data key.
#include "foundation/QVDB.h"

#include <cctype>

#include "foundation/QVDBInternal.h"
#include "foundation/QVRegist.h"
#include "foundation/QVYMDCalc.h"
#include "platform/base/HultErrorInfo.h"

using namespace qvdb;

// Opens and closes the path to one data's database and runs its statements. The connection names
// and owner login come first; CreateDataSource then obtains the encryption key through a short
// data-manager connection and opens the source, and CreateSession opens a session on it.
// Transactions and queries work on that session, and a failed step of the set-up or of a
// transaction closes session and source together, so the caller starts again from
// CreateDataSource. Teardown runs from the dependent object to its owner: access before server,
// session before data source.
CQVDB::DTMConnection::~DTMConnection() {
    access.reset();
    if (server) {
        server->Disconnect();
        server.reset();
    }
}

CQVDB::CQVDB(const std::string& systemCode, const std::string& programCode)
    : m_strSystemCode(systemCode), m_strProgramCode(programCode) {}

CQVDB::~CQVDB() {
    m_pSession.reset();
    if (m_pDataSource) {
        m_pDataSource->Close();
        m_pDataSource.reset();
    }
    m_pDTMData.reset();
    m_pMask.reset();
    m_pAuthCheck.reset();
    // Overwrites the password's characters with zeros at their full length before the string is
    // destroyed.
    m_strOwnerPassword.assign(m_strOwnerPassword.size(), '\0');
}

void CQVDB::SetProgramCode(const std::string& systemCode, const std::string& programCode) {
    m_strSystemCode = systemCode;
    m_strProgramCode = programCode;
}

void CQVDB::GetProgramCode(std::string& systemCode, std::string& programCode) const {
    systemCode = m_strSystemCode;
    programCode = m_strProgramCode;
}

// A data object already held is destroyed by the assignment, and its lock goes with it.
void CQVDB::SetDTMData(std::unique_ptr<CZarnDTMData> data) { m_pDTMData = std::move(data); }

void CQVDB::ReleaseDTMData() { m_pDTMData.reset(); }

void CQVDB::SetDBInfo(std::string server, std::string database, std::string connectName) {
    QV_TRY
    m_strServer = std::move(server);
    m_strDatabase = std::move(database);
    m_strConnectName = std::move(connectName);
    _fnRoadDBInfo();
    QV_CATCH("SetDBInfo")
}

// Reads the owner login under the fixed kSystemCode and kProgramCode, whereas _fnSetConnectInfo
// reads it under the session's own codes.
void CQVDB::_fnRoadDBInfo() {
    QV_TRY
    CQVRegist regist(kSystemCode, kProgramCode, 1);
    m_strOwnerName.clear();
    regist.GetValue("Data", m_strOwnerName, "OwnerName");
    regist.GetPassword(m_strOwnerPassword);
    QV_CATCH("_fnRoadDBInfo")
}

int CQVDB::SetConnectInfo(std::string server, std::string database) {
    // Returns before anything is cleared, so a call with an empty name leaves the earlier
    // connection settings as they were.
    if (server.empty() || database.empty()) return 0;
    return _fnSetConnectInfo(server, database, false);
}

int CQVDB::SetConnectInfo() { return _fnSetConnectInfo(std::string(), std::string(), true); }

int CQVDB::_fnSetConnectInfo(const std::string& server, const std::string& database, bool fromSettings) {
    try {
        // All five settings go first, so a failure further down cannot leave an earlier connection
        // name behind: HasConnectInfo then answers 0 even if server and database were already
        // filled in.
        m_strServer.clear();
        m_strDatabase.clear();
        m_strOwnerName.clear();
        m_strOwnerPassword.clear();
        m_strConnectName.clear();
        CQVRegist regist(m_strSystemCode, m_strProgramCode, 1);
        if (fromSettings) {
            regist.GetValue("Data", m_strServer, "DefSelectServer");
            regist.GetValue("Data", m_strDatabase, "DefSelectDatabase");
        } else {
            m_strServer = server;
            m_strDatabase = database;
        }
        regist.GetValue("Data", m_strOwnerName, "OwnerName");
        // The owner password comes only from the settings' protected place.
        regist.GetPassword(m_strOwnerPassword);
        if (m_strServer.empty() || m_strDatabase.empty()) return 0;

        // Needed just for looking up the connection database name; the destructor of dtm
        // disconnects on every way out, the early returns included.
        DTMConnection dtm;
        dtm.server = ZarnDTMCreateServer();
        if (dtm.server->Initialize(m_strSystemCode, m_strProgramCode) != 1) return 0;
        if (dtm.server->Connect(m_strServer, 1) != 1) return 0;
        if (dtm.server->GetDTAccessByName(m_strDatabase, dtm.access, 0) != 1) return 0;
        std::string connectName;
        dtm.access->GetConnectDatabaseName(connectName);
        m_strConnectName = connectName;
        return 1;
    } catch (CQVException&) {
        return 0;
    }
}

void CQVDB::GetDBInfo(std::string& server, std::string& database, std::string& connectName) const {
    server = m_strServer;
    database = m_strDatabase;
    connectName = m_strConnectName;
}

// The owner name and password do not count here; the three names alone decide.
int CQVDB::HasConnectInfo() const {
    return !m_strServer.empty() && !m_strDatabase.empty() && !m_strConnectName.empty() ? 1 : 0;
}

DATASELECTINFO CQVDB::GetDataSelectInfo() const {
    DATASELECTINFO info;
    info.strServer = m_strServer;
    info.strDatabase = m_strDatabase;
    info.nDataKey = GetDataKey();
    return info;
}

std::string& CQVDB::GetErrorCode(std::string& code) {
    // Cleared first so that the caller gets an empty code, not its old content, when the platform
    // has no error object.
    code.clear();
    std::unique_ptr<CHultErrorInfo> info = HultCreateErrorInfo();
    if (info) info->GetErrorCode(code);
    return code;
}

// Reads the platform's last failure at the time of the call, so callers build the text before they
// close or roll back anything.
std::string CQVDB::WithErrorReason(const std::string& message) {
    std::string text;
    if (std::unique_ptr<CHultErrorInfo> info = HultCreateErrorInfo()) info->GetErrorText(text);
    return text.empty() ? message : message + " (" + text + ")";
}

// Both Initialize and Connect are called whatever testAll is; it decides only whether their
// failure raises. With 0, a failed Connect goes on to GetDTAccessByName, whose result then settles
// the matter.
void CQVDB::_fnConnectDTM(const std::string& systemCode, const std::string& programCode, int testAll,
                          DTMConnection& connection) const {
    connection.access.reset();
    connection.server = ZarnDTMCreateServer();
    if (connection.server->Initialize(systemCode, programCode) != 1 && testAll)
        throw MakeException(WithErrorReason("LPZARNDTM_SERVER [Initialize()] ERROR"));
    if (connection.server->Connect(m_strServer, 1) != 1 && testAll)
        throw MakeException(WithErrorReason("LPZARNDTM_SERVER [Connect()] ERROR"));
    if (connection.server->GetDTAccessByName(m_strDatabase, connection.access, 0) != 1 || !connection.access)
        throw MakeException(WithErrorReason("LPZARNDTM_SERVER [GetDTAccessByName()] ERROR"));
}

// ---- Data source and session

CZarnDBAEncryptionKey CQVDB::GetEncryptionKey() {
    QV_TRY
    CZarnDBAEncryptionKey key;
    DTMConnection dtm;
    _fnConnectDTM(kSystemCode, kProgramCode, 0, dtm);
    dtm.access->GetEncryptionKey(key);
    return key;
    QV_CATCH("GetEncryptionKey")
}

void CQVDB::CreateDataSource() {
    QV_TRY
    try {
        m_pDataSource = ZarnDBACreateDataSource();
        // Has to come before Open, which is why a change of SetReadOnly takes effect only at the
        // next CreateDataSource.
        m_pDataSource->SetReadOnly(m_bReadOnly);
        CZarnDBAEncryptionKey key = GetEncryptionKey();
        if (m_pDataSource->Open(m_strServer, m_strConnectName, m_strOwnerName, m_strOwnerPassword, key) != 1) {
            // Composed while the failed Open is still the last platform error, ahead of the
            // release that closes the source.
            const std::string message = WithErrorReason("LPZARNDBA_DATASOURCE OPEN ERROR");
            ReleaseDataSource();
            throw MakeException(message);
        }
    } catch (CQVException&) {
        // Also covers a failure of GetEncryptionKey, when the source exists but is not open yet.
        // After a failed Open the source is already gone and this call does nothing.
        ReleaseDataSource();
        throw;
    }
    QV_CATCH("CreateDataSource")
}

void CQVDB::CreateSession() {
    QV_TRY
    try {
        if (!m_pDataSource) throw MakeException("LPZARNDBA_DATASOURCE NULL POINTER ERROR");
        if (m_pDataSource->CreateSession(m_pSession) != 1 || !m_pSession)
            throw MakeException(WithErrorReason("LPZARNDBA_SESSION CREATE ERROR"));
    } catch (CQVException&) {
        // Gives up the data source too, so a retry of CreateSession alone would raise for the null
        // source.
        _fnCloseAll();
        throw;
    }
    QV_CATCH("CreateSession")
}

CZarnDBASession* CQVDB::GetSession() {
    QV_TRY
    if (!m_pSession) {
        // Calling this after ReleaseSession therefore also closes a data source that was still
        // open.
        _fnCloseAll();
        throw MakeException("LPZARNDBA_SESSION NULL POINTER ERROR");
    }
    return m_pSession.get();
    QV_CATCH("GetSession")
}

// Each reader is a CQVDB of its own because column reads return pointers into the object's value
// buffers, which threads could not share. A reader gets a session but no data source, so
// CreateSession and ReleaseSession raise on it; destroying it is what ends its session.
std::vector<std::unique_ptr<CQVDB>> CQVDB::OpenReaders(int32_t count) {
    std::vector<std::unique_ptr<CQVDB>> readers;
    std::vector<std::unique_ptr<CZarnDBASession>> sessions;
    if (!m_pSession || m_pSession->CreateReaders(count, sessions) != 1) return readers;
    for (auto& session : sessions) {
        auto reader = std::make_unique<CQVDB>(m_strSystemCode, m_strProgramCode);
        reader->m_nDataKey = m_nDataKey;
        reader->m_bReadOnly = true;
        reader->m_pSession = std::move(session);
        readers.push_back(std::move(reader));
    }
    return readers;
}

void CQVDB::ReleaseSession() {
    // Tests the source, not the session: with an open source and no session the call simply does
    // nothing.
    QV_TRY
    if (!m_pDataSource) throw MakeException("LPZARNDBA_DATASOURCE NULL POINTER ERROR");
    m_pSession.reset();
    QV_CATCH("ReleaseSession")
}

void CQVDB::ReleaseDataSource() {
    QV_TRY
    if (m_pDataSource) {
        m_pDataSource->Close();
        m_pDataSource.reset();
    }
    QV_CATCH("ReleaseDataSource")
}

void CQVDB::_fnCloseAll() {
    m_pSession.reset();
    if (m_pDataSource) {
        m_pDataSource->Close();
        m_pDataSource.reset();
    }
}

// A failure here closes everything, so no later write can run outside the transaction the caller
// asked for.
void CQVDB::StartTransaction() {
    QV_TRY
    try {
        if (!m_pSession) throw MakeException("LPZARNDBA_SESSION NULL POINTER ERROR");
        if (m_pSession->StartTransaction() != 1) throw MakeException(WithErrorReason("StartTransaction ERROR"));
    } catch (CQVException&) {
        _fnCloseAll();
        throw;
    }
    QV_CATCH("StartTransaction")
}

void CQVDB::Commit() {
    QV_TRY
    try {
        if (!m_pSession) throw MakeException("LPZARNDBA_SESSION NULL POINTER ERROR");
        if (m_pSession->Commit() != 1) throw MakeException(WithErrorReason("Commit ERROR"));
    } catch (CQVException&) {
        // The exception already carries the commit's reason, so the rollback can neither replace
        // it nor, as its result is ignored, raise one of its own.
        if (m_pSession) m_pSession->Rollback();
        _fnCloseAll();
        throw;
    }
    QV_CATCH("Commit")
}

void CQVDB::Rollback() {
    // Lets a caller's clean-up call Rollback after a failed Commit, which has already rolled back
    // and dropped the session.
    QV_TRY
    if (!m_pSession) return;
    if (m_pSession->Rollback() != 1) {
        const std::string message = WithErrorReason("Rollback ERROR");
        _fnCloseAll();
        throw MakeException(message);
    }
    QV_CATCH("Rollback")
}

// ---- Queries

namespace {

// Guards table names, which are joined into the SQL text because a "?" can stand for a value but
// not for a table. "Abc_1" passes; "Abc 1" and "a.b" fail at the space and the dot. The cast
// matters since isalnum is undefined for negative char values, such as bytes from 0x80 up where
// char is signed.
bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

}  // namespace

// Without a session GetSession raises and closes all; a refused statement raises but leaves the
// session open.
std::unique_ptr<CZarnDBAStatement> CQVDB::_fnCreateStatement() {
    std::unique_ptr<CZarnDBAStatement> statement;
    if (GetSession()->CreateStatement(statement) != 1 || !statement)
        throw MakeException("LPZARNDBA_SESSION [CreateStatement()] ERROR");
    return statement;
}

// A failed query leaves session and transaction as they are, unlike a failed Commit, so ending the
// transaction stays with the caller.
std::unique_ptr<CZarnDBAResultSet> CQVDB::ExecuteQuery(const std::string& sql,
                                                       const std::vector<CZarnDBAParam>& params) {
    QV_TRY
    std::unique_ptr<CZarnDBAStatement> statement = _fnCreateStatement();
    std::unique_ptr<CZarnDBAResultSet> rows;
    if (statement->Execute(rows, sql, params) != 1 || !rows)
        throw MakeException(WithErrorReason("LPZARNDBA_STATEMENT [Execute()] ERROR"));
    return rows;
    QV_CATCH("ExecuteQuery")
}

std::unique_ptr<CZarnDBAResultSet> CQVDB::SelectDataKeyRows(const std::string& table) {
    QV_TRY
    if (!IsPlainName(table)) throw MakeException("TABLE NAME ERROR");
    return ExecuteQuery("SELECT * FROM " + table + " WHERE Y7DataKey=?", {m_nDataKey});
    QV_CATCH("SelectDataKeyRows")
}

int64_t CQVDB::DeleteDataKeyRows(const std::string& table) {
    QV_TRY
    if (!IsPlainName(table)) throw MakeException("TABLE NAME ERROR");
    std::unique_ptr<CZarnDBAStatement> statement = _fnCreateStatement();
    // Stays a valid answer when no row has the key: 0 is returned, not an error.
    int64_t changed = 0;
    if (statement->ExecuteDirect("DELETE FROM " + table + " WHERE Y7DataKey=?", {m_nDataKey}, &changed) != 1)
        throw MakeException(WithErrorReason("LPZARNDBA_STATEMENT [ExecuteDirect()] ERROR"));
    return changed;
    QV_CATCH("DeleteDataKeyRows")
}
