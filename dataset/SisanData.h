#pragma once
// The fixed-asset record: the columns of QvSisan, the links to the masters
// and the figures the fixed-asset calculator fills in. The field list
// (SisanFields.h) declares the struct here, and the same list drives the
// column descriptor that reads and writes the table.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dataset/MoveRows.h"
#include "dataset/QVCodeData.h"
#include "dataset/QVText.h"
#include "dataset/SisanFields.h"
#include "foundation/Wareki.h"

struct TIIKIDATA;        // a region row (regional/QVTiiki.h)
struct SISANSYURUIDATA;  // an asset-type row

// Where a link points: the master table it names a row of.
enum class SisanMaster : int { HONSITEN, BUMON, GENSON, TIIKI, SYURUI };

// The row types of the masters, by master.
#define QV_SISAN_LINK_TYPE_HONSITEN CODEMASTERDATA
#define QV_SISAN_LINK_TYPE_BUMON CODEMASTERDATA
#define QV_SISAN_LINK_TYPE_GENSON CODEMASTERDATA
#define QV_SISAN_LINK_TYPE_TIIKI TIIKIDATA

// One monthly move of an asset: where it went (head office or branch,
// department, region) and when.
struct SISANIDOUDATA {
    int32_t IdouInputFlag = 0;
    WAREKIDATA IdouNengappi;
    CQVText IdouHonsitenCode;
    CODEMASTERDATA* IdouHonsitenData = nullptr;
    CQVText IdouBumonCode;
    CODEMASTERDATA* IdouBumonData = nullptr;
    CQVText IdouTiikiCode;
    TIIKIDATA* IdouTiikiData = nullptr;
};

// The twelve move rows of an asset.
using SISANIDOUROWS = CQVMoveRows<SISANIDOUDATA, 12>;

// The record is declared in three passes over the field list, the 8-byte
// fields first, the 4-byte ones after them and the one-byte ones last: in
// list order the mix of sizes would pad every one of 100,000 rows. One-byte
// columns are kept in a byte (their writer stores only the low byte anyway).
#define QV_SISAN_DECLARE_WIDE(kind, ...) QV_SISAN_DECLARE_WIDE_##kind(__VA_ARGS__)
#define QV_SISAN_DECLARE_WIDE_BYTE(name)
#define QV_SISAN_DECLARE_WIDE_BYTE_IF(name, flag)
#define QV_SISAN_DECLARE_WIDE_LONG(name)
#define QV_SISAN_DECLARE_WIDE_DBL(name) double name = 0;
#define QV_SISAN_DECLARE_WIDE_TEXT(name, width) CQVText name;
#define QV_SISAN_DECLARE_WIDE_TEXTMAX(name, width) CQVText name;
#define QV_SISAN_DECLARE_WIDE_CODE(name, width) CQVText name;
#define QV_SISAN_DECLARE_WIDE_DATE(name)
#define QV_SISAN_DECLARE_WIDE_ERA(name)
#define QV_SISAN_DECLARE_WIDE_LINK(code, width, data, column, master) \
    CQVText code;                                                      \
    QV_SISAN_LINK_TYPE_##master* data = nullptr;
#define QV_SISAN_DECLARE_WIDE_SYURUI(data, column) SISANSYURUIDATA* data = nullptr;
#define QV_SISAN_DECLARE_WIDE_IDOU(name) SISANIDOUROWS name;
#define QV_SISAN_DECLARE_WIDE_MEM_INT(name)
#define QV_SISAN_DECLARE_WIDE_MEM_DBL(name) double name = 0;
#define QV_SISAN_DECLARE_WIDE_MEM_TEXT(name, width) CQVText name;

