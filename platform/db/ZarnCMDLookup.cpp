// The master database's lookups (postal addresses, a code list, area codes, tax offices, tax accountants) over a data server's catalog.
#include "platform/db/ZarnCMDLookup.h"

#include <functional>

#include "platform/db/ZarnCMDatabaseInternal.h"
#include "platform/text/LCMapString.h"

using namespace zarncmd::detail;

namespace {

// Looks up one record in a master table and lets a person pick among the candidates. Code lists,
// area codes and tax offices take their criteria from an earlier Initialize, the address lookup
// takes them as arguments, and the accountant lookup has none. Each builds a LookupQuery and hands
// it to RunLookup, which queries the catalog, asks the chooser shared by all lookups and fills the
// caller's record. The return value tells whether the lookup ran; choice tells how it ended: 0 for
// no candidates, 1 for a filled record, or the query's own value for a cancel.
constexpr const char* kBadPostalInput = "ESC411";  // neither a usable postal code nor an address

// One chooser for the whole program, created empty on first use. It is returned by reference so
// that ZarnCMDSetChooser can assign to it.
ZarnCMDChooser& Chooser() {
    static ZarnCMDChooser chooser;
    return chooser;
}

using Row = std::vector<zarndb::Value>;

// The functions line and fill read a row by position, so they must agree with the column order of
// the SELECT in sql. In the lookups below fill holds a reference to the caller's record, so a
// query must not outlive the call that built it.
struct LookupQuery {
    const char* operation;
    const DbTableDef* table;
    std::string title;
    std::string sql;
    std::vector<zarndb::Value> params;
    std::function<std::string(const Row&)> line;  // a candidate as the chooser shows it
    std::function<void(const Row&)> fill;         // the chosen candidate into the record
    // Left at 0, a cancel looks the same to the caller as an empty result; GetAddress sets 3 to
    // keep the two apart.
    int32_t cancelled = 0;                        // the choice when the person cancels
};

// Finds the candidates, lets the person choose and fills the record.
int RunLookup(const LookupQuery& q, int32_t& choice) {
    if (!CheckPlatformLogin()) return 0;
    return OnMaster(q.operation, [&](zarndb::Connection& catalog) {
        if (!HasTables(catalog, {q.table})) return Fail(kNoTable, "the master database has no " + q.table->name);
        const auto rows = catalog.Query(q.sql, q.params).rows;
        if (rows.empty()) {
            choice = 0;
            return 1;
        }
        // With no chooser set the index stays 0, and the first row in the statement's sort order
        // is taken without asking.
        int index = 0;
        if (Chooser()) {
            std::vector<std::string> lines;
            for (const Row& r : rows) lines.push_back(q.line(r));
            // The chooser is asked even when there is a single candidate, and OnMaster's callback
            // lasts until it answers.
            index = Chooser()(q.title, lines);
        }
        // Any index outside the rows counts as a cancel: with 3 rows, 0 to 2 choose and -1 or 3
        // cancels. The test must come before the row is accessed.
        if (index < 0 || index >= static_cast<int>(rows.size())) {
            choice = q.cancelled;
            return 1;
        }
        q.fill(rows[static_cast<size_t>(index)]);
        choice = 1;
        return 1;
    });
}

// The patterns work only in a LIKE that names the backslash as its escape character, as the
// statements below do. An empty text leaves bare wildcards, so that condition then matches any
// non-null value.
std::string Contains(const std::string& text) { return "%" + zarndb::LikeLiteral(text) + "%"; }
std::string StartsWith(const std::string& text) { return zarndb::LikeLiteral(text) + "%"; }

// The postal code as half-width digits without "-"; false when anything else is left.
bool PostalDigits(const std::string& entered, std::string& digits) {
    digits.clear();
    // Converting to half-width first lets digits typed in full-width form pass the plain character
    // tests. An empty entry succeeds with no digits, while "12-3a" fails and leaves "123" behind,
    // so digits is usable only after true.
    for (char c : HultBpLCMapString(LCMAP_HALFWIDTH, entered)) {
        if (c == '-') continue;
        if (c < '0' || c > '9') return false;
        digits += c;
    }
    return true;
}

// Turns "1000001" into "100-0001"; a code of any other length is returned as it is.
std::string PostalText(const std::string& digits) {
    return digits.size() == 7 ? digits.substr(0, 3) + "-" + digits.substr(3) : digits;
}

}  // namespace

// Replaces the chooser for all lookups at once. Passing an empty one makes RunLookup take the
// first candidate by itself.
void ZarnCMDSetChooser(ZarnCMDChooser chooser) { Chooser() = std::move(chooser); }

// PostalCode has to be stored as digits without a hyphen, because GetAddress searches with bare
// digits and adds the hyphen only when showing or returning a code.
const DbTableDef& ZarnCMDPostalAddressTable() {
    static const DbTableDef t{"PostalAddresses",
                              {{"PostalCode", DbType::Text, 0},
                               {"Address1", DbType::Text, 0},
                               {"Address2", DbType::Text, 0},
                               {"AddressKana", DbType::Text, 0}},
                              {"PostalCode"}};
    return t;
}

