// Every table of the three attached forms, for the source-table list.
#include "regional/FormColumns.h"
#include "regional/QvZeiHou3321N.h"
#include "regional/QvZeiHou3322N.h"
#include "regional/QvZeimuShoushoN.h"

// Collects the table descriptions of the attached forms: one for the certificate, then four for
// each statement. The statements share the Describe functions of part 1, part 2 and the lines
// under different table names; part 3 has its own.
std::vector<DbTableDef> zeiform::FormTables() {
    return {CQvZeimuShoushoN::Describe(),
            CQvZeiHouPart1::Describe(CQvZeiHou3321N_1::kTable),
            CQvZeiHouPart2::Describe(CQvZeiHou3321N_2::kTable),
            CQvZeiHou3321N_3::Describe(),
            CQvZeiHouLine::Describe(CQvZeiHou3321N_4::kTable),
            CQvZeiHouPart1::Describe(CQvZeiHou3322N_1::kTable),
            CQvZeiHouPart2::Describe(CQvZeiHou3322N_2::kTable),
            CQvZeiHou3322N_3::Describe(),
            CQvZeiHouLine::Describe(CQvZeiHou3322N_4::kTable)};
}