#define QV_SISAN_DECLARE_NARROW(kind, ...) QV_SISAN_DECLARE_NARROW_##kind(__VA_ARGS__)
#define QV_SISAN_DECLARE_NARROW_BYTE(name)
#define QV_SISAN_DECLARE_NARROW_BYTE_IF(name, flag)
#define QV_SISAN_DECLARE_NARROW_LONG(name) int32_t name = 0;
#define QV_SISAN_DECLARE_NARROW_DBL(name)
#define QV_SISAN_DECLARE_NARROW_TEXT(name, width)
#define QV_SISAN_DECLARE_NARROW_TEXTMAX(name, width)
#define QV_SISAN_DECLARE_NARROW_CODE(name, width)
#define QV_SISAN_DECLARE_NARROW_DATE(name) WAREKIDATA name;
#define QV_SISAN_DECLARE_NARROW_ERA(name) WAREKIDATA name;
#define QV_SISAN_DECLARE_NARROW_LINK(code, width, data, column, master)
#define QV_SISAN_DECLARE_NARROW_SYURUI(data, column)
#define QV_SISAN_DECLARE_NARROW_IDOU(name)
#define QV_SISAN_DECLARE_NARROW_MEM_INT(name) int32_t name = 0;
#define QV_SISAN_DECLARE_NARROW_MEM_DBL(name)
#define QV_SISAN_DECLARE_NARROW_MEM_TEXT(name, width)

#define QV_SISAN_DECLARE_BYTES(kind, ...) QV_SISAN_DECLARE_BYTES_##kind(__VA_ARGS__)
#define QV_SISAN_DECLARE_BYTES_BYTE(name) uint8_t name = 0;
#define QV_SISAN_DECLARE_BYTES_BYTE_IF(name, flag) uint8_t name = 0;
#define QV_SISAN_DECLARE_BYTES_LONG(name)
#define QV_SISAN_DECLARE_BYTES_DBL(name)
#define QV_SISAN_DECLARE_BYTES_TEXT(name, width)
#define QV_SISAN_DECLARE_BYTES_TEXTMAX(name, width)
#define QV_SISAN_DECLARE_BYTES_CODE(name, width)
#define QV_SISAN_DECLARE_BYTES_DATE(name)
#define QV_SISAN_DECLARE_BYTES_ERA(name)
#define QV_SISAN_DECLARE_BYTES_LINK(code, width, data, column, master)
#define QV_SISAN_DECLARE_BYTES_SYURUI(data, column)
#define QV_SISAN_DECLARE_BYTES_IDOU(name)
#define QV_SISAN_DECLARE_BYTES_MEM_INT(name)
#define QV_SISAN_DECLARE_BYTES_MEM_DBL(name)
#define QV_SISAN_DECLARE_BYTES_MEM_TEXT(name, width)

// The fixed-asset record: a value without links of its own (the links point
// into the masters of the same data set). A default-constructed record is all
// zero, empty and null. The calculator reads and completes it in place.
// The monthly block of a record: twelve monthly amounts, the rounding
// fractions not yet placed, the difference placed in no month and the total.
struct GETUGAKUDATA {
    double Getugaku[12] = {};
    double Hasuu[12] = {};
    double Sagaku = 0;
    double Goukei = 0;
};

// A monthly block that few records fill (the retirement-obligation part):
// it takes memory only once something other than zeros is stored in it;
// read while empty it gives a block of zeros. Copies are deep.
class GETUGAKUBLOCK {
public:
    GETUGAKUBLOCK() = default;
    GETUGAKUBLOCK(const GETUGAKUBLOCK& other);
    GETUGAKUBLOCK& operator=(const GETUGAKUBLOCK& other);
    GETUGAKUBLOCK(GETUGAKUBLOCK&&) noexcept = default;
    GETUGAKUBLOCK& operator=(GETUGAKUBLOCK&&) noexcept = default;
    // Stores the block; a block of zeros frees the memory again.
    GETUGAKUBLOCK& operator=(const GETUGAKUDATA& block);

    const GETUGAKUDATA& Get() const;
    operator const GETUGAKUDATA&() const { return Get(); }
    // The block to change in place.
    GETUGAKUDATA& Edit();

private:
    std::unique_ptr<GETUGAKUDATA> m_block;
};

struct SISANDATA {
    QV_SISAN_FIELDS(QV_SISAN_DECLARE_WIDE)
    GETUGAKUDATA GetugakuData;         // monthly amounts of the depreciation
    GETUGAKUBLOCK JyosaiGetugakuData;  // monthly amounts of the retirement-obligation part
    QV_SISAN_FIELDS(QV_SISAN_DECLARE_NARROW)
    QV_SISAN_FIELDS(QV_SISAN_DECLARE_BYTES)
};

