// The column descriptor of the fixed-asset record, made from its field list.
#include "dataset/SisanData.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "foundation/ComObject.h"

// An empty block is copied as a null pointer, so copying records that don't use it allocates
// nothing.
GETUGAKUBLOCK::GETUGAKUBLOCK(const GETUGAKUBLOCK& other)
    : m_block(other.m_block ? std::make_unique<GETUGAKUDATA>(*other.m_block) : nullptr) {}

GETUGAKUBLOCK& GETUGAKUBLOCK::operator=(const GETUGAKUBLOCK& other) {
    // The copy is made before the old block is freed, so a failed allocation leaves this one as it
    // was.
    if (this != &other) m_block = other.m_block ? std::make_unique<GETUGAKUDATA>(*other.m_block) : nullptr;
    return *this;
}

// All 26 figures are compared with zero; a single fraction in Hasuu is enough to keep the memory.
// The argument may be this object's own block, since it is not read again after the reset.
GETUGAKUBLOCK& GETUGAKUBLOCK::operator=(const GETUGAKUDATA& block) {
    const auto zero = [](double v) { return v == 0; };
    const bool empty = std::all_of(std::begin(block.Getugaku), std::end(block.Getugaku), zero) &&
                       std::all_of(std::begin(block.Hasuu), std::end(block.Hasuu), zero) && block.Sagaku == 0 &&
                       block.Goukei == 0;
    if (empty) {
        m_block.reset();
    } else if (m_block) {
        *m_block = block;
    } else {
        m_block = std::make_unique<GETUGAKUDATA>(block);
    }
    return *this;
}

// The zeros are one constant shared by all empty blocks. A reference taken while empty stays on
// them, so after Edit or an assignment Get has to be called again.
const GETUGAKUDATA& GETUGAKUBLOCK::Get() const {
    static const GETUGAKUDATA zeros;
    return m_block ? *m_block : zeros;
}

// Allocates even if the caller then writes nothing. Zeros left through this reference keep their
// memory until a zero block is assigned.
GETUGAKUDATA& GETUGAKUBLOCK::Edit() {
    if (!m_block) m_block = std::make_unique<GETUGAKUDATA>();
    return *m_block;
}

