// The data manager's data list tables in every database file.
#include "platform/db/ZarnDTMDataList.h"

namespace {

// Builds the column definitions of the two data list tables from one master list. Build walks
// kMaster for the table asked for, IsShared decides which of the two takes a column, and the
// columns outside the master are added after that. The lookups then search the finished tables,
// the shared one first. Both tables are made on first use and live until the process ends, so
// pointers to their columns stay good. They read kMaster, which must be constructed before the
// first call.
DbColumnDef T(const char* name, int width) { return {name, DbType::Text, width}; }
DbColumnDef D(const char* name) { return {name, DbType::Date, 0}; }
DbColumnDef I(const char* name) { return {name, DbType::Int32, 0}; }
DbColumnDef B(const char* name) { return {name, DbType::Byte, 0}; }

// The business master in its fixed order; widths in Shift_JIS bytes with
// the terminator.
const std::vector<DbColumnDef> kMaster = {
    T("KomonsakiCode", 11), T("CmENEA_KomonsakiNameFurigana", 105), T("CmEN16_KomonsakiName", 53),
    D("JigyonendoFrom"), D("JigyonendoTo"), I("HojinKojinKubun"),
    T("CmENEA_KojinBangou", 13), T("CmENEA_HoujinBangou", 14), T("CmENEA_MailAddress", 51),
    T("CmENEA_PdfPassword", 21), T("CmENEA_Yago", 31), T("CmENEA_YagoFurigana", 61),
    T("CmENEA_Yuubin1", 4), T("CmENEA_Yuubin2", 5), T("CmENEA_AddressFuri1", 89), T("CmENEA_Address1", 45),
    T("CmENEA_AddressFuri2", 89), T("CmENEA_Address2", 45), T("CmENEA_SyoyuuTel1", 7),
    T("CmENEA_SyoyuuTel2", 5), T("CmENEA_SyoyuuTel3", 5), T("CmENEA_UserId", 21),
    T("CmENEA_SimeiFuri2", 81), T("CmENEA_Simei2", 41), T("DaiYakusyoku", 21), T("JigyouSyumoku", 33),
    T("SihontouKingaku", 14), D("JigyoukaisiYMD"), T("CmENEA_SinkokuKakari1", 21),
    T("CmENEA_SinkokuKakari2", 33), T("CmENEA_KakariTel1", 7), T("CmENEA_KakariTel2", 5),
    T("CmENEA_KakariTel3", 5), T("CmENEA_UserIdZeirishi", 21), T("CmENEA_ZeirisiName1", 27),
    T("CmENEA_ZeirisiName2", 27), T("CmENEA_ZeirisiTel1", 7), T("CmENEA_ZeirisiTel2", 5),
    T("CmENEA_ZeirisiTel3", 5), B("TansyukuUmu"), B("ZoukaUmu"), B("HikazeiUmu"), B("KazeihyoujunnUmu"),
    B("TokubetuUmu"), B("ZeimuUmu"), B("AoiroUmu"), T("CmENEA_DaiFuri", 81), T("CmENEA_DaiSimei", 61),
    T("CmENEA_DaiYuubin1", 4), T("CmENEA_DaiYuubin2", 5), T("CmENEA_DaiAddress", 161),
    T("CmENEA_DaiTel1", 7), T("CmENEA_DaiTel2", 5), T("CmENEA_DaiTel3", 5), B("SavingOption"),
};

// The shared header holds the business code, the kind and the Cm* fields;
// the product's header holds the fiscal year and the rest.
bool IsShared(const DbColumnDef& c) {
    // rfind with position 0 can match only at the start, so this tests for the prefix Cm.
    // JigyonendoFrom fails all three tests and goes to the product's table.
    return c.name == "KomonsakiCode" || c.name == "HojinKojinKubun" || c.name.rfind("Cm", 0) == 0;
}

DbTableDef Build(bool shared) {
    DbTableDef t;
    t.name = shared ? "CmDataManage" : "QvDataManage";
    t.columns.push_back(I("Y7DataKey"));
    for (const auto& c : kMaster) {
        // One test serves both tables: a column is kept where its own side equals the one asked
        // for, so no master column lands in both or in neither.
        if (IsShared(c) != shared) continue;
        // The copy leaves kMaster with the width of 53, which ZarnDTMBusinessMasterColumns hands
        // out.
        DbColumnDef col = c;
        if (col.name == "CmEN16_KomonsakiName") col.width = 0;  // stored encoded, longer than the name
        t.columns.push_back(col);
    }
    if (shared) {
        t.columns.push_back(T("Comment", 0));
        t.columns.push_back(B("CarryingOutFlag"));
        t.columns.push_back(B("ReadOnlyFlag"));
        t.columns.push_back(D("DataUpdateDate"));
    } else {
        t.columns.push_back(I("CompletionFlag"));
    }
    t.index = {"Y7DataKey"};
    return t;
}

}  // namespace

const DbTableDef& ZarnDTMCmDataManageTable() {
    static const DbTableDef t = Build(true);
    return t;
}

const DbTableDef& ZarnDTMQvDataManageTable() {
    static const DbTableDef t = Build(false);
    return t;
}

const std::vector<DbColumnDef>& ZarnDTMBusinessMasterColumns() { return kMaster; }

const DbColumnDef* ZarnDTMFindDataColumn(const std::string& column) {
    if (auto c = ZarnDTMCmDataManageTable().FindColumn(column)) return c;
    return ZarnDTMQvDataManageTable().FindColumn(column);
}

bool ZarnDTMIsEncodedColumn(const std::string& column) {
    // The size test asks for at least one character after the seven of the prefix, so CmEN16_
    // alone is no encoded column.
    return column.size() > 7 && DbNameEquals(column.substr(0, 7), "CmEN16_");
}
