// The tax-agent authority certificate: its row of QvZeimuShoushoN, copies and
// the clearing of the layouts a version does not use.
#include "regional/QvZeimuShoushoN.h"

#include "dataset/TableIO.h"
#include "foundation/QVDB.h"

using zeiform::N;

// Carries a certificate between its object and its table row, copies it onto another certificate,
// and empties the groups that a layout version does not use. VisitColumns is the one list of
// columns: reader, writer and the lister behind Describe walk it, so loading, saving and the table
// definition stay in step. Loading selects the region's row and visits it; saving queues a
// function in FormRows that does the visiting when it is run. YousikiVersion steers what operator=
// copies and what ClearVersionData empties. Reading, writing and deleting go through pDB, so the
// session must be set first.
void CQvZeimuShoushoN_ZeiNen::Clear() {
    *this = CQvZeimuShoushoN_ZeiNen();
    // Emptied after the reset, so a cleared line has no era text whatever a new line starts with;
    // in the other order the initial values would come back.
    JigyoFromGengou.clear();
    JigyoToGengou.clear();
}

// V is the reader, writer or lister, and R is const for the last two. The quoted texts name the
// stored columns, so changing one changes the table, while renaming a member does not.
// IraiMeishouDEF, IraiAddressDEF and Zeimokumei1DEF have no column here and are not restored by a
// read.
template <class V, class R>
void CQvZeimuShoushoN::VisitColumns(V& v, R& r) {
    v.Text("CmENEA_SeiriBangou", r.CmENEA_SeiriBangou);
    v.Text("TeisyutuGengou", r.TeisyutuGengou);
    v.Padded("TeisyutuYY", r.TeisyutuYY);
    v.Padded("TeisyutuMM", r.TeisyutuMM);
    v.Padded("TeisyutuDD", r.TeisyutuDD);
    v.Text("Zeimusyo", r.Zeimusyo);
    v.Text("CmENEA_Meishou", r.CmENEA_Meishou);
    v.Text("CmENEA_JimusyoMeishou", r.CmENEA_JimusyoMeishou);
    v.Text("CmENEA_JimusyoAddress", r.CmENEA_JimusyoAddress);
    v.Text("CmENEA_JimusyoTel1", r.CmENEA_JimusyoTel1);
    v.Text("CmENEA_JimusyoTel2", r.CmENEA_JimusyoTel2);
    v.Text("CmENEA_JimusyoTel3", r.CmENEA_JimusyoTel3);
    v.Text("CmENEA_JimusyoRenraku", r.CmENEA_JimusyoRenraku);
    v.Text("CmENEA_JimusyoRenTel1", r.CmENEA_JimusyoRenTel1);
    v.Text("CmENEA_JimusyoRenTel2", r.CmENEA_JimusyoRenTel2);
    v.Text("CmENEA_JimusyoRenTel3", r.CmENEA_JimusyoRenTel3);
    v.Text("CmENEA_Zeirishikai", r.CmENEA_Zeirishikai);
    v.Text("CmENEA_Shibumei", r.CmENEA_Shibumei);
    v.Text("CmENEA_TourokuBangou", r.CmENEA_TourokuBangou);
    v.Byte("ZeimuZeirishi", r.ZeimuZeirishi);
    v.Byte("ZeimuZeirishihoujin", r.ZeimuZeirishihoujin);
    QV_VISIT_DATE(v, r, ZeimuYMD);
    v.Text("CmENEA_IraiMeishou", r.CmENEA_IraiMeishou);
    v.Byte("IraiMeishouFlag", r.IraiMeishouFlag);
    v.Text("CmENEA_IraiAddress", r.CmENEA_IraiAddress);
    v.Byte("IraiAddressFlag", r.IraiAddressFlag);
    // The telephone of the client is stored as it is in force.
    v.Text("CmENEA_IraiTel1", V::kWrites ? r.IraiTel1DEF : r.CmENEA_IraiTel1);
    v.Byte("IraiTel1Flag", r.IraiTel1Flag);
    // With a writing visitor the column takes IraiTel2DEF; otherwise the member CmENEA_IraiTel2
    // itself is handed over, so a reader can fill it. After saving and loading again,
    // CmENEA_IraiTel2 therefore holds the number that was in force, not the one first entered.
    v.Text("CmENEA_IraiTel2", V::kWrites ? r.IraiTel2DEF : r.CmENEA_IraiTel2);
    v.Byte("IraiTel2Flag", r.IraiTel2Flag);
    v.Text("CmENEA_IraiTel3", V::kWrites ? r.IraiTel3DEF : r.CmENEA_IraiTel3);
    v.Byte("IraiTel3Flag", r.IraiTel3Flag);
    for (int n = 1; n <= 3; ++n) {
        // Column numbers start at 1 and the array at 0: n = 2 pairs the second set of columns with
        // ZeiNen[1].
        auto& line = r.ZeiNen[static_cast<size_t>(n - 1)];
        v.Text(N("Zeimoku", n), line.Zeimoku);
        if (n == 1) v.Byte("Zeimoku1Flag", line.ZeimokuFlag);
        v.Text(N("Nendo", n), line.Nendo);
        if (n == 1) v.Byte("Nendo1Flag", line.NendoFlag);
        v.Text(N("JigyoFromGengou", n), line.JigyoFromGengou);
        v.Text(N("JigyoFromYY", n), line.JigyoFromYY);
        v.Text(N("JigyoFromMM", n), line.JigyoFromMM);
        v.Text(N("JigyoFromDD", n), line.JigyoFromDD);
        v.Text(N("JigyoToGengou", n), line.JigyoToGengou);
        v.Text(N("JigyoToYY", n), line.JigyoToYY);
        v.Text(N("JigyoToMM", n), line.JigyoToMM);
        v.Text(N("JigyoToDD", n), line.JigyoToDD);
        v.Text(N("Nenbun", n), line.Nenbun);
    }
    v.Text("Sonota1", r.Sonota1);
    v.Text("Sonota2", r.Sonota2);
    v.Text("Sonota3", r.Sonota3);
    v.Text("Sonota4", r.Sonota4);
    v.Text("Sonota5", r.Sonota5);
    v.Text("Sonota6", r.Sonota6);
    v.Text("JimuBumon", r.JimuBumon);
    v.Text("JimuGyousyu", r.JimuGyousyu);
    v.Text("JimuYobi", r.JimuYobi);
    v.Text("JimuTabumon", r.JimuTabumon);
    v.Text("JimuKattko", r.JimuKattko);
    v.Byte("KanendoZeimudairi", r.KanendoZeimudairi);
    v.Byte("TyousaDoui", r.TyousaDoui);
    v.Byte("StSinkokuZeimoku", r.StSinkokuZeimoku);
    QV_VISIT_DATE(v, r, StNendo);
    v.Byte("HjZeimoku", r.HjZeimoku);
    QV_VISIT_DATE(v, r, HjJigyoFrom);
    QV_VISIT_DATE(v, r, HjJigyoTo);
    v.Byte("SyZeimoku", r.SyZeimoku);
    QV_VISIT_DATE(v, r, SyJigyoFrom);
    QV_VISIT_DATE(v, r, SyJigyoTo);
    v.Byte("StGensenZeimoku", r.StGensenZeimoku);
    QV_VISIT_DATE(v, r, StJigyoFrom);
    QV_VISIT_DATE(v, r, StJigyoTo);
    v.Text("Zeimokumei1", r.Zeimokumei1);
    v.Byte("Zeimokumei1Flag", r.Zeimokumei1Flag);
    v.Byte("GaitouZeimoku1", r.GaitouZeimoku1);
    v.Text("NenbunOther1", r.NenbunOther1);
    v.Text("Zeimokumei2", r.Zeimokumei2);
    v.Byte("GaitouZeimoku2", r.GaitouZeimoku2);
    v.Text("NenbunOther2", r.NenbunOther2);
    v.Text("Zeimokumei3", r.Zeimokumei3);
    v.Byte("GaitouZeimoku3", r.GaitouZeimoku3);
    v.Text("NenbunOther3", r.NenbunOther3);
    v.Text("Zeimokumei4", r.Zeimokumei4);
    v.Byte("GaitouZeimoku4", r.GaitouZeimoku4);
    v.Text("NenbunOther4", r.NenbunOther4);
    // The version is an ordinary column and gates nothing in this walk: the groups of the other
    // layouts are read and written too. Values left in an unused group therefore reach the table
    // unless ClearVersionData has emptied them.
    v.Long("YousikiVersion", r.YousikiVersion);
    v.Byte("DairininSadame", r.DairininSadame);
    v.Byte("NenbunOther1NenbunFlag", r.NenbunOther1NenbunFlag);
    QV_VISIT_DATE(v, r, NenbunOther1From);
    QV_VISIT_DATE(v, r, NenbunOther1To);
    QV_VISIT_DATE(v, r, NenbunOther1Nenbun);
    v.Byte("NenbunOther2NenbunFlag", r.NenbunOther2NenbunFlag);
    QV_VISIT_DATE(v, r, NenbunOther2From);
    QV_VISIT_DATE(v, r, NenbunOther2To);
    QV_VISIT_DATE(v, r, NenbunOther2Nenbun);
    v.Byte("NenbunOther3NenbunFlag", r.NenbunOther3NenbunFlag);
    QV_VISIT_DATE(v, r, NenbunOther3From);
    QV_VISIT_DATE(v, r, NenbunOther3To);
    QV_VISIT_DATE(v, r, NenbunOther3Nenbun);
    v.Byte("NenbunOther4NenbunFlag", r.NenbunOther4NenbunFlag);
    QV_VISIT_DATE(v, r, NenbunOther4From);
    QV_VISIT_DATE(v, r, NenbunOther4To);
    QV_VISIT_DATE(v, r, NenbunOther4Nenbun);
    v.Byte("TyousaTuuti", r.TyousaTuuti);
    v.Byte("TyousaSetumei", r.TyousaSetumei);
    v.Text("Zeimoku1_MeishoInput", r.Zeimoku1_MeishoInput);
    v.Byte("Zeimoku1_NenbunKubun", r.Zeimoku1_NenbunKubun);
    QV_VISIT_DATE(v, r, Zeimoku1_NenbunFrom);
    QV_VISIT_DATE(v, r, Zeimoku1_NenbunTo);
    v.Text("Zeimoku1_NenbunInput", r.Zeimoku1_NenbunInput);
    v.Text("Zeimoku2_MeishoInput", r.Zeimoku2_MeishoInput);
    v.Byte("Zeimoku2_NenbunKubun", r.Zeimoku2_NenbunKubun);
    QV_VISIT_DATE(v, r, Zeimoku2_NenbunFrom);
    QV_VISIT_DATE(v, r, Zeimoku2_NenbunTo);
    v.Text("Zeimoku2_NenbunInput", r.Zeimoku2_NenbunInput);
    v.Text("Zeimoku3_MeishoInput", r.Zeimoku3_MeishoInput);
    v.Byte("Zeimoku3_NenbunKubun", r.Zeimoku3_NenbunKubun);
    QV_VISIT_DATE(v, r, Zeimoku3_NenbunFrom);
    QV_VISIT_DATE(v, r, Zeimoku3_NenbunTo);
    v.Text("Zeimoku3_NenbunInput", r.Zeimoku3_NenbunInput);
    // The same shift by one as for ZeiNen: n = 3 goes with JuryouJiko[2].
    for (int n = 1; n <= 3; ++n) v.Text(N("JuryouJiko", n), r.JuryouJiko[static_cast<size_t>(n - 1)]);
    QV_VISIT_DATE(v, r, IninYMD);
    v.Byte("IninDairiKubun", r.IninDairiKubun);
    v.Byte("IninNaiyouKubun", r.IninNaiyouKubun);
    v.Text("IninNaiyouInput", r.IninNaiyouInput);
    v.Text("IninIraisya", r.IninIraisya);
}

