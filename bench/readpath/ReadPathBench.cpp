// Reading the lump-sum detail table of a large business beside a raw SQLite scan of the same rows.
//
// One run builds a demo data server in a temporary data root, fills 100,000
// rows (QV_BENCH_ROWS=N to change) into QvIkkatuMeisai and measures, in this order:
//   RawScan    prepare, step and read every column by its type with SQLite alone;
//   GetColumn  the session's by-name CQVDB::GetColumn over every column;
//   Read       CQVIkkatuMeisai::Read, the table reader with its links and ratios.
// It ends with a summary: each time as a ratio to the raw scan, and the peak
// memory of each above the raw scan's, per row.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Measure.h"
#include "tests/support/FreshFolder.h"
#include "tools/qvdemo/DemoBuilder.h"
#include "dataset/QVCodeMaster.h"
#include "dataset/QVData.h"
#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/SourceTables.h"
#include "foundation/QVDB.h"
#include "foundation/QVYMDCalc.h"
#include "platform/db/DataServer.h"

namespace {

// The data key under which the rows are filled and read back. FillRows writes it into each row but
// spells it as a literal 1 in its DELETE, so the two must change together.
constexpr int32_t kDataKey = 1;
const char* const kTable = "QvIkkatuMeisai";
// Set once at the start of main, before anything reads it. It is the number of rows filled, the
// count each measurement checks itself against, and the divisor of the per-row memory in the
// summary, so it must stay above zero.
int g_rows = 100000;

using qvbench::g_results;
using qvbench::Result;

// Runs `body` once per iteration, timing it alone; `between` runs untimed after each.
template <class Body, class Between>
void Measure(benchmark::State& state, const std::string& name, Body body, Between between) {
    qvbench::Measure(state, name, qvbench::Unit{"rows", "row", g_rows}, body, between);
}

// ---- The data

struct Env {
    std::filesystem::path root;
    std::string server;
    std::filesystem::path file;  // the database file
    std::unique_ptr<CQVDB> db;