namespace {

// Sets what every kind has and leaves the member pointers null; the helpers below fill in those
// that fit the kind.
SISANFIELDDEF Def(SisanFieldKind kind, const char* name, const char* column, int width = 0) {
    SISANFIELDDEF f;
    f.kind = kind;
    f.name = name;
    f.column = column;
    f.width = width;
    return f;
}

SISANFIELDDEF Int(SisanFieldKind kind, const char* name, const char* column, int32_t SISANDATA::*field) {
    SISANFIELDDEF f = Def(kind, name, column);
    f.intField = field;
    return f;
}

// The column always has the field's own name. The flag stays null for BYTE, so it may be followed
// only for BYTE_IF.
SISANFIELDDEF Byte(SisanFieldKind kind, const char* name, uint8_t SISANDATA::*field,
                   uint8_t SISANDATA::*flag = nullptr) {
    SISANFIELDDEF f = Def(kind, name, name);
    f.byteField = field;
    f.flagField = flag;
    return f;
}

SISANFIELDDEF Dbl(SisanFieldKind kind, const char* name, const char* column, double SISANDATA::*field) {
    SISANFIELDDEF f = Def(kind, name, column);
    f.doubleField = field;
    return f;
}

SISANFIELDDEF Text(SisanFieldKind kind, const char* name, const char* column, int width, CQVText SISANDATA::*field) {
    SISANFIELDDEF f = Def(kind, name, column, width);
    f.textField = field;
    return f;
}

// A DATE has one column named like the field. An ERA leaves column empty and uses parts: a field X
// gets XGengou, XYY, XMM and XDD, in that order.
SISANFIELDDEF Date(SisanFieldKind kind, const char* name, WAREKIDATA SISANDATA::*field) {
    SISANFIELDDEF f = Def(kind, name, kind == SisanFieldKind::DATE ? name : "");
    f.dateField = field;
    if (kind == SisanFieldKind::ERA) {
        const std::string stem = name;
        f.parts = {stem + "Gengou", stem + "YY", stem + "MM", stem + "DD"};
    }
    return f;
}

// A link to a master row; the pointer's member is set by kind of master.
template <class Row>
SISANFIELDDEF Link(const char* code, int width, const char* column, SisanMaster master, CQVText SISANDATA::*codeField,
                   Row* SISANDATA::*link) {
    // The code is a text field with a width, so a link starts as a Text and gets its master and
    // pointer added.
    SISANFIELDDEF f = Text(SisanFieldKind::LINK, code, column, width, codeField);
    f.master = master;
    // The two pointer members have different types, so the branch that doesn't fit must be dropped
    // at compile time; a plain if would not compile.
    if constexpr (std::is_same_v<Row, CODEMASTERDATA>) f.masterLink = link;
    else f.tiikiLink = link;
    return f;
}

// There is no code field to name, so the definition carries the name of the pointer itself.
SISANFIELDDEF Syurui(const char* name, const char* column, SISANSYURUIDATA* SISANDATA::*link) {
    SISANFIELDDEF f = Def(SisanFieldKind::SYURUI, name, column);
    f.master = SisanMaster::SYURUI;
    f.syuruiLink = link;
    return f;
}

// One definition stands for all twelve rows; their column names come from SisanIdouColumns.
SISANFIELDDEF Idou(const char* name, SISANIDOUROWS SISANDATA::*field) {
    SISANFIELDDEF f = Def(SisanFieldKind::IDOU, name, "");
    f.idouField = field;
    return f;
}

// Pastes the kind onto the macro name, so each list entry becomes one push_back into the local out
// of Describe. A new kind needs a macro here and one in each of the three declaring passes in the
// header.
#define QV_SISAN_DESCRIBE(kind, ...) QV_SISAN_DESCRIBE_##kind(__VA_ARGS__)
#define QV_SISAN_DESCRIBE_BYTE(name) out.push_back(Byte(SisanFieldKind::BYTE, #name, &SISANDATA::name));
#define QV_SISAN_DESCRIBE_BYTE_IF(name, flag) \
    out.push_back(Byte(SisanFieldKind::BYTE_IF, #name, &SISANDATA::name, &SISANDATA::flag));
#define QV_SISAN_DESCRIBE_LONG(name) out.push_back(Int(SisanFieldKind::LONG, #name, #name, &SISANDATA::name));
#define QV_SISAN_DESCRIBE_DBL(name) out.push_back(Dbl(SisanFieldKind::DBL, #name, #name, &SISANDATA::name));
#define QV_SISAN_DESCRIBE_TEXT(name, width) \
    out.push_back(Text(SisanFieldKind::TEXT, #name, #name, width, &SISANDATA::name));
#define QV_SISAN_DESCRIBE_TEXTMAX(name, width) \
    out.push_back(Text(SisanFieldKind::TEXTMAX, #name, #name, width, &SISANDATA::name));
#define QV_SISAN_DESCRIBE_CODE(name, width) \
    out.push_back(Text(SisanFieldKind::CODE, #name, #name, width, &SISANDATA::name));
#define QV_SISAN_DESCRIBE_DATE(name) out.push_back(Date(SisanFieldKind::DATE, #name, &SISANDATA::name));
#define QV_SISAN_DESCRIBE_ERA(name) out.push_back(Date(SisanFieldKind::ERA, #name, &SISANDATA::name));
// The column is given as a string literal because it differs from the code field's name; the
// master is a bare enumerator name.
#define QV_SISAN_DESCRIBE_LINK(code, width, data, column, master) \
    out.push_back(Link(#code, width, column, SisanMaster::master, &SISANDATA::code, &SISANDATA::data));
#define QV_SISAN_DESCRIBE_SYURUI(data, column) out.push_back(Syurui(#data, column, &SISANDATA::data));
#define QV_SISAN_DESCRIBE_IDOU(name) out.push_back(Idou(#name, &SISANDATA::name));
// The MEM kinds get an empty column name, matching HasColumn, which is false for them.
#define QV_SISAN_DESCRIBE_MEM_INT(name) out.push_back(Int(SisanFieldKind::MEM_INT, #name, "", &SISANDATA::name));
#define QV_SISAN_DESCRIBE_MEM_DBL(name) out.push_back(Dbl(SisanFieldKind::MEM_DBL, #name, "", &SISANDATA::name));
#define QV_SISAN_DESCRIBE_MEM_TEXT(name, width) \
    out.push_back(Text(SisanFieldKind::MEM_TEXT, #name, "", width, &SISANDATA::name));

// The result follows the field list, not the memory layout, which the header sorts by size.
std::vector<SISANFIELDDEF> Describe() {
    std::vector<SISANFIELDDEF> out;
    QV_SISAN_FIELDS(QV_SISAN_DESCRIBE)
    return out;
}

}  // namespace

// Built on the first call, which C++ makes safe between threads, and kept to the end, so callers
// may hold references to its entries.
const std::vector<SISANFIELDDEF>& SisanFields() {
    static const std::vector<SISANFIELDDEF> fields = Describe();
    return fields;
}

const std::array<SISANIDOUCOLUMNS, SISANIDOUROWS::kCount>& SisanIdouColumns() {
    static const auto columns = [] {
        std::array<SISANIDOUCOLUMNS, SISANIDOUROWS::kCount> out;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Column names count from 1 and the array from 0: entry 0 holds IdouInputFlag1 and
            // entry 11 holds IdouInputFlag12.
            const std::string n = std::to_string(i + 1);
            out[i] = {"IdouInputFlag" + n, "IdouNengappi" + n, "IdouHonsitenNaibuCode" + n, "IdouBumonNaibuCode" + n,
                      "IdouTiikiNaibuCode" + n};
        }
        return out;
    }();
    return columns;
}
