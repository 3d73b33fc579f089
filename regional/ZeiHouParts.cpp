// The shared parts of the two statements: their columns, rows and lines.
#include "regional/ZeiHouParts.h"

#include "dataset/TableIO.h"
#include "foundation/QVDB.h"

using zeiform::N;
using zeiform::VisitRun;

// Wraps the open set in a reader and hands it to the virtual _Read, so the derived part's own
// column list decides which members are filled. pDB must be set beforehand, since the reader is
// built on it.
bool CQvZeiHouRowPart::Read(const CZarnDBAResultSet* resultSet) {
    QV_TRY
    zeiform::FormReader reader(*pDB, resultSet);
    _Read(reader);
    return true;
    QV_CATCH("Read")
}

bool CQvZeiHouRowPart::Read(const std::string&, const std::string& tiikiNaibuCode, CZarnWndProcessingMsg*) {
    QV_TRY
    auto rs = zeiform::SelectRegion(*pDB, m_table, tiikiNaibuCode);
    // An empty set skips the read, so the members keep their earlier values and the method still
    // returns true: the result doesn't tell whether the region has a row.
    if (!rs->IsEOF()) Read(rs.get());
    return true;
    QV_CATCH("Read")
}

bool CQvZeiHouRowPart::Write(const std::string& code, const std::string& tiikiNaibuCode, CZarnWndProcessingMsg*) {
    QV_TRY
    zeiform::FormRows rows;
    // Goes through AddRow, the same step a caller uses to gather several parts into one rewrite;
    // here the rewrite names this part's table alone.
    AddRow(rows, code, tiikiNaibuCode);
    zeiform::RewriteRegion(*pDB, rows, {m_table}, tiikiNaibuCode);
    return true;
    QV_CATCH("Write")
}

void CQvZeiHouRowPart::AddRow(zeiform::FormRows& rows, const std::string& code,
                              const std::string& tiikiNaibuCode) const {
    // The function holds the part by pointer but the two codes by value. The part must therefore
    // outlive the use of rows, and the values stored are those it has when the function runs.
    rows.Add(m_table, [this, code, tiikiNaibuCode](CZarnDBAResultSet* rs) {
        // The keys come from here because the column lists leave them out; the counter is fixed at
        // 0 as a region has one row per part.
        zeiform::SetKeys(*pDB, rs, tiikiNaibuCode, 0, code);
        zeiform::FormWriter writer(*pDB, rs);
        _Write(writer);
    });
}

