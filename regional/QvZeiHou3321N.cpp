// The statement of article 33-2 paragraph 1: its part-3 layout.
#include "regional/QvZeiHou3321N.h"

#include "regional/ZeiHouStatementInternal.h"

// Instantiates the statement template for the four parts of this statement and defines the columns
// of part 3, whose single walk serves reading, writing and the table description.
template class CQvZeiHouStatement<CQvZeiHou3321N_1, CQvZeiHou3321N_2, CQvZeiHou3321N_3, CQvZeiHou3321N_4>;

// R is const for writing and listing, so only a reader can change the fields.
template <class V, class R>
void CQvZeiHou3321N_3::VisitColumns(V& v, R& r) {
    zeiform::VisitRun(v, "Jikou", r.Jikou);
    zeiform::VisitRun(v, "SoudanYouhi", r.SoudanYouhi);
    VisitSonota(v, r);
}

void CQvZeiHou3321N_3::_Read(zeiform::FormReader& reader) { VisitColumns(reader, *this); }
void CQvZeiHou3321N_3::_Write(zeiform::FormWriter& writer) const { VisitColumns(writer, *this); }

DbTableDef CQvZeiHou3321N_3::Describe() {
    return zeiform::DescribeFormTable(kTable, CQvZeiHou3321N_3(),
                                      [](zeiform::FormLister& v, const CQvZeiHou3321N_3& r) { VisitColumns(v, r); });
}
