#pragma once
// Stand-in for the lookups of the platform's master database library: postal
// addresses (kind 3), a code list (kind 5), telephone area codes (kind 7),
// tax offices (kind 9) and tax accountants (kind 12). They are the
// platform's online services: each needs the platform login (ESC401).
//
// A lookup finds the candidates in the master catalog (ZarnCMDatabase.h:
// tables PostalAddresses, CodeLists, AreaCodes, TaxOffices, TaxAccountants),
// lets the person choose one through the chooser (ZarnCMDSetChooser; without
// one the first candidate is taken) and writes the chosen entry into the
// record. The call answers 1 with the choice: 0 nothing found or nothing
// chosen, 1 chosen, and for postal addresses 0 nothing found, 1 chosen,
// 3 the choice was cancelled. It answers 0 with the last error ESC401, ESM001,
// ESM004 (its table is missing), or ESC411 (a postal lookup with neither a
// usable postal code nor an address), or the refusal hook's code (operations
// "AddressLookup", "CodeListLookup", "AreaCodeLookup", "TaxOfficeLookup",
// "TaxAccountantLookup").
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DbSchema.h"

// Asked with the lookup's title and the candidates as lines of text; answers
// the index chosen, or -1 when the person cancels. Null restores the default.
using ZarnCMDChooser = std::function<int(const std::string& title, const std::vector<std::string>& candidates)>;
void ZarnCMDSetChooser(ZarnCMDChooser chooser);

// A postal address: what the person entered, then what was chosen.
struct CZarnCMDAddressData {
    std::string Address1;    // prefecture and municipality
    std::string Address2;    // the rest
    std::string PostalCode;  // "NNN-NNNN" once chosen
    std::string AddressKana;
};

class CZarnCMDAddress1 {
public:
    int Initialize(const std::string& systemCode, const std::string& programCode, void* owner);
    // Candidates whose postal code starts with `postalCode` (full- or
    // half-width digits, "-" ignored) and whose address holds `address1`
    // followed by `address2`.
    int GetAddress(const std::string& address1, const std::string& address2, const std::string& postalCode,
                   int32_t& choice, CZarnCMDAddressData& record);
};

// An entry of a code list.
struct CZarnCMDMasterKind5Data {
    std::string Code;
    std::string Name;
};

class CZarnCMDMasterKind5 {
public:
    // `listNo` names the code list; `codeFrom`, `codeTo` bound the codes
    // offered (0 for no bound).
    int Initialize(const std::string& systemCode, const std::string& programCode, int32_t listNo, int32_t codeFrom,
                   int32_t codeTo);
    int Query(int32_t& choice, CZarnCMDMasterKind5Data& record);

private:
    int32_t m_listNo = 0, m_codeFrom = 0, m_codeTo = 0;
};

// A telephone area code and the place it serves.
struct CZarnCMDAreaCodeData {
    std::string Address1;
    std::string Address2;
    int32_t Kind = 0;
    std::string AreaCode;  // "03"
    int32_t Reserved = 0;
    std::string CityCode;  // the local exchange
};

class CZarnCMDAreaCode1 {
public:
    // Candidates whose place holds address1 followed by address2 and whose
    // area code starts with `areaCode`; `kind` is kept for the library.
    int Initialize(const std::string& systemCode, const std::string& programCode, int32_t kind,
                   const std::string& address1, const std::string& address2, const std::string& areaCode,
                   const std::string& cityCode, void* owner);
    int GetAreaCode(int32_t& choice, CZarnCMDAreaCodeData& record);

private:
    std::string m_address, m_areaCode;
};

// A tax office: its code and name.
struct CZarnCMDTaxOfficeData {
    std::string OfficeCode;
    std::string OfficeName;
};

class CZarnCMDTaxOffice1 {
public:
    // Offices of the kind (8 tax offices, 4 taxation bureaus and their
    // offices) whose code equals `officeCode` (when given) and whose name
    // starts with `name`.
    int Initialize(const std::string& systemCode, const std::string& programCode, int32_t officeKind,
                   int32_t reserved, const std::string& reservedText1, const std::string& officeCode,
                   const std::string& reservedText2, const std::string& name, void* owner);
    int GetTaxOffice(int32_t& choice, CZarnCMDTaxOfficeData& record);

private:
    int32_t m_kind = 0;
    std::string m_code, m_name;
};

struct CZarnCMDTaxAccountantData {
    std::string RegistrationNo;
    std::string Name;
    std::string NameKana;
    std::string OfficeName;
    std::string Address;
    std::string Tel;
};

class CZarnCMDTaxAccountant1 {
public:
    // `mode` is the list's layout in the library's dialog; every tax
    // accountant of the master database is offered.
    int Initialize(int32_t mode, void* owner);
    int GetTaxAccountant(int32_t& choice, CZarnCMDTaxAccountantData& record);
};

std::unique_ptr<CZarnCMDAddress1> ZarnCMDCreateAddress();           // kind 3
std::unique_ptr<CZarnCMDMasterKind5> ZarnCMDCreateMasterKind5();     // kind 5
std::unique_ptr<CZarnCMDAreaCode1> ZarnCMDCreateAreaCode();         // kind 7
std::unique_ptr<CZarnCMDTaxOffice1> ZarnCMDCreateTaxOffice();       // kind 9
std::unique_ptr<CZarnCMDTaxAccountant1> ZarnCMDCreateTaxAccountant();  // kind 12

const DbTableDef& ZarnCMDPostalAddressTable();
const DbTableDef& ZarnCMDCodeListTable();
const DbTableDef& ZarnCMDAreaCodeTable();
const DbTableDef& ZarnCMDTaxOfficeTable();
const DbTableDef& ZarnCMDTaxAccountantTable();