// One list serves reading, writing and describing, so a column added here reaches all three. R is
// const when writing or describing and mutable when reading. The DEF members are left out, so a
// read doesn't refresh them.
template <class V, class R>
void CQvZeiHouPart1::VisitColumns(V& v, R& r) {
    v.Text("Zeimoku", r.Zeimoku);
    v.Byte("ZeimokuFlag", r.ZeimokuFlag);
    v.Text("SinkokuKubun", r.SinkokuKubun);
    QV_VISIT_DATE(v, r, SinkokuNendo);
    v.Byte("SinkokuNendoFlag", r.SinkokuNendoFlag);
    QV_VISIT_DATE(v, r, JigyoFrom);
    QV_VISIT_DATE(v, r, JigyoTo);
    v.Text("JigyoNendobun", r.JigyoNendobun);
    // Unlike the dates visited with QV_VISIT_DATE, which take one column each, this date is spread
    // over four columns of its own.
    v.Text("TeisyutuGengou", r.TeisyutuGengou);
    v.Padded("TeisyutuYY", r.TeisyutuYY);
    v.Padded("TeisyutuMM", r.TeisyutuMM);
    v.Padded("TeisyutuDD", r.TeisyutuDD);
    v.Text("Zeimusyo", r.Zeimusyo);
    v.Text("CmENEA_SeiriBangou", r.CmENEA_SeiriBangou);
    v.Text("CmENEA_ZeiriMeishou", r.CmENEA_ZeiriMeishou);
    v.Text("CmENEA_ZeiriAddress", r.CmENEA_ZeiriAddress);
    v.Text("CmENEA_ZeiriTel1", r.CmENEA_ZeiriTel1);
    v.Text("CmENEA_ZeiriTel2", r.CmENEA_ZeiriTel2);
    v.Text("CmENEA_ZeiriTel3", r.CmENEA_ZeiriTel3);
    v.Text("CmENEA_SyomenSimei", r.CmENEA_SyomenSimei);
    v.Text("CmENEA_SyomenAddress", r.CmENEA_SyomenAddress);
    v.Text("CmENEA_SyomenTel1", r.CmENEA_SyomenTel1);
    v.Byte("SyomenTel1Flag", r.SyomenTel1Flag);
    v.Text("CmENEA_SyomenTel2", r.CmENEA_SyomenTel2);
    v.Byte("SyomenTel2Flag", r.SyomenTel2Flag);
    v.Text("CmENEA_SyomenTel3", r.CmENEA_SyomenTel3);
    v.Byte("SyomenTel3Flag", r.SyomenTel3Flag);
    v.Text("CmENEA_Zeirishikai", r.CmENEA_Zeirishikai);
    v.Text("CmENEA_Shibumei", r.CmENEA_Shibumei);
    v.Text("CmENEA_TourokuBangou", r.CmENEA_TourokuBangou);
    v.Byte("ZeimuTeisyutsuAri", r.ZeimuTeisyutsuAri);
    v.Text("ZeimuTeisyutsuAriKome", r.ZeimuTeisyutsuAriKome);
    v.Byte("ZeimuTeisyutsuNashi", r.ZeimuTeisyutsuNashi);
    v.Text("CmENEA_IraiMeishou", r.CmENEA_IraiMeishou);
    v.Byte("IraiMeishouFlag", r.IraiMeishouFlag);
    v.Text("CmENEA_IraiAddress", r.CmENEA_IraiAddress);
    v.Byte("IraiAddressFlag", r.IraiAddressFlag);
    v.Text("CmENEA_IraiTel1", r.CmENEA_IraiTel1);
    v.Byte("IraiTel1Flag", r.IraiTel1Flag);
    v.Text("CmENEA_IraiTel2", r.CmENEA_IraiTel2);
    v.Byte("IraiTel2Flag", r.IraiTel2Flag);
    v.Text("CmENEA_IraiTel3", r.CmENEA_IraiTel3);
    v.Byte("IraiTel3Flag", r.IraiTel3Flag);
    // The two columns of a row are visited side by side: row 1 of both, then row 2, up to row 9 in
    // element 8. With the next loop this gives 36 of the 88 columns.
    for (int k = 1; k <= 9; ++k) {
        v.Text(N("ChouboSyoruiMei1_", k), r.ChouboSyoruiMei1[static_cast<size_t>(k - 1)]);
        v.Text(N("SakuseiKisoSyorui", k), r.SakuseiKisoSyorui[static_cast<size_t>(k - 1)]);
    }
    for (int k = 1; k <= 9; ++k) {
        v.Text(N("ChouboSyoruiMei2_", k), r.ChouboSyoruiMei2[static_cast<size_t>(k - 1)]);
        v.Text(N("Bikou", k), r.Bikou[static_cast<size_t>(k - 1)]);
    }
    v.Text("JimuBumon", r.JimuBumon);
    v.Text("JimuGyosyu", r.JimuGyosyu);
    v.Text("JimuYobi1", r.JimuYobi1);
    v.Text("JimuYobi2", r.JimuYobi2);
    QV_VISIT_DATE(v, r, JimuYMD);
    v.Text("JimuZeirishimei", r.JimuZeirishimei);
    QV_VISIT_DATE(v, r, JimuTutiYMD);
    QV_VISIT_DATE(v, r, JimuYoteiYMD);
    v.Long("YousikiVersion", r.YousikiVersion);
}