// Walks a default-constructed certificate, so neither a session nor a stored row is needed to
// obtain the definition.
DbTableDef CQvZeimuShoushoN::Describe() {
    return zeiform::DescribeFormTable(kTable, CQvZeimuShoushoN(),
                                      [](zeiform::FormLister& v, const CQvZeimuShoushoN& r) { VisitColumns(v, r); });
}

// Takes the row on which the result set stands, without moving it or testing for its end; the
// caller does that first. Fields with a column are replaced, the others stay as they were.
bool CQvZeimuShoushoN::Read(const CZarnDBAResultSet* resultSet) {
    QV_TRY
    zeiform::FormReader reader(*pDB, resultSet);
    VisitColumns(reader, *this);
    return true;
    QV_CATCH("Read")
}

// The row is found by tiikiNaibuCode alone; the unnamed first parameter plays no part.
bool CQvZeimuShoushoN::Read(const std::string&, const std::string& tiikiNaibuCode) {
    QV_TRY
    auto rs = zeiform::SelectRegion(*pDB, kTable, tiikiNaibuCode);
    // Without a row the certificate keeps its present values and the result is still true, so true
    // does not tell that something was loaded. With several rows only the first is taken.
    if (!rs->IsEOF()) Read(rs.get());
    return true;
    QV_CATCH("Read")
}

