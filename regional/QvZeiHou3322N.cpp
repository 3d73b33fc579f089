// The statement of article 33-2 paragraph 2: its part-3 layout.
#include "regional/QvZeiHou3322N.h"

#include "regional/ZeiHouStatementInternal.h"

// Instantiates the statement template for this statement's four parts and defines the columns of
// part 3: the Shinsa run, then what VisitSonota adds.
template class CQvZeiHouStatement<CQvZeiHou3322N_1, CQvZeiHou3322N_2, CQvZeiHou3322N_3, CQvZeiHou3322N_4>;

template <class V, class R>
void CQvZeiHou3322N_3::VisitColumns(V& v, R& r) {
    zeiform::VisitRun(v, "Shinsa", r.Shinsa);
    VisitSonota(v, r);
}

// Reading, writing and Describe share VisitColumns, so a column added there reaches all three.
void CQvZeiHou3322N_3::_Read(zeiform::FormReader& reader) { VisitColumns(reader, *this); }
void CQvZeiHou3322N_3::_Write(zeiform::FormWriter& writer) const { VisitColumns(writer, *this); }

DbTableDef CQvZeiHou3322N_3::Describe() {
    return zeiform::DescribeFormTable(kTable, CQvZeiHou3322N_3(),
                                      [](zeiform::FormLister& v, const CQvZeiHou3322N_3& r) { VisitColumns(v, r); });
}