// A row of the fixed-asset ledger: the head every code-keyed row has (Code =
// SisanCode followed by the sub-code part, NaibuCode = the asset's internal
// code) and the record.
struct SISANROWDATA : CODEMASTERDATA, SISANDATA {
    // True while the record is what the ledger's own calculator made of it
    // (CQVSisan::CalcRow) and nothing has changed it since: a calculator of
    // the same set-up would make it again unchanged. (Declared first, it
    // takes the record's tail padding.)
    bool Computed = false;
    CQVText Reserve;  // the trailing text of the row; nothing fills it
};
// One of these per asset is held from the read to the end of the export
// (100,000 and more): a field that grows it shows here first.
static_assert(sizeof(SISANROWDATA) == 2768);

// Everything a fixed-asset calculator computes a record with besides the
// record itself: the data set it reads, its calculation switch, the period
// and the calculation conditions. Calculators of equal set-ups make the same
// record of the same input.
struct SISANCALCSETUP {
    const void* pSource = nullptr;    // the profile source (the data set)
    int32_t nKeisanSyoriHouhou = 0;   // the calculation switch
    std::array<WAREKIDATA, 4> Nendo;  // year start, year end, establishment, interim date
    int32_t nKeisanSiteibi = 0;
    int32_t nCyukanCalcKubun = 0;
    int32_t nKessannKubun = 0;
    bool operator==(const SISANCALCSETUP&) const = default;
};

// ---- The column descriptor, made from the field list once.

enum class SisanFieldKind : int {
    BYTE, BYTE_IF, LONG, DBL, TEXT, TEXTMAX, CODE, DATE, ERA, LINK, SYURUI, IDOU, MEM_INT, MEM_DBL, MEM_TEXT
};

struct SISANFIELDDEF {
    SisanFieldKind kind = SisanFieldKind::MEM_INT;
    const char* name = "";   // the field (links: the code field, or the link for SYURUI)
    std::string column;      // its column (empty for fields without one; links: the internal-code column)
    int width = 0;           // texts and link codes: bytes with the terminator
    SisanMaster master = SisanMaster::HONSITEN;
    // ERA: the four columns; IDOU: unused.
    std::array<std::string, 4> parts;
    int32_t SISANDATA::*intField = nullptr;       // LONG, MEM_INT
    uint8_t SISANDATA::*byteField = nullptr;      // BYTE, BYTE_IF
    uint8_t SISANDATA::*flagField = nullptr;      // BYTE_IF: read only when this is 1
    double SISANDATA::*doubleField = nullptr;     // DBL, MEM_DBL
    CQVText SISANDATA::*textField = nullptr;      // TEXT, TEXTMAX, CODE, MEM_TEXT, LINK (the code)
    WAREKIDATA SISANDATA::*dateField = nullptr;   // DATE, ERA
    CODEMASTERDATA* SISANDATA::*masterLink = nullptr;   // LINK to a code master
    TIIKIDATA* SISANDATA::*tiikiLink = nullptr;         // LINK to a region
    SISANSYURUIDATA* SISANDATA::*syuruiLink = nullptr;  // SYURUI
    SISANIDOUROWS SISANDATA::*idouField = nullptr;      // IDOU

    bool HasColumn() const {
        return kind != SisanFieldKind::MEM_INT && kind != SisanFieldKind::MEM_DBL && kind != SisanFieldKind::MEM_TEXT;
    }
};

// Every field of SISANDATA, in record order.
const std::vector<SISANFIELDDEF>& SisanFields();

// The columns of the twelve monthly move rows, for move n (1 to 12).
struct SISANIDOUCOLUMNS {
    std::string IdouInputFlag, IdouNengappi, IdouHonsitenNaibuCode, IdouBumonNaibuCode, IdouTiikiNaibuCode;
};
const std::array<SISANIDOUCOLUMNS, SISANIDOUROWS::kCount>& SisanIdouColumns();