// Saves this one certificate. CQVTiiki::Write does not come through here: it calls AddRows on the
// forms of its regions and rewrites the tables together.
bool CQvZeimuShoushoN::Write(const std::string& code, const std::string& tiikiNaibuCode) {
    QV_TRY
    zeiform::FormRows rows;
    AddRows(rows, code, tiikiNaibuCode);
    // The table is named apart from the collected rows, and tiikiNaibuCode tells the call which
    // region is being rewritten.
    zeiform::RewriteRegion(*pDB, rows, {kTable}, tiikiNaibuCode);
    return true;
    QV_CATCH("Write")
}

// Only queues the row; no column is set until the stored function is run with a result set.
void CQvZeimuShoushoN::AddRows(zeiform::FormRows& rows, const std::string& code,
                               const std::string& tiikiNaibuCode) const {
    // The two codes are captured by value, but the certificate by its pointer. It must outlive the
    // queued rows, and a change made to it before they are written still goes into the table.
    rows.Add(kTable, [this, code, tiikiNaibuCode](CZarnDBAResultSet* rs) {
        // The region codes are not among the visited columns, since the certificate does not hold
        // them; they have to come from the caller and are set here beside the data.
        zeiform::SetKeys(*pDB, rs, tiikiNaibuCode, 0, code);
        zeiform::FormWriter writer(*pDB, rs);
        VisitColumns(writer, *this);
    });
}

