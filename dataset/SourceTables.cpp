// Descriptions of the product's source tables, each written once.
#include "dataset/SourceTables.h"

#include <initializer_list>

#include "dataset/KanyosakiColumns.h"
#include "dataset/LeaseSisanData.h"
#include "dataset/ShougakuSisanData.h"
#include "dataset/SisanFields.h"
#include "dataset/SisanSyuruiColumns.h"
#include "regional/FormColumns.h"
#include "regional/TiikiFields.h"

namespace {

// Column helpers: one line per group of columns of one type.
void Add(DbTableDef& t, DbType type, std::initializer_list<const char*> names, int width = 0) {
    // Columns are appended in the order given, and one call shares a single type and width.
    // Columns that differ in either need a call of their own, placed where they belong in the
    // order.
    for (const char* n : names) t.columns.push_back({n, type, width});
}

// Both ends are included: stem "PRFlag" from 1 to 16 appends PRFlag1 up to PRFlag16. Nothing is
// appended when from is greater than to.
void AddNumbered(DbTableDef& t, DbType type, const char* stem, int from, int to, int width = 0) {
    for (int i = from; i <= to; ++i) t.columns.push_back({std::string(stem) + std::to_string(i), type, width});
}

// Starts a table with Y7DataKey as its first column and its only index column. The per-asset
// tables built on this hold many rows for one key, so the index must not be taken as unique.
DbTableDef Keyed(const char* name) {
    DbTableDef t;
    t.name = name;
    t.columns.push_back({"Y7DataKey", DbType::Int32, 0});
    t.index = {"Y7DataKey"};
    return t;
}

// The settings row of the business profile, one per data key; IsConvertData
// only steers the read.
DbTableDef Kanyosaki() {
    // The generic lambda is needed because a function template such as VisitKanyosaki can't be
    // passed as an argument itself.
    DbTableDef t = tableio::DescribeTable<KANYOSAKIDATA>(
        "QvKanyosaki", [](auto& v, auto& k) { kanyosaki::VisitKanyosaki(v, k); });
    // Added by hand after the visited columns, so it stands last in the description.
    Add(t, DbType::Byte, {"IsConvertData"});
    return t;
}

// The report settings of the profile: one row per data key in each table,
// four rows (TaisyouSisan 0 to 3) in QvTepraPrint.
void AddReportTables(std::vector<DbTableDef>& tables) {
// Describes one table from its block type and its visitor in namespace kanyosaki, and appends it
// to the local variable tables. The semicolon is part of the macro, so the uses below carry none.
#define QV_REPORT_TABLE(table, Block, visit) \
    tables.push_back(tableio::DescribeTable<Block>(table, [](auto& v, auto& b) { kanyosaki::visit(v, b); }));
    // QvTepraPrint must stay the last entry of this list. The insert after it works on
    // tables.back() and puts TaisyouSisan at position 1, right behind the first column; with
    // another entry at the end, that table would get the column instead.
    QV_REPORT_TABLE("QvShiwakeData", SHIWAKEDATA, VisitShiwakeData)
    QV_REPORT_TABLE("QvShougakuInfo", SHOUGAKUINFO, VisitShougakuInfo)
    QV_REPORT_TABLE("QvJyokyosaimuInfo", JYOKYOSAIMUINFO, VisitJyokyosaimuInfo)
    QV_REPORT_TABLE("QvLeaseBukkenDaichoInfo", LEASEBUKKENDAICHOINFO, VisitLeaseBukkenDaichoInfo)
    QV_REPORT_TABLE("QvGetujiLeaseInfo", GETUJILEASEINFO, VisitGetujiLeaseInfo)
    QV_REPORT_TABLE("QvLeaseSaimuHensaiyoteiInfo", LEASESAIMUHENSAIYOTEIINFO, VisitLeaseSaimuHensaiyoteiInfo)
    QV_REPORT_TABLE("QvGetugakuInfo", GETUGAKUINFO, VisitGetugakuInfo)
    QV_REPORT_TABLE("QvShoukyakuyoteiInfo", SHOUKYAKUYOTEIINFO, VisitShoukyakuyoteiInfo)
    QV_REPORT_TABLE("QvKicyuSyutokuInfo", KICYUSYUTOKUINFO, VisitKicyuSyutokuInfo)
    QV_REPORT_TABLE("QvKicyuJyokyakukuInfo", KICYUJYOKYAKUKUINFO, VisitKicyuJyokyakukuInfo)
    QV_REPORT_TABLE("QvGensonInfo", GENSONINFO, VisitGensonInfo)
    QV_REPORT_TABLE("QvKensakujouken", KENSAKUJOUKEN, VisitKensakujouken)
    QV_REPORT_TABLE("QvTepraPrint", TEPRAPRINTDATA, VisitTepraPrint)
#undef QV_REPORT_TABLE
    tables.back().columns.insert(tables.back().columns.begin() + 1, {"TaisyouSisan", DbType::Byte, 0});
}

// A code master: departments, head office and branches, impairment groups.
DbTableDef CodeMaster(const char* name, const char* naibuColumn, int codeWidth, int nameWidth) {
    // The three masters differ only in table name, in the name of the internal-code column and in
    // the widths of Code and Name. The internal code is 9 wide in each, the width that the asset
    // tables below also use for their department and branch codes.
    DbTableDef t = Keyed(name);
    Add(t, DbType::Int32, {"DataCounter"});
    Add(t, DbType::Text, {"Code"}, codeWidth);
    Add(t, DbType::Text, {naibuColumn}, 9);
    Add(t, DbType::Text, {"Name"}, nameWidth);
    AddNumbered(t, DbType::Byte, "PRFlag", 1, 16);
    return t;
}

// The lump-sum assets, one row per asset.
DbTableDef IkkatuMeisai() {
    const DbType B = DbType::Byte, T = DbType::Text;
    DbTableDef t = Keyed("QvIkkatuMeisai");
    Add(t, DbType::Int32, {"DataCounter", "IkkatuGoukeiDataCounter"});
    Add(t, T, {"SisanCode", "SisanNaibuCode"}, 13);
    Add(t, B, {"ShoukyakuHousiki"});
    Add(t, T, {"HonsitenNaibuCode", "BumonNaibuCode"}, 9);
    Add(t, T, {"SisanMeishou"}, 51);
    // An era date takes four byte columns (era, year, month, day), unlike the DbType::Date columns
    // further down.
    Add(t, B, {"SyutokuNengappiGengou", "SyutokuNengappiYY", "SyutokuNengappiMM", "SyutokuNengappiDD"});
    Add(t, B, {"KyouyouNengappiGengou", "KyouyouNengappiYY", "KyouyouNengappiMM", "KyouyouNengappiDD"});
    Add(t, B, {"KisyuchoubokakakuInputKubun"});
    Add(t, T, {"Suuryou"}, 10);
    Add(t, T, {"Tanni"}, 7);
    Add(t, DbType::Double, {"Syutokukakaku"});
    Add(t, T, {"JigyouSenyouWariaiBunsi", "JigyouSenyouWariaiBunbo"}, 10);
    Add(t, T, {"Memo1", "Memo2", "Memo3"}, 41);
    // These are 10 wide here, while the asset-type table passes 9 for columns of the same names,
    // so the widths can't be merged into one constant.
    Add(t, T, {"HanbaikanrihiBunsi", "HanbaikanrihiBunbo", "SeizougenkaBunsi", "SeizougenkaBunbo",
               "EigyougaihiyouBunsi", "EigyougaihiyouBunbo"}, 10);
    Add(t, B, {"IdouJissiFlag"});
    Add(t, T, {"IdouMaeHonsitenNaibuCode", "IdouMaeBumonNaibuCode"}, 9);
    // The twelve transfers are laid out kind by kind: twelve flags, then twelve dates, then the
    // two sets of codes, 48 columns in all. The fixed-asset table below instead keeps the columns
    // of one transfer together.
    AddNumbered(t, B, "IdouInputFlag", 1, 12);
    AddNumbered(t, DbType::Date, "IdouNengappi", 1, 12);
    AddNumbered(t, T, "IdouHonsitenNaibuCode", 1, 12, 9);
    AddNumbered(t, T, "IdouBumonNaibuCode", 1, 12, 9);
    Add(t, B, {"IdouTukiKeijyou"});
    return t;
}

// The lump-sum totals, one row per acquisition-year group and method.
DbTableDef IkkatuGoukei() {
    const DbType B = DbType::Byte, F = DbType::Double;
    DbTableDef t = Keyed("QvIkkatuGoukei");
    Add(t, B, {"ShoukyakuHousiki"});
    Add(t, DbType::Date, {"NendoFrom", "NendoTo"});
    // Several amounts here come as a pair, a byte InputKubun column followed by the Input value it
    // belongs to; keep the two adjacent when adding one.
    Add(t, B, {"SyutokukakakuInputKubun"});
    Add(t, F, {"SyutokukakakuInput"});
    Add(t, B, {"ShoukyakuTukisuuInputKubun"});
    Add(t, DbType::Int32, {"ShoukyakuTukisuuInput"});
    Add(t, F, {"KisyuMisannyugaku"});
    Add(t, B, {"ToukiGendogakuInputKubun"});
    Add(t, F, {"ToukiGendogakuInput"});
    Add(t, B, {"ToukiSannyuugakuInputKubun"});
    Add(t, F, {"ToukiSannyuugakuInput", "Zenkikurikosi"});
    Add(t, B, {"YouninngakuInputKubun"});
    Add(t, F, {"YouninngakuInput"});
    Add(t, DbType::Text, {"CmEN16_HisouzokuHiGappeiHojin"}, 56);
    Add(t, B, {"KisyuchoubokakakuInputKubun"});
    // DataCounter stands near the end in this table, not directly after the key as in the other
    // tables started with Keyed in this file.
    Add(t, DbType::Int32, {"DataCounter"});
    Add(t, B, {"KessansyoRendousaki"});
    return t;
}

// The asset types, one row per type in DataCounter order.
DbTableDef SisanSyurui() {
    // The columns come from dataset/SisanSyuruiColumns.h, accounts included. DataCounter isn't in
    // that list, so it is added separately at the end.
    DbTableDef t = tableio::DescribeTable<SISANSYURUIDATA>(
        "QvSisanSyurui", [](auto& v, auto& r) { sisansyurui::VisitColumns(v, r); });
    Add(t, DbType::Int32, {"DataCounter"});
    return t;
}

// The fixed assets, one row per asset: the columns of the record's field list.
#define QV_SISAN_COLUMN(kind, ...) QV_SISAN_COLUMN_##kind(__VA_ARGS__)
// The kind of a field is pasted onto QV_SISAN_COLUMN_ to pick one of these macros, so a new kind
// in the field list needs a macro here before Sisan() compiles. They expand to statements on a
// local variable that must be named t.
#define QV_SISAN_COLUMN_BYTE(name) Add(t, DbType::Byte, {#name});
// The flag argument has no effect on the description; the column is a plain byte.
#define QV_SISAN_COLUMN_BYTE_IF(name, flag) Add(t, DbType::Byte, {#name});
#define QV_SISAN_COLUMN_LONG(name) Add(t, DbType::Int32, {#name});
#define QV_SISAN_COLUMN_DBL(name) Add(t, DbType::Double, {#name});
#define QV_SISAN_COLUMN_TEXT(name, width) Add(t, DbType::Text, {#name}, width);
// TEXT, TEXTMAX and CODE describe the same kind of column; their difference doesn't matter for the
// table description.
#define QV_SISAN_COLUMN_TEXTMAX(name, width) Add(t, DbType::Text, {#name}, width);
#define QV_SISAN_COLUMN_CODE(name, width) Add(t, DbType::Text, {#name}, width);
#define QV_SISAN_COLUMN_DATE(name) Add(t, DbType::Date, {#name});
// Adjacent string literals join, so a field named X gives the columns XGengou, XYY, XMM and XDD.
#define QV_SISAN_COLUMN_ERA(name) Add(t, DbType::Byte, {#name "Gengou", #name "YY", #name "MM", #name "DD"});
// Only the column argument is used, and it arrives as a string, hence no # before it. The width
// argument belongs to the field list's entry and is ignored: the stored column is always 9 wide.
#define QV_SISAN_COLUMN_LINK(code, width, data, column, master) Add(t, DbType::Text, {column}, 9);
#define QV_SISAN_COLUMN_SYURUI(data, column) Add(t, DbType::Text, {column}, 9);
// One entry of the field list expands to 60 columns, five for each of 12 transfers, in the order
// IdouInputFlag1, IdouNengappi1 and so on before number 2 starts. The name argument is unused.
#define QV_SISAN_COLUMN_IDOU(name)                                           \
    for (int i = 1; i <= 12; ++i) {                                          \
        const std::string n = std::to_string(i);                             \
        t.columns.push_back({"IdouInputFlag" + n, DbType::Byte, 0});         \
        t.columns.push_back({"IdouNengappi" + n, DbType::Date, 0});          \
        t.columns.push_back({"IdouHonsitenNaibuCode" + n, DbType::Text, 9}); \
        t.columns.push_back({"IdouBumonNaibuCode" + n, DbType::Text, 9});    \
        t.columns.push_back({"IdouTiikiNaibuCode" + n, DbType::Text, 9});    \
    }
// The MEM kinds expand to nothing, so those fields get no column. The empty macros must still
// exist because the field list is expanded as a whole.
#define QV_SISAN_COLUMN_MEM_INT(name)
#define QV_SISAN_COLUMN_MEM_DBL(name)
#define QV_SISAN_COLUMN_MEM_TEXT(name, width)

// The key, DataCounter and SisanNaibuCode are written out here; everything after them follows the
// order of the field list.
DbTableDef Sisan() {
    DbTableDef t = Keyed("QvSisan");
    Add(t, DbType::Int32, {"DataCounter"});
    Add(t, DbType::Text, {"SisanNaibuCode"}, 13);
    QV_SISAN_FIELDS(QV_SISAN_COLUMN)
    return t;
}

// The regions of the fixed-asset-tax declaration, in DataCounter order.
#define QV_TIIKI_COLUMN(kind, name) QV_TIIKI_COLUMN_##kind(name)
// No width is given, so these texts get the default 0.
#define QV_TIIKI_COLUMN_TEXT(name) Add(t, DbType::Text, {#name});
#define QV_TIIKI_COLUMN_FLAG(name) Add(t, DbType::Byte, {#name});
#define QV_TIIKI_COLUMN_GENGOU(name) Add(t, DbType::Byte, {#name});
#define QV_TIIKI_COLUMN_PART(name) Add(t, DbType::Byte, {#name});
// Adds the single date column JigyoukaisiYMD when the entry is JigyoukaisiGengou, and nothing for
// other names. The test is made at run time because the preprocessor can't compare names.
#define QV_TIIKI_COLUMN_YMD(name) \
    if (std::string(#name) == "JigyoukaisiGengou") Add(t, DbType::Date, {"JigyoukaisiYMD"});
// The initial value is dropped, as the description holds only name, type and width.
#define QV_TIIKI_PRINFO_COLUMN(name, initial) Add(t, DbType::Byte, {#name});

DbTableDef Tiiki() {
    DbTableDef t = Keyed("QvTiiki");
    Add(t, DbType::Int32, {"DataCounter"});
    Add(t, DbType::Text, {"TiikiNaibuCode"}, 9);
    Add(t, DbType::Text, {"Code"}, 6);
    Add(t, DbType::Text, {"Name"}, 41);
    AddNumbered(t, DbType::Byte, "PRFlag", 1, 16);
    Add(t, DbType::Byte, {"PRFlag16Zenkai"});
    // Both lists expand to statements on t, with the print settings ahead of the declaration
    // fields.
    QV_TIIKIPRINFO_FIELDS(QV_TIIKI_PRINFO_COLUMN)
    QV_SINKOKUSHO_FIELDS(QV_TIIKI_COLUMN)
    return t;
}

// The lease assets and the small-amount assets, one row per asset.
DbTableDef LeaseSisan() {
    // The two ledger tables share DescribeLedgerTable and differ only in record type, table name
    // and visitor.
    return DescribeLedgerTable<LEASESISANDATA>("QvLeaseSisan",
                                               [](auto& v, auto& r) { leasesisan::VisitColumns(v, r); });
}
DbTableDef ShougakuSisan() {
    return DescribeLedgerTable<SHOUGAKUSISANDATA>("QvShougakuSisan",
                                                  [](auto& v, auto& r) { shougakusisan::VisitColumns(v, r); });
}

// Every source table of the records. Later tables are appended here (see the header).
std::vector<DbTableDef> Build() {
    std::vector<DbTableDef> tables;
    tables.push_back(Kanyosaki());
    AddReportTables(tables);
    // The two numbers are the widths of Code and Name, here 7 and 17.
    tables.push_back(CodeMaster("QvBumon", "BumonNaibuCode", 7, 17));
    tables.push_back(CodeMaster("QvHonsiten", "HonsitenNaibuCode", 9, 17));
    tables.push_back(CodeMaster("QvGensonGroup", "GensonGroupNaibuCode", 6, 21));
    tables.push_back(IkkatuMeisai());
    tables.push_back(IkkatuGoukei());
    tables.push_back(Tiiki());
    // The form tables land between QvTiiki and QvSisan. Each is moved out of the list that
    // FormTables() gives, which avoids copying its columns.
    for (DbTableDef& form : zeiform::FormTables()) tables.push_back(std::move(form));
    tables.push_back(Sisan());
    tables.push_back(SisanSyurui());
    tables.push_back(ShougakuSisan());
    tables.push_back(LeaseSisan());
    return tables;
}

}  // namespace

// The list is built on the first call and kept until the program ends, so the reference stays
// valid and later calls cost nothing. Initialisation of a local static is thread-safe in C++11 and
// later.
const std::vector<DbTableDef>& QvSourceTables() {
    static const std::vector<DbTableDef> tables = Build();
    return tables;
}

// Goes through QvSourceTables(), so a lookup may come first and will then build the list.
const DbTableDef* QvFindSourceTable(const std::string& name) { return DbFindTable(QvSourceTables(), name); }