// Many lists share this table and are told apart by ListNo. Code is a number, so the range tests
// and the sorting in Query are numeric: 9 comes before 10.
const DbTableDef& ZarnCMDCodeListTable() {
    static const DbTableDef t{
        "CodeLists", {{"ListNo", DbType::Int32, 0}, {"Code", DbType::Int32, 0}, {"Name", DbType::Text, 0}}, {"ListNo"}};
    return t;
}

const DbTableDef& ZarnCMDAreaCodeTable() {
    static const DbTableDef t{"AreaCodes",
                              {{"Address1", DbType::Text, 0},
                               {"Address2", DbType::Text, 0},
                               {"AreaCode", DbType::Text, 0},
                               {"CityCode", DbType::Text, 0}},
                              {"AreaCode"}};
    return t;
}

const DbTableDef& ZarnCMDTaxOfficeTable() {
    static const DbTableDef t{
        "TaxOffices",
        {{"OfficeKind", DbType::Int32, 0}, {"OfficeCode", DbType::Text, 0}, {"OfficeName", DbType::Text, 0}},
        {"OfficeKind"}};
    return t;
}

const DbTableDef& ZarnCMDTaxAccountantTable() {
    static const DbTableDef t{"TaxAccountants",
                              {{"RegistrationNo", DbType::Text, 0},
                               {"Name", DbType::Text, 0},
                               {"NameKana", DbType::Text, 0},
                               {"OfficeName", DbType::Text, 0},
                               {"Address", DbType::Text, 0},
                               {"Tel", DbType::Text, 0}},
                              {"RegistrationNo"}};
    return t;
}

std::unique_ptr<CZarnCMDAddress1> ZarnCMDCreateAddress() { return std::make_unique<CZarnCMDAddress1>(); }
std::unique_ptr<CZarnCMDMasterKind5> ZarnCMDCreateMasterKind5() { return std::make_unique<CZarnCMDMasterKind5>(); }
std::unique_ptr<CZarnCMDAreaCode1> ZarnCMDCreateAreaCode() { return std::make_unique<CZarnCMDAreaCode1>(); }
std::unique_ptr<CZarnCMDTaxOffice1> ZarnCMDCreateTaxOffice() { return std::make_unique<CZarnCMDTaxOffice1>(); }
std::unique_ptr<CZarnCMDTaxAccountant1> ZarnCMDCreateTaxAccountant() {
    return std::make_unique<CZarnCMDTaxAccountant1>();
}

// Keeps nothing, since GetAddress receives its criteria as arguments.
int CZarnCMDAddress1::Initialize(const std::string&, const std::string&, void*) { return 1; }

int CZarnCMDAddress1::GetAddress(const std::string& address1, const std::string& address2,
                                 const std::string& postalCode, int32_t& choice, CZarnCMDAddressData& record) {
    // RunLookup checks the login as well; doing it here too puts that check ahead of the one on
    // the input.
    if (!CheckPlatformLogin()) return 0;
    std::string digits;
    // Both sides are compared as joined text, so the caller may split an address between the two
    // parts differently from the table.
    const std::string address = address1 + address2;
    // Either criterion is enough on its own. A postal code of just "-" leaves no digits, so it
    // passes with an address and fails without one.
    if (!PostalDigits(postalCode, digits) || (digits.empty() && address.empty()))
        return Fail(kBadPostalInput, "a postal lookup needs a postal code of digits or an address");
    // The code matches from its start and the address anywhere: "100" finds 1000001 but not
    // 2100001. When both are given, both must match.
    LookupQuery q{"AddressLookup", &ZarnCMDPostalAddressTable(), "住所の選択",
                  "SELECT PostalCode, Address1, Address2, AddressKana FROM PostalAddresses "
                  "WHERE PostalCode LIKE ? ESCAPE '\\' AND (Address1 || Address2) LIKE ? ESCAPE '\\' "
                  "ORDER BY PostalCode, Address1, Address2",
                  {StartsWith(digits), Contains(address)},
                  [](const Row& r) { return PostalText(TextOf(r[0])) + " " + TextOf(r[1]) + TextOf(r[2]); },
                  [&](const Row& r) {
                      record.PostalCode = PostalText(TextOf(r[0]));
                      record.Address1 = TextOf(r[1]);
                      record.Address2 = TextOf(r[2]);
                      record.AddressKana = TextOf(r[3]);
                  },
                  3};
    return RunLookup(q, choice);
}

// A bound of 0 means no limit on that side, so 0 itself can't be used as a limit.
int CZarnCMDMasterKind5::Initialize(const std::string&, const std::string&, int32_t listNo, int32_t codeFrom,
                                    int32_t codeTo) {
    m_listNo = listNo, m_codeFrom = codeFrom, m_codeTo = codeTo;
    return 1;
}