bool CQvZeimuShoushoN::Delete(const std::string& tiikiNaibuCode) {
    // The code is bound to the placeholder instead of being joined into the condition, so quotes
    // in it need no escaping. The object in memory keeps its values.
    QV_TRY
    tableio::DeleteDataKey(*pDB, kTable, "TiikiNaibuCode=?", {CZarnDBAParam(tiikiNaibuCode)});
    return true;
    QV_CATCH("Delete")
}

namespace {

// Members of the layouts; each copies or empties one group of the row.
void CopyVersion2(CQvZeimuShoushoN& to, const CQvZeimuShoushoN& from) {
    // Ticks and periods, the tax items 1 to 4 and their years.
    to.KanendoZeimudairi = from.KanendoZeimudairi;
    to.TyousaDoui = from.TyousaDoui;
    to.StSinkokuZeimoku = from.StSinkokuZeimoku;
// Builds four member names from a stem: StNendo copies StNendoGengou, StNendoYY, StNendoMM and
// StNendoDD. The semicolons are part of the macro, so its uses carry none. CopyVersion3 uses it
// too and undefines it at its end, so the two functions must keep their order.
#define QV_COPY_DATE(stem)                  \
    to.stem##Gengou = from.stem##Gengou;    \
    to.stem##YY = from.stem##YY;            \
    to.stem##MM = from.stem##MM;            \
    to.stem##DD = from.stem##DD;
    QV_COPY_DATE(StNendo)
    to.HjZeimoku = from.HjZeimoku;
    QV_COPY_DATE(HjJigyoFrom)
    QV_COPY_DATE(HjJigyoTo)
    to.SyZeimoku = from.SyZeimoku;
    QV_COPY_DATE(SyJigyoFrom)
    QV_COPY_DATE(SyJigyoTo)
    to.StGensenZeimoku = from.StGensenZeimoku;
    QV_COPY_DATE(StJigyoFrom)
    QV_COPY_DATE(StJigyoTo)
    to.Zeimokumei1 = from.Zeimokumei1;
    to.Zeimokumei1Flag = from.Zeimokumei1Flag;
    // Has no column, so assignment is the way this text passes from one certificate to another; a
    // copy made through the table would lack it.
    to.Zeimokumei1DEF = from.Zeimokumei1DEF;
    to.GaitouZeimoku1 = from.GaitouZeimoku1;
    to.NenbunOther1 = from.NenbunOther1;
    to.Zeimokumei2 = from.Zeimokumei2;
    to.GaitouZeimoku2 = from.GaitouZeimoku2;
    to.NenbunOther2 = from.NenbunOther2;
    to.Zeimokumei3 = from.Zeimokumei3;
    to.GaitouZeimoku3 = from.GaitouZeimoku3;
    to.NenbunOther3 = from.NenbunOther3;
    to.Zeimokumei4 = from.Zeimokumei4;
    to.GaitouZeimoku4 = from.GaitouZeimoku4;
    to.NenbunOther4 = from.NenbunOther4;
    to.NenbunOther1NenbunFlag = from.NenbunOther1NenbunFlag;
    QV_COPY_DATE(NenbunOther1From)
    QV_COPY_DATE(NenbunOther1To)
    QV_COPY_DATE(NenbunOther1Nenbun)
    to.NenbunOther2NenbunFlag = from.NenbunOther2NenbunFlag;
    QV_COPY_DATE(NenbunOther2From)
    QV_COPY_DATE(NenbunOther2To)
    QV_COPY_DATE(NenbunOther2Nenbun)
    to.NenbunOther3NenbunFlag = from.NenbunOther3NenbunFlag;
    QV_COPY_DATE(NenbunOther3From)
    QV_COPY_DATE(NenbunOther3To)
    QV_COPY_DATE(NenbunOther3Nenbun)
    to.NenbunOther4NenbunFlag = from.NenbunOther4NenbunFlag;
    QV_COPY_DATE(NenbunOther4From)
    QV_COPY_DATE(NenbunOther4To)
    QV_COPY_DATE(NenbunOther4Nenbun)
}

// The same fields that ClearVersionData empties for version 2. A field added to this group belongs
// in both places.
void CopyVersion3(CQvZeimuShoushoN& to, const CQvZeimuShoushoN& from) {
    to.TyousaTuuti = from.TyousaTuuti;
    to.TyousaSetumei = from.TyousaSetumei;
    to.Zeimoku1_MeishoInput = from.Zeimoku1_MeishoInput;
    to.Zeimoku1_NenbunKubun = from.Zeimoku1_NenbunKubun;
    QV_COPY_DATE(Zeimoku1_NenbunFrom)
    QV_COPY_DATE(Zeimoku1_NenbunTo)
    to.Zeimoku1_NenbunInput = from.Zeimoku1_NenbunInput;
    to.Zeimoku2_MeishoInput = from.Zeimoku2_MeishoInput;
    to.Zeimoku2_NenbunKubun = from.Zeimoku2_NenbunKubun;
    QV_COPY_DATE(Zeimoku2_NenbunFrom)
    QV_COPY_DATE(Zeimoku2_NenbunTo)
    to.Zeimoku2_NenbunInput = from.Zeimoku2_NenbunInput;
    to.Zeimoku3_MeishoInput = from.Zeimoku3_MeishoInput;
    to.Zeimoku3_NenbunKubun = from.Zeimoku3_NenbunKubun;
    QV_COPY_DATE(Zeimoku3_NenbunFrom)
    QV_COPY_DATE(Zeimoku3_NenbunTo)
    to.Zeimoku3_NenbunInput = from.Zeimoku3_NenbunInput;
    to.JuryouJiko = from.JuryouJiko;
    QV_COPY_DATE(IninYMD)
    to.IninDairiKubun = from.IninDairiKubun;
    to.IninNaiyouKubun = from.IninNaiyouKubun;
    to.IninNaiyouInput = from.IninNaiyouInput;
    to.IninIraisya = from.IninIraisya;
#undef QV_COPY_DATE
}

}  // namespace