void CQvZeiHouPart1::_Read(zeiform::FormReader& reader) { VisitColumns(reader, *this); }
void CQvZeiHouPart1::_Write(zeiform::FormWriter& writer) const { VisitColumns(writer, *this); }

// The column list needs an object to visit, so a temporary part is passed; its pDB stays null.
DbTableDef CQvZeiHouPart1::Describe(const char* table) {
    return zeiform::DescribeFormTable(table, CQvZeiHouPart1(table),
                                      [](zeiform::FormLister& v, const CQvZeiHouPart1& r) { VisitColumns(v, r); });
}

// Each run is visited whole before the next one starts: 3 runs of 26 and 4 of 10 make the 118
// columns.
template <class V, class R>
void CQvZeiHouPart2::VisitColumns(V& v, R& r) {
    VisitRun(v, "Kubun", r.Kubun);
    VisitRun(v, "Jikou", r.Jikou);
    VisitRun(v, "Bikou", r.Bikou);
    VisitRun(v, "ZougenJikou", r.ZougenJikou);
    VisitRun(v, "ZougenRiyuu", r.ZougenRiyuu);
    VisitRun(v, "HenkouJikou", r.HenkouJikou);
    VisitRun(v, "HenkouRiyuu", r.HenkouRiyuu);
}

void CQvZeiHouPart2::_Read(zeiform::FormReader& reader) { VisitColumns(reader, *this); }
void CQvZeiHouPart2::_Write(zeiform::FormWriter& writer) const { VisitColumns(writer, *this); }

DbTableDef CQvZeiHouPart2::Describe(const char* table) {
    return zeiform::DescribeFormTable(table, CQvZeiHouPart2(table),
                                      [](zeiform::FormLister& v, const CQvZeiHouPart2& r) { VisitColumns(v, r); });
}

void CQvZeiHouPart3::ClearVersionData(int32_t version) {
    if (version == 2) {
        for (std::string& text : SonotaNew) text.clear();
    } else if (version == 3) {
        // Index 14 is Sonota15, so the loop empties ten texts, up to Sonota24 at index 23. Only
        // the members change; the table follows at the next write.
        for (size_t k = 14; k < Sonota.size(); ++k) Sonota[k].clear();
    }
}

// Five single columns, then B, C and D of entry 1, of entry 2 and so on: 5 + 3 × 24 = 77. The size
// of B bounds all three arrays, which must stay equally long.
template <class V, class R>
void CQvZeiHouLine::VisitColumns(V& v, R& r) {
    v.Text("Aran", r.Aran);
    v.Text("Bran1dan", r.Bran1dan);
    v.Text("Bran2dan", r.Bran2dan);
    v.Text("Cran", r.Cran);
    v.Text("Dran", r.Dran);
    for (size_t k = 0; k < r.TuikaKisaiB.size(); ++k) {
        const int n = static_cast<int>(k + 1);
        v.Text(N("TuikaKisaiB", n), r.TuikaKisaiB[k]);
        v.Text(N("TuikaKisaiC", n), r.TuikaKisaiC[k]);
        v.Text(N("TuikaKisaiD", n), r.TuikaKisaiD[k]);
    }
}

bool CQvZeiHouLine::Read(const CZarnDBAResultSet* resultSet) {
    QV_TRY
    zeiform::FormReader reader(*pDB, resultSet);
    VisitColumns(reader, *this);
    return true;
    QV_CATCH("Read")
}

// Sets no key columns, unlike AddRow of the row parts: the caller adds the row and supplies its
// keys.
bool CQvZeiHouLine::Write(CZarnDBAResultSet* resultSet) const {
    QV_TRY
    zeiform::FormWriter writer(*pDB, resultSet);
    VisitColumns(writer, *this);
    return true;
    QV_CATCH("Write")
}

DbTableDef CQvZeiHouLine::Describe(const char* table) {
    return zeiform::DescribeFormTable(table, CQvZeiHouLine(),
                                      [](zeiform::FormLister& v, const CQvZeiHouLine& r) { VisitColumns(v, r); });
}