int CZarnCMDMasterKind5::Query(int32_t& choice, CZarnCMDMasterKind5Data& record) {
    std::string sql = "SELECT Code, Name FROM CodeLists WHERE ListNo = ?";
    std::vector<zarndb::Value> params{int64_t{m_listNo}};
    // The comma keeps both steps under the if, so a question mark is never added without its
    // value. With list 5, from 10 and to 0, the condition is ListNo = ? AND Code >= ? with the
    // values 5 and 10.
    if (m_codeFrom != 0) sql += " AND Code >= ?", params.emplace_back(int64_t{m_codeFrom});
    if (m_codeTo != 0) sql += " AND Code <= ?", params.emplace_back(int64_t{m_codeTo});
    LookupQuery q{"CodeListLookup", &ZarnCMDCodeListTable(), "コードの選択", sql + " ORDER BY Code", params,
                  [](const Row& r) { return TextOf(r[0]) + " " + TextOf(r[1]); },
                  [&](const Row& r) {
                      record.Code = TextOf(r[0]);
                      record.Name = TextOf(r[1]);
                  }};
    return RunLookup(q, choice);
}

int CZarnCMDAreaCode1::Initialize(const std::string&, const std::string&, int32_t, const std::string& address1,
                                  const std::string& address2, const std::string& areaCode, const std::string&,
                                  void*) {
    // Joined for the same reason as in GetAddress: the search runs over both address columns as
    // one text.
    m_address = address1 + address2;
    m_areaCode = areaCode;
    return 1;
}

int CZarnCMDAreaCode1::GetAreaCode(int32_t& choice, CZarnCMDAreaCodeData& record) {
    LookupQuery q{"AreaCodeLookup", &ZarnCMDAreaCodeTable(), "市外局番の選択",
                  "SELECT Address1, Address2, AreaCode, CityCode FROM AreaCodes "
                  "WHERE (Address1 || Address2) LIKE ? ESCAPE '\\' AND AreaCode LIKE ? ESCAPE '\\' "
                  "ORDER BY AreaCode, CityCode, Address1, Address2",
                  {Contains(m_address), StartsWith(m_areaCode)},
                  [](const Row& r) { return TextOf(r[2]) + "-" + TextOf(r[3]) + " " + TextOf(r[0]) + TextOf(r[1]); },
                  [&](const Row& r) {
                      record.Address1 = TextOf(r[0]);
                      record.Address2 = TextOf(r[1]);
                      record.AreaCode = TextOf(r[2]);
                      record.CityCode = TextOf(r[3]);
                  }};
    return RunLookup(q, choice);
}

// Only the kind, code and name are kept for GetTaxOffice; the other arguments have no effect on
// the search.
int CZarnCMDTaxOffice1::Initialize(const std::string&, const std::string&, int32_t officeKind, int32_t,
                                   const std::string&, const std::string& officeCode, const std::string&,
                                   const std::string& name, void*) {
    m_kind = officeKind;
    m_code = officeCode;
    m_name = name;
    return 1;
}

int CZarnCMDTaxOffice1::GetTaxOffice(int32_t& choice, CZarnCMDTaxOfficeData& record) {
    std::string sql = "SELECT OfficeCode, OfficeName FROM TaxOffices WHERE OfficeKind = ? AND OfficeName LIKE ? "
                      "ESCAPE '\\'";
    std::vector<zarndb::Value> params{int64_t{m_kind}, StartsWith(m_name)};
    // An empty code adds no condition, whereas a given one must match exactly, unlike the name,
    // which needs to match only from its start. The kind is tested in either case, so 0 is an
    // ordinary value here and not a wildcard.
    if (!m_code.empty()) sql += " AND OfficeCode = ?", params.emplace_back(m_code);
    LookupQuery q{"TaxOfficeLookup", &ZarnCMDTaxOfficeTable(), "税務署の選択", sql + " ORDER BY OfficeCode", params,
                  [](const Row& r) { return TextOf(r[0]) + " " + TextOf(r[1]); },
                  [&](const Row& r) {
                      record.OfficeCode = TextOf(r[0]);
                      record.OfficeName = TextOf(r[1]);
                  }};
    return RunLookup(q, choice);
}

int CZarnCMDTaxAccountant1::Initialize(int32_t, void*) { return 1; }

// There is no condition, so the chooser gets the whole table, sorted by NameKana, with the
// registration number settling equal readings. Its lines leave out the kana, but fill still copies
// it to the record.
int CZarnCMDTaxAccountant1::GetTaxAccountant(int32_t& choice, CZarnCMDTaxAccountantData& record) {
    LookupQuery q{"TaxAccountantLookup", &ZarnCMDTaxAccountantTable(), "税理士の選択",
                  "SELECT RegistrationNo, Name, NameKana, OfficeName, Address, Tel FROM TaxAccountants "
                  "ORDER BY NameKana, RegistrationNo",
                  {},
                  [](const Row& r) { return TextOf(r[0]) + " " + TextOf(r[1]) + " " + TextOf(r[3]); },
                  [&](const Row& r) {
                      record.RegistrationNo = TextOf(r[0]);
                      record.Name = TextOf(r[1]);
                      record.NameKana = TextOf(r[2]);
                      record.OfficeName = TextOf(r[3]);
                      record.Address = TextOf(r[4]);
                      record.Tel = TextOf(r[5]);
                  }};
    return RunLookup(q, choice);
}