CQvZeimuShoushoN& CQvZeimuShoushoN::operator=(const CQvZeimuShoushoN& source) {
    // Assigning a certificate to itself ends here, with nothing touched.
    if (this == &source) return *this;
    // Both versions are taken before anything is copied, because YousikiVersion is overwritten
    // further down while the choice of groups depends on what this certificate was before. With
    // mine = 2 and theirs = 3, the version 2 and version 3 groups are copied, ZeiNen is not, and
    // the version becomes 3.
    const int32_t mine = YousikiVersion;
    const int32_t theirs = source.YousikiVersion;
    // Header, office and client, with the client's values in force.
    CmENEA_SeiriBangou = source.CmENEA_SeiriBangou;
    TeisyutuGengou = source.TeisyutuGengou;
    TeisyutuYY = source.TeisyutuYY;
    TeisyutuMM = source.TeisyutuMM;
    TeisyutuDD = source.TeisyutuDD;
    Zeimusyo = source.Zeimusyo;
    CmENEA_Meishou = source.CmENEA_Meishou;
    CmENEA_JimusyoMeishou = source.CmENEA_JimusyoMeishou;
    CmENEA_JimusyoAddress = source.CmENEA_JimusyoAddress;
    CmENEA_JimusyoTel1 = source.CmENEA_JimusyoTel1;
    CmENEA_JimusyoTel2 = source.CmENEA_JimusyoTel2;
    CmENEA_JimusyoTel3 = source.CmENEA_JimusyoTel3;
    CmENEA_JimusyoRenraku = source.CmENEA_JimusyoRenraku;
    CmENEA_JimusyoRenTel1 = source.CmENEA_JimusyoRenTel1;
    CmENEA_JimusyoRenTel2 = source.CmENEA_JimusyoRenTel2;
    CmENEA_JimusyoRenTel3 = source.CmENEA_JimusyoRenTel3;
    CmENEA_Zeirishikai = source.CmENEA_Zeirishikai;
    CmENEA_Shibumei = source.CmENEA_Shibumei;
    CmENEA_TourokuBangou = source.CmENEA_TourokuBangou;
    ZeimuZeirishi = source.ZeimuZeirishi;
    ZeimuZeirishihoujin = source.ZeimuZeirishihoujin;
    ZeimuYMDGengou = source.ZeimuYMDGengou;
    ZeimuYMDYY = source.ZeimuYMDYY;
    ZeimuYMDMM = source.ZeimuYMDMM;
    ZeimuYMDDD = source.ZeimuYMDDD;
    CmENEA_IraiMeishou = source.CmENEA_IraiMeishou;
    IraiMeishouFlag = source.IraiMeishouFlag;
    IraiMeishouDEF = source.IraiMeishouDEF;
    CmENEA_IraiAddress = source.CmENEA_IraiAddress;
    IraiAddressFlag = source.IraiAddressFlag;
    IraiAddressDEF = source.IraiAddressDEF;
    CmENEA_IraiTel1 = source.CmENEA_IraiTel1;
    IraiTel1Flag = source.IraiTel1Flag;
    // Needed beside CmENEA_IraiTel1: the writer stores the DEF text, so without this line the copy
    // would save the telephone it had before.
    IraiTel1DEF = source.IraiTel1DEF;
    CmENEA_IraiTel2 = source.CmENEA_IraiTel2;
    IraiTel2Flag = source.IraiTel2Flag;
    IraiTel2DEF = source.IraiTel2DEF;
    CmENEA_IraiTel3 = source.CmENEA_IraiTel3;
    IraiTel3Flag = source.IraiTel3Flag;
    IraiTel3DEF = source.IraiTel3DEF;
    // The three lines pass over only between two certificates of version 0; otherwise this one
    // keeps its own lines.
    if (mine == 0 && theirs == 0) ZeiNen = source.ZeiNen;
    Sonota1 = source.Sonota1;
    Sonota2 = source.Sonota2;
    Sonota3 = source.Sonota3;
    Sonota4 = source.Sonota4;
    Sonota5 = source.Sonota5;
    Sonota6 = source.Sonota6;
    JimuBumon = source.JimuBumon;
    JimuGyousyu = source.JimuGyousyu;
    JimuYobi = source.JimuYobi;
    JimuTabumon = source.JimuTabumon;
    JimuKattko = source.JimuKattko;
    // The counterpart of the ZeiNen test: both sides must be at version 1 or later. If one side is
    // 0 and the other is not, neither ZeiNen nor this group is copied.
    if (mine >= 1 && theirs >= 1) CopyVersion2(*this, source);
    // Copied whatever the two versions are, so a version 2 certificate can receive values here
    // that its layout does not use; ClearVersionData empties them.
    CopyVersion3(*this, source);
    // From here on the certificate counts as the source's version, also when a group above was
    // skipped.
    YousikiVersion = source.YousikiVersion;
    DairininSadame = source.DairininSadame;
    // The session comes along with the data and replaces the one given by SetDB. Assigning from a
    // certificate that has none leaves this one without a session, and one must be set before it
    // reads or writes.
    pDB = source.pDB;
    return *this;
}