    // Makes a new read-only session and replaces any earlier one. The server name comes from
    // g_env.server, so main must have built the server first; all settings are given before the
    // data source and the session are created.
    void Open() {
        db = std::make_unique<CQVDB>("DORVI", "Qv72");
        db->SetDataKey(kDataKey);
        db->SetDBInfo(server, "QV72DB", "qv72demo");
        db->SetReadOnly(1);
        db->CreateDataSource();
        db->CreateSession();
    }
};
Env g_env;


// Pads with leading zeros: Pad(7, 8) gives "00000007". The width is a minimum, so a longer number
// keeps all its digits: Pad(123, 2) gives "123".
std::string Pad(int value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

// A realistic spread: names of several lengths (some past 50 Shift_JIS bytes),
// links to every master row, a tenth of the rows moved, half of them with a
// business-use ratio, some taken over from earlier years.
void FillRows() {
    // The column list, the placeholders and the row vector below all follow the order of this
    // definition, so column i is always parameter i + 1.
    const DbTableDef* table = QvFindSourceTable(kTable);
    std::string sql = "INSERT INTO QvIkkatuMeisai (";
    std::string marks;
    for (size_t i = 0; i < table->columns.size(); ++i) {
        sql += (i ? ", " : "") + table->columns[i].name;
        marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    // Eleven names, picked by n % 11 below; the divisor must follow the length of the list.
    static const char* const kNames[] = {
        "応接セット",
        "ノートパソコン",
        "作業台",
        "陳列什器（店舗用）",
        "複合機",
        "事務机",
        "測定器",
        "Desk lamp LED",
        "プロジェクター及びスクリーン一式（会議室）",
        "書庫",
        "防犯カメラ（駐車場・倉庫・事務所　計三台）一式　設置工事費を含む",
    };
    static const char* const kUnits[] = {"台", "式", "個", "脚"};
    // One statement for every row, straight through SQLite: the set-up stays short.
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    // Turns an SQLite error into an exception that main reports. SQLITE_DONE passes as well,
    // because that is what a successful INSERT step returns.
    auto check = [&](int rc) {
        if (rc != SQLITE_OK && rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    };
    check(sqlite3_open_v2(g_env.file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr));
    // One transaction holds the delete and all the inserts; otherwise SQLite would commit each row
    // on its own, which is far slower. The delete removes the rows already under this key, so that
    // the table ends with exactly g_rows of them.
    check(sqlite3_exec(db, "BEGIN; DELETE FROM QvIkkatuMeisai WHERE Y7DataKey = 1", nullptr, nullptr, nullptr));
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr));
    std::vector<zarndb::Value> row(table->columns.size());
    // Finds the column by name and fills its slot in the current row. A name that is not in the
    // table definition changes nothing and raises no error.
    auto set = [&](const std::string& column, zarndb::Value value) {
        for (size_t i = 0; i < table->columns.size(); ++i)
            if (table->columns[i].name == column) row[i] = std::move(value);
    };
    for (int n = 0; n < g_rows; ++n) {
        // Clears what the previous row set; without this, the ratio, memo and move columns, which
        // only some rows fill, would carry over into the next ones.
        std::fill(row.begin(), row.end(), zarndb::Value{});
        // Rows ending in 3 are taken over, rows ending in 7 are moved, and odd rows have a ratio,
        // so every taken-over or moved row has a ratio too. Row 13, for example, is taken over and
        // gets the total counter 13 % 3 + 1 = 2.
        const bool takenOver = n % 10 == 3, moved = n % 10 == 7, ratio = n % 2 == 1;
        set("Y7DataKey", int64_t{kDataKey});
        set("DataCounter", int64_t{n});
        set("IkkatuGoukeiDataCounter", int64_t{takenOver ? n % 3 + 1 : -1});
        set("SisanCode", Pad(n + 1, 8));
        set("SisanNaibuCode", Pad(n + 1, 12));
        set("ShoukyakuHousiki", int64_t{n % 5 == 0 ? 2 : 1});
        set("HonsitenNaibuCode", Pad(n % 4 + 1, 8));
        set("BumonNaibuCode", Pad(n % 3 + 1, 8));
        set("SisanMeishou", std::string(kNames[n % 11]));
        // Both dates of a row get the same value. Row 27 has year 4, month 4 and day 28; the day
        // never passes 28, so it exists in every month.
        for (const char* date : {"SyutokuNengappi", "KyouyouNengappi"}) {
            const std::string d = date;
            set(d + "Gengou", int64_t{5});
            set(d + "YY", int64_t{n % 6 + 1});
            set(d + "MM", int64_t{n % 12 + 1});
            set(d + "DD", int64_t{n % 28 + 1});
        }
        set("KisyuchoubokakakuInputKubun", int64_t{takenOver ? 1 : 0});
        set("Suuryou", std::to_string(n % 9 + 1));
        set("Tanni", std::string(kUnits[n % 4]));
        set("Syutokukakaku", 100000.0 + (n * 37) % 99999);
        if (ratio) {
            set("JigyouSenyouWariaiBunsi", std::to_string(n % 100 + 1));
            set("JigyouSenyouWariaiBunbo", std::string("100"));
            set("SeizougenkaBunsi", std::string("1"));
            set("SeizougenkaBunbo", std::string("3"));
        }
        if (n % 3 == 0) set("Memo1", std::string("本社応接室 備品台帳 No.") + std::to_string(n));
        set("IdouJissiFlag", int64_t{moved ? 1 : 0});
        if (moved) {
            set("IdouMaeHonsitenNaibuCode", Pad((n + 1) % 4 + 1, 8));
            set("IdouMaeBumonNaibuCode", Pad((n + 1) % 3 + 1, 8));
            // Two moves, dated 2024/03/01 and 2024/06/01 (month m * 3), both inside the 2024
            // period that Read sets up.
            for (int m = 1; m <= 2; ++m) {
                set("IdouInputFlag" + std::to_string(m), int64_t{1});
                set("IdouNengappi" + std::to_string(m), zarndb::DateValue{2024, m * 3, 1, false});
                set("IdouHonsitenNaibuCode" + std::to_string(m), Pad((n + m) % 4 + 1, 8));
                set("IdouBumonNaibuCode" + std::to_string(m), Pad((n + m) % 3 + 1, 8));
            }
            set("IdouTukiKeijyou", int64_t{1});
        }
        for (size_t i = 0; i < row.size(); ++i) {
            // SQLite numbers its parameters from 1, the vector its columns from 0.
            const int at = static_cast<int>(i) + 1;
            if (auto v = std::get_if<int64_t>(&row[i])) sqlite3_bind_int64(insert, at, *v);
            else if (auto d = std::get_if<double>(&row[i])) sqlite3_bind_double(insert, at, *d);
            else if (auto t = std::get_if<std::string>(&row[i]))
                sqlite3_bind_text(insert, at, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
            else if (auto date = std::get_if<zarndb::DateValue>(&row[i])) {
                // Dates are stored as text such as "2024/03/01": ten characters and the
                // terminator, which fit the buffer.
                char text[16];
                std::snprintf(text, sizeof text, "%04d/%02d/%02d", date->year, date->month, date->day);
                // SQLITE_TRANSIENT makes SQLite copy the text at once. This is needed because the
                // buffer goes out of scope before the statement is stepped.
                sqlite3_bind_text(insert, at, text, -1, SQLITE_TRANSIENT);
            } else sqlite3_bind_null(insert, at);
        }
        check(sqlite3_step(insert));
        // Makes the statement ready to run again. Bindings survive a reset, but the loop above
        // binds every parameter anew, nulls included.
        sqlite3_reset(insert);
    }
    // The statement must be finalized before the close, since sqlite3_close refuses a connection
    // that still has one open.
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}


// ---- The three measurements

void RawScan(benchmark::State& state) {
    sqlite3* db = nullptr;
    // Opened outside the measured body, so that opening the file is not part of any iteration's
    // time.
    if (sqlite3_open_v2(g_env.file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the database file");
        return;
    }
    Measure(
        state, "RawScan",
        [&] {
            int64_t sum = 0;
            const int64_t rows =
                qvbench::ScanRows(db, "SELECT * FROM QvIkkatuMeisai WHERE Y7DataKey=?", kDataKey, sum);
            // Uses the sum, so that the compiler cannot drop the work of reading the columns.
            benchmark::DoNotOptimize(sum);
            // A scan that met more or fewer rows is reported as an error, because its time could
            // not be compared with the others.
            if (rows != g_rows) state.SkipWithError("wrong row count");
        },
        [] {});
    sqlite3_close(db);
}

// Chooses the value type to ask GetColumn for from the column's declared type; a type without a
// case of its own is read as a string.
int ValueType(DbType type) {
    switch (type) {
    case DbType::Byte: return DVT_BYTE;
    case DbType::Int32: return DVT_LONG;
    case DbType::Double: return DVT_DOUBLE;
    case DbType::Date: return DVT_DATE;
    default: return DVT_STRING;
    }
}

void GetColumn(benchmark::State& state) {
    g_env.Open();
    CQVDB& db = *g_env.db;
    std::vector<std::pair<std::string, int>> columns;
    // Names and types are worked out before the timing starts, so the loop pays for GetColumn and
    // not for consulting the table definition.
    for (const auto& c : QvFindSourceTable(kTable)->columns) columns.emplace_back(c.name, ValueType(c.type));
    Measure(
        state, "GetColumn",
        [&] {
            // The query is issued inside the body, so each iteration pays for selecting the rows
            // as well as for stepping through them.
            auto rs = db.SelectDataKeyRows(kTable);
            int rows = 0;
            while (!rs->IsEOF()) {
                for (const auto& [name, type] : columns) benchmark::DoNotOptimize(db.GetColumn(rs.get(), name, type));
                ++rows;
                rs->MoveNext();
            }
            if (rows != g_rows) state.SkipWithError("wrong row count");
        },
        [] {});
    // Ends the session here, so that it is not still held while the next measurement opens its own
    // and has its memory taken.
    g_env.db.reset();
}

void Read(benchmark::State& state) {
    g_env.Open();
    CQVData data;
    data.CreateClass();
    KANYOSAKIDATA* profile = data.GetKanyosaki()->GetKanyosakiData();
    profile->HojinKojinKubun = 2;  // an individual: the business-use ratios are worked out
    profile->HasuuSyoukyaku = 1;
    // Takes a date as the number yyyymmdd: 20240101 is 1 January 2024.
    auto date = [](int32_t ymd) {
        WAREKIDATA w;
        w.YMD = ymd;
        CQVYMDCalc().SetWareki(&w);
        return w;
    };
    profile->JigyonendoFrom = date(20240101);
    profile->JigyonendoTo = date(20241231);
    // Takes the period from the profile, so both dates must be stored there first.
    data.GetYMDCalc()->SetNendoData(profile->JigyonendoFrom, profile->JigyonendoTo, profile->SeturituYMD,
                                    profile->CyuukannYMD);
    // The masters are declared before the table that is handed pointers to them, so they are
    // destroyed after it.
    CQVHonsiten honsiten;
    CQVBumon bumon;
    CQVIkkatuMeisai meisai;
    for (CQVCodeData* t : std::initializer_list<CQVCodeData*>{&honsiten, &bumon, &meisai}) t->SetDB(g_env.db.get());
    // Both masters are read once, untimed and before the table that links to them, so the measured
    // time is that of the detail table alone.
    honsiten.Read(nullptr);
    bumon.Read(nullptr);
    meisai.SetKanyosaki(data.GetKanyosaki());
    meisai.SetYMDCalc(data.GetYMDCalc());
    meisai.SetHonsiten(&honsiten);
    meisai.SetBumon(&bumon);
    Measure(
        state, "Read",
        [&] {
            meisai.Read(nullptr);
            if (meisai.GetDataCount() != g_rows) state.SkipWithError("wrong row count");
        },
        [&] { meisai.ClearData(); });
    g_env.db.reset();
}

void PrintSummary() {
    auto raw = g_results.find("RawScan");
    // Every ratio is taken against the raw scan, so without its result, for instance when a
    // benchmark filter left it out, nothing is printed.
    if (raw == g_results.end()) return;
    std::printf("\n%d rows of %s, %zu columns\n", g_rows, kTable, QvFindSourceTable(kTable)->columns.size());
    std::printf("%-10s %10s %8s %22s\n", "", "ms", "x raw", "peak KiB/row above raw");
    for (const char* name : {"RawScan", "GetColumn", "Read"}) {
        auto it = g_results.find(name);
        if (it == g_results.end()) continue;
        const Result& r = it->second;
        // With 100,000 rows, a run of 250 ms and a peak 20,000 KiB above a raw scan of 100 ms
        // prints 250.0, 2.50 and 0.20.
        std::printf("%-10s %10.1f %8.2f %22.2f\n", name, r.seconds * 1000, r.seconds / raw->second.seconds,
                    static_cast<double>(r.peakKiB - raw->second.peakKiB) / g_rows);
    }
    std::printf("(raw scan peak: %.1f MiB resident)\n", raw->second.peakKiB / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, so an unset, unreadable, zero or negative value
    // keeps the default.
    if (const char* rows = std::getenv("QV_BENCH_ROWS"); rows && std::atoi(rows) > 0) g_rows = std::atoi(rows);
    benchmark::Initialize(&argc, argv);

    try {
        // Has a try block of its own: if the folder cannot be made, there is nothing to clean up
        // and main can return at once.
        g_env.root = qvtest::MakeFreshFolder(qvtest::TemporaryBase(), "qvbench.");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Both roots are set before the server is built, and the last argument replaces any value
    // inherited from the environment.
    setenv("QV_DATA_ROOT", (g_env.root / "data").c_str(), 1);
    setenv("QV_SETTINGS_ROOT", (g_env.root / "settings").c_str(), 1);
    int status = 0;
    try {
        g_env.server = BuildDataServerFromFixture(QV_SOURCE_DIR "/tests/fixtures/demo/demo.txt");
        g_env.file = dataserver::ServerPath(g_env.server) / "qv72demo.qvdb";
        FillRows();
        using Run = void (*)(benchmark::State&);
        const std::pair<const char*, Run> runs[] = {{"RawScan", RawScan}, {"GetColumn", GetColumn}, {"Read", Read}};
        // Manual time makes the library report the time handed to it instead of timing the whole
        // loop, which would include the untimed step between iterations. Registration order is the
        // running order, so the raw scan comes first.
        for (const auto& [name, run] : runs)
            benchmark::RegisterBenchmark(name, run)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
        benchmark::RunSpecifiedBenchmarks();
        PrintSummary();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // Only records the failure, so that the shutdown and the removal of the temporary root
        // below still take place.
        status = 1;
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(g_env.root);
    return status;
}