// Works by the present YousikiVersion, so the version must be set before the call. Versions other
// than 2 and 3 leave the certificate unchanged.
void CQvZeimuShoushoN::ClearVersionData() {
    auto clearDate = [](std::string& era, std::string& year, std::string& month, std::string& day) {
        era.clear(), year.clear(), month.clear(), day.clear();
    };
// Here the stem names members of this object, and the semicolon is written at each use, unlike in
// QV_COPY_DATE.
#define QV_CLEAR_DATE(stem) clearDate(stem##Gengou, stem##YY, stem##MM, stem##DD)
    if (YousikiVersion == 2) {
        TyousaTuuti = TyousaSetumei = 0;
        Zeimoku1_NenbunKubun = Zeimoku2_NenbunKubun = Zeimoku3_NenbunKubun = 0;
        // The list holds addresses so that the members themselves are emptied; a list of strings
        // would hold copies, and clearing those would change nothing.
        for (std::string* text : {&Zeimoku1_MeishoInput, &Zeimoku1_NenbunInput, &Zeimoku2_MeishoInput,
                                  &Zeimoku2_NenbunInput, &Zeimoku3_MeishoInput, &Zeimoku3_NenbunInput,
                                  &IninNaiyouInput, &IninIraisya})
            text->clear();
        QV_CLEAR_DATE(Zeimoku1_NenbunFrom);
        QV_CLEAR_DATE(Zeimoku1_NenbunTo);
        QV_CLEAR_DATE(Zeimoku2_NenbunFrom);
        QV_CLEAR_DATE(Zeimoku2_NenbunTo);
        QV_CLEAR_DATE(Zeimoku3_NenbunFrom);
        QV_CLEAR_DATE(Zeimoku3_NenbunTo);
        for (std::string& text : JuryouJiko) text.clear();
        QV_CLEAR_DATE(IninYMD);
        IninDairiKubun = IninNaiyouKubun = 0;
    } else if (YousikiVersion == 3) {
        // Reaches beyond the group of CopyVersion2: the JimusyoRenraku contact fields and Sonota4
        // to Sonota6 belong to the part that operator= copies for any version. The periods
        // StNendo, HjJigyo, SyJigyo and StJigyo and their ticks are left alone.
        for (std::string* text : {&CmENEA_JimusyoRenraku, &CmENEA_JimusyoRenTel1, &CmENEA_JimusyoRenTel2,
                                  &CmENEA_JimusyoRenTel3, &Sonota4, &Sonota5, &Sonota6, &Zeimokumei1, &NenbunOther1,
                                  &Zeimokumei2, &Zeimokumei3, &Zeimokumei4, &NenbunOther2, &NenbunOther3,
                                  &NenbunOther4})
            text->clear();
        Zeimokumei1Flag = 0;
        // The group is not all zero after clearing, so a test for unused tax items cannot expect 0
        // in this field.
        GaitouZeimoku1 = 1;
        GaitouZeimoku2 = GaitouZeimoku3 = GaitouZeimoku4 = 0;
        NenbunOther1NenbunFlag = NenbunOther2NenbunFlag = NenbunOther3NenbunFlag = NenbunOther4NenbunFlag = 0;
        QV_CLEAR_DATE(NenbunOther1From);
        QV_CLEAR_DATE(NenbunOther1To);
        QV_CLEAR_DATE(NenbunOther1Nenbun);
        QV_CLEAR_DATE(NenbunOther2From);
        QV_CLEAR_DATE(NenbunOther2To);
        QV_CLEAR_DATE(NenbunOther2Nenbun);
        QV_CLEAR_DATE(NenbunOther3From);
        QV_CLEAR_DATE(NenbunOther3To);
        QV_CLEAR_DATE(NenbunOther3Nenbun);
        QV_CLEAR_DATE(NenbunOther4From);
        QV_CLEAR_DATE(NenbunOther4To);
        QV_CLEAR_DATE(NenbunOther4Nenbun);
    }
#undef QV_CLEAR_DATE
}
