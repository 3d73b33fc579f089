// The business profile: defaults, its tables read and written, interim date and month rebuild.
#include "dataset/QVKanyosaki.h"

#include <string>

#include "dataset/KanyosakiColumns.h"
#include "dataset/QVData.h"
#include "dataset/TableIO.h"
#include "foundation/QVDB.h"
#include "foundation/QVFunc.h"
#include "foundation/QVRegist.h"
#include "foundation/QVYMDCalc.h"

namespace {

// Builds, loads, stores and re-dates one profile record. Table access goes through two templates,
// ReadBlock and WriteBlock, that hand a column reader or a column writer to the same visitor
// function, so both directions share one column list. The main table is read on its own path,
// because its row must exist and its values are corrected against the business master; a report
// table without a row falls back to the default record made in the constructor. SetDB has to come
// before any table access, and SetData before any step that needs the date calculator.
void SetGrouping(int32_t& kubun1, int32_t& umu1, int32_t kubun, int32_t umu) {
    kubun1 = kubun;
    umu1 = umu;
}

// The report blocks need no common base type: a block fits when it has fields of these five names.
template <class B>
void SetOrderAndChoices(B& b) {
    b.Syuturyokujyun = b.SyutuYmdSort = 1;
    b.PRChoiceSisansyurui = b.PRChoiceHonsiten = b.PRChoiceBumon = 1;
}

// Sets the choices without the output order. Callers whose block also has an order set it
// themselves, as the GensonInfo part of SetReportDefaults does.
template <class B>
void SetChoices(B& b) {
    b.PRChoiceSisansyurui = b.PRChoiceHonsiten = b.PRChoiceBumon = 1;
}

template <class B>
void SetLeaseKinds(B& b) {
    b.ShoyuukenitenKubun = b.ShoyuukennitengaiBaibaiKubun = b.ShoyuukennitengaiChintaishakuKubun = 1;
    b.OperatingKubun = 1;
}

// Names only the values that differ from zero or empty, so it relies on SetKanyosakiDefaults
// having reset the whole record just before. Called on a used record, it would leave old values in
// the fields it does not name.
void SetReportDefaults(KANYOSAKIDATA& k) {
    k.ShiwakeData.TyouseigakuKubun = 1;

    SetOrderAndChoices(k.ShougakuInfo);
    SetOrderAndChoices(k.JyokyosaimuInfo);

    LEASEBUKKENDAICHOINFO& daicho = k.LeaseBukkenDaichoInfo;
    daicho.SyuukeiKubun1 = 1;
    SetOrderAndChoices(daicho);
    SetLeaseKinds(daicho);

    GETUJILEASEINFO& getuji = k.GetujiLeaseInfo;
    getuji.SyuukeiKubun1 = 1;
    SetOrderAndChoices(getuji);
    getuji.SisanBunruiSyukei = 1;
    SetLeaseKinds(getuji);

    SetOrderAndChoices(k.LeaseSaimuHensaiyoteiInfo);
    SetLeaseKinds(k.LeaseSaimuHensaiyoteiInfo);

    GETUGAKUINFO& getugaku = k.GetugakuInfo;
    SetGrouping(getugaku.SyuukeiKubun1, getugaku.SyuukeiUmu1, 1, 1);
    SetChoices(getugaku);
    getugaku.CalcGetujiRuikei = getugaku.CalcKessannKubun = getugaku.JyokyoSaimuKubun = 1;
    getugaku.IkkatuKubun = getugaku.ShougakuKubun = 2;
    getugaku.SisanBunruiSyukei = 1;
    getugaku.SelectGetugaku1 = 1;

    SHOUKYAKUYOTEIINFO& yotei = k.ShoukyakuyoteiInfo;
    yotei.SyuturyokuKikan = 10;
    SetGrouping(yotei.SyuukeiKubun1, yotei.SyuukeiUmu1, 1, 1);
    SetChoices(yotei);
    yotei.SisanBunruiSyukei = yotei.JyokyoSaimuKubun = 1;
    yotei.SelectYotei1 = 1;

    KICYUSYUTOKUINFO& syutoku = k.KicyuSyutokuInfo;
    SetGrouping(syutoku.SyuukeiKubun1, syutoku.SyuukeiUmu1, 1, 1);
    SetChoices(syutoku);
    syutoku.CalcKessannKubun = syutoku.HishoukyakuKubun = syutoku.SisanBunruiSyukei = 1;
    syutoku.Syuturyokujyun = syutoku.SyutuYmdSort = 1;

    KICYUJYOKYAKUKUINFO& jyokyaku = k.KicyuJyokyakukuInfo;
    SetGrouping(jyokyaku.SyuukeiKubun1, jyokyaku.SyuukeiUmu1, 1, 1);
    SetChoices(jyokyaku);
    jyokyaku.CalcKessannKubun = jyokyaku.SisanBunruiSyukei = 1;
    jyokyaku.Syuturyokujyun = jyokyaku.SyutuYmdSort = 1;

    GENSONINFO& genson = k.GensonInfo;
    // This block starts with grouping 6, where the other blocks filled through SetGrouping in this
    // function start with 1.
    SetGrouping(genson.SyuukeiKubun1, genson.SyuukeiUmu1, 6, 1);
    SetChoices(genson);
    genson.PRChoiceGenson = 1;
    genson.Syuturyokujyun = genson.SyutuYmdSort = 1;

    KENSAKUJOUKEN& kensaku = k.Kensakujouken;
    // The unit text and the ShoukyakuhouhouPRFlag array get these values only here.
    // ResetSearchConditions, which CopyData uses, sets the same choice flags but leaves these two
    // as a new KENSAKUJOUKEN has them.
    kensaku.TaiyouNennsuuTani = "年";
    kensaku.PRChoiceSisansyurui = kensaku.PRChoiceShoukyakuHouhou = kensaku.PRChoiceHonsiten = 1;
    kensaku.PRChoiceBumon = kensaku.PRChoiceTiiki = kensaku.PRChoiceTiikiZenkai = 1;
    kensaku.ChoiceHonsitenNasiFlag = kensaku.ChoiceBumonNasiFlag = 1;
    kensaku.ChoiceTiikiNasiFlag = kensaku.ChoiceTiikiZenkaiNasiFlag = 1;
    // The loop variable is a reference; a plain int32_t would change copies and leave the array as
    // it was.
    for (int32_t& flag : kensaku.ShoukyakuhouhouPRFlag) flag = 1;
}

// A single-row report-setting table: a missing row gives the block its defaults.
template <class Block, class Visit>
void ReadBlock(CQVDB& db, const char* table, Block& block, const Block& defaults, Visit visit) {
    auto rs = tableio::SelectDataKey(db, table);
    if (rs->IsEOF()) {
        // The whole block is replaced, so values from an earlier read do not linger when the row
        // is missing.
        block = defaults;
        return;
    }
    // There is no move to a next row: the first row found fills the block.
    tableio::ColumnReader reader(db, rs.get());
    visit(reader, block);
}

// The count of 1 asks for a single row, which is why the callback ignores its row number. The
// block arrives const here and changeable in ReadBlock, so a visitor has to accept both forms.
template <class Block, class Visit>
void WriteBlock(CQVDB& db, const char* table, const Block& block, Visit visit) {
    tableio::RewriteDataKey(db, table, 1, [&](CZarnDBAResultSet* out, int32_t) {
        tableio::ColumnWriter writer(db, out);
        visit(writer, block);
        // The data key is not part of the block, so it is set beside the visited columns;
        // SelectDataKey finds the row by it on the next read.
        db.SetColumnLong(out, "Y7DataKey", db.GetDataKey());
    });
}

}  // namespace

void SetKanyosakiDefaults(KANYOSAKIDATA& k, int32_t getujiHasuuSyori) {
    // The reset has to come first, because everything below sets only the fields whose default is
    // not zero or empty.
    k = KANYOSAKIDATA{};
    k.HojinKojinKubun = 1;
    k.CyukanCalcKubun = 1;
    k.SisanSyuruiLength = 2;
    k.SisanLength = 4;
    k.IkkatuSisanLength = 4;
    k.HonsitenLength = 4;
    k.BumonLength = 2;
    k.GensonGroupLength = 2;
    k.TiikiLength = 2;
    k.HasuuSyoukyaku = 1;
    k.HasuuZanzon = 2;
    k.HasuuLease = 3;
    k.BukatsuLength = 2;
    k.IdouTukiKeijyou = 1;
    k.SisanListNarabijyun = k.LeaseSisanListNarabijyun = 1;

    k.DaiChouhyouSyurui = 1;
    SetGrouping(k.DaiSyuukeiKubun1, k.DaiSyuukeiUmu1, 1, 1);
    k.DaiSyuturyokujyun = k.DaiSyutuYmdSort = k.DaiSisanBunruiSyukei = k.DaiHishoukyakuKubun = 1;
    k.DaiPRChoiceSisansyurui = k.DaiPRChoiceHonsiten = k.DaiPRChoiceBumon = k.DaiSyukeiJyokyakuKubun = 1;
    const char* const titles[4] = {"固定資産台帳 兼 減価償却計算書", "固定資産台帳 兼 減価償却計算書（詳細形式）",
                                   "固定資産台帳 兼 減価償却計算書（別表形式）",
                                   "固定資産台帳 兼 減価償却計算書（詳細形式２）"};
    // Integer division gives each title to two neighbouring entries: i = 0 and 1 take titles[0], i
    // = 2 and 3 take titles[1], and i = 6 and 7 take titles[3].
    for (int i = 0; i < 8; ++i) k.DaiChouhyoumei[i] = titles[i / 2];
    k.DaiCalcKessannKubun = k.DaiPRKafusokuKubun = k.DaiJyokyosaimuKubun = 1;

    k.BepMeishouJyoudan = 4;
    k.BepMeishouGedan = 1;
    SetGrouping(k.BepSyuukeiKubun1, k.BepSyuukeiUmu1, 1, 1);
    k.BepPRChoiceSisansyurui = k.BepPRIkkatuShoukyaku = k.BepSyuturyokujyun = 1;
    k.BepSyutuYmdSort = k.BepSyukeiJyokyakuKubun = k.BepPRShougakuKubun = 1;
    k.ShoukyakuHousiki = 1;

    // Grouping starts at 5 here, unlike the Dai and Bep groupings above, which start at 1.
    SetGrouping(k.IkkatuSyuukeiKubun1, k.IkkatuSyuukeiUmu1, 5, 1);
    k.IkkatuSyuturyokujyun = k.IkkatuSyutuYmdSort = 1;
    k.IkkatuPRChoiceHonsiten = k.IkkatuPRChoiceBumon = 1;

    SetReportDefaults(k);

    k.IkkatuAutoCalc = 1;
    k.KessansyoRendousaki = 1;
    k.HasuuGetujiSyori = getujiHasuuSyori;
    k.HasuuGetujiCalc = 1;
    k.HasuuYuukyuuMonth = 1;
}

CQVKanyosaki::CQVKanyosaki() {
    // The value name has its two words the other way round from the column.
    int32_t getujiHasuuSyori = 0;
    {
        // The inner block ends the life of the settings object before the defaults are built; only
        // the number read from it is carried out.
        CQVRegist regist("DORVI", "Qv72", 0);
        regist.GetValue("Environment", getujiHasuuSyori, "GetujiHasuuSyori");
    }
    SetKanyosakiDefaults(m_Default, getujiHasuuSyori);
}

// Table access in this class goes through this check, so a missing SetDB ends in an exception
// instead of a null access. It is const, yet it hands out a changeable database, since only the
// pointer belongs to this object.
CQVDB& CQVKanyosaki::DB() const {
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    return *m_pDB;
}

// Two things can be missing, the data set or its calculator. Both raise the same text, so the
// message alone does not tell which one it was.
CQVYMDCalc& CQVKanyosaki::YMDCalc() const {
    if (!m_pData || !m_pData->GetYMDCalc()) throw MakeException("CQVDATA NULL POINTER");
    return *m_pData->GetYMDCalc();
}

// Takes the business kind from the open database, not from the record, since the record's own copy
// is not filled yet while the main table is being read. Any kind other than 2 is passed on as 1.
WAREKIDATA CQVKanyosaki::_fnCalcCyuukannYMD(const WAREKIDATA& from, const WAREKIDATA& to) {
    QV_TRY
    return _fnCyuukannOf(DB().GetDataInfo().HojinKojinKubun == 2 ? 2 : 1, from, to);
    QV_CATCH("_fnCalcCyuukannYMD")
}

// For a corporation with the year 20230401 to 20240331, twelve months from the start end on
// 20240331, which matches, so the result is 20230930. A result with YMD 0 means there is no
// interim date, and callers test for that.
WAREKIDATA CQVKanyosaki::_fnCyuukannOf(int32_t hojinKojin, const WAREKIDATA& from, const WAREKIDATA& to) {
    QV_TRY
    WAREKIDATA result;
    if (hojinKojin != 1 || from.YMD == 0) return result;
    // YMD holds the date as one decimal number: 20230401 / 10000 is 2023, 20230401 / 100 % 100 is
    // 4, and 20230401 % 100 is 1.
    const CFmDate start(from.YMD / 10000, from.YMD / 100 % 100, from.YMD % 100);
    // A year that is shorter or longer than twelve months, such as the first one after founding,
    // leaves here with the empty date.
    if (CQVYMDCalc::AddMonths(start, 12).GetYMD() != to.YMD) return result;
    result.YMD = CQVYMDCalc::AddMonths(start, 6).GetYMD();
    // The calculator completes the date from its YMD, so this has to follow the assignment. It is
    // also the first point that needs the data set; the early returns above work without one.
    YMDCalc().SetWareki(&result);
    return result;
    QV_CATCH("_fnCyuukannOf")
}

namespace {

// The narrowing of a lease report: selectors 0, texts empty, date bounds zero.
template <class B>
void ClearLeaseFilter(B& b) {
    b.ShiborikomiSisanCodeKubun = b.ShiborikomiSisanMeishouKubun = b.ShiborikomiKeiyakubangouKubun = 0;
    b.ShiborikomiSisanCode1.clear();
    b.ShiborikomiSisanBukatuCode1.clear();
    b.ShiborikomiSisanCode2.clear();
    b.ShiborikomiSisanBukatuCode2.clear();
    b.ShiborikomiSisanMeishou.clear();
    b.ShiborikomiKeiyakubangou.clear();
}

// Kept apart from ClearLeaseFilter because CopyData applies it to two of the three lease blocks;
// GetujiLeaseInfo gets only the common part.
template <class B>
void ClearContractStartFilter(B& b) {
    b.ShiborikomiKeiyakuKaishibiKubun = 0;
    b.ShiborikomiKeiyakuKaishibi1 = b.ShiborikomiKeiyakuKaishibi2 = WAREKIDATA{};
}

void ResetSearchConditions(KENSAKUJOUKEN& k) {
    // Wipes texts, codes and bounds in one step; the flags whose resting value is 1 must then be
    // set again, or the search would start with these choices off.
    k = KENSAKUJOUKEN{};
    k.PRChoiceSisansyurui = k.PRChoiceShoukyakuHouhou = k.PRChoiceHonsiten = k.PRChoiceBumon = 1;
    k.PRChoiceTiiki = k.PRChoiceTiikiZenkai = 1;
    k.ChoiceHonsitenNasiFlag = k.ChoiceBumonNasiFlag = k.ChoiceTiikiNasiFlag = k.ChoiceTiikiZenkaiNasiFlag = 1;
}

}  // namespace

// Changes the record in memory only, so a Write has to follow for the new year to be stored. The
// year in the record must already be the new one, because each date below is taken from it.
void CQVKanyosaki::CopyData(WAREKIDATA previousFrom) {
    QV_TRY
    KANYOSAKIDATA& k = m_Data;
    const WAREKIDATA first = k.JigyonendoFrom;
    const WAREKIDATA last = k.JigyonendoTo;

    k.DaiKeisanSiteibiYMD = k.BepKeisanSiteibi = k.IkkatuKeisanSiteibi = last;
    k.ShougakuInfo.KeisanSiteibi = k.JyokyosaimuInfo.KeisanSiteibi = last;
    k.LeaseBukkenDaichoInfo.KeisanSiteibi = k.GensonInfo.KeisanSiteibi = last;

    k.GetujiLeaseInfo.KeisanSiteibiFrom = first;
    k.GetujiLeaseInfo.KeisanSiteibiTo = last;
    k.ShiwakeData.OutputKikan = 0;
    k.ShiwakeData.OutputKikanFrom = first;
    k.ShiwakeData.OutputKikanTo = last;
    k.GetugakuInfo.KeisanSiteibiFrom = first;
    k.GetugakuInfo.KeisanSiteibiTo = last;
    // Goes back to the same value as in SetReportDefaults, so another choice made in the closed
    // year is not carried over.
    k.GetugakuInfo.CalcKessannKubun = 1;

    ClearLeaseFilter(k.GetujiLeaseInfo);
    ClearLeaseFilter(k.LeaseSaimuHensaiyoteiInfo);
    ClearContractStartFilter(k.LeaseSaimuHensaiyoteiInfo);
    LEASEBUKKENDAICHOINFO& daicho = k.LeaseBukkenDaichoInfo;
    ClearLeaseFilter(daicho);
    ClearContractStartFilter(daicho);
    // Each selector is cleared together with its pair of bounds below, so no date of the old year
    // stays behind a selector that is switched on again later.
    daicho.ShiborikomiKeiyakuShuuryoubiKubun = daicho.ShiborikomiShiharaiKaishibiKubun = 0;
    daicho.ShiborikomiKaiyakuNengappiKubun = 0;
    daicho.ShiborikomiKeiyakuShuuryoubi1 = daicho.ShiborikomiKeiyakuShuuryoubi2 = WAREKIDATA{};
    daicho.ShiborikomiShiharaiKaishibi1 = daicho.ShiborikomiShiharaiKaishibi2 = WAREKIDATA{};
    daicho.ShiborikomiKaiyakuNengappi1 = daicho.ShiborikomiKaiyakuNengappi2 = WAREKIDATA{};
    daicho.ShiborikomiBikou1Kubun = daicho.ShiborikomiBikou2Kubun = daicho.ShiborikomiBikou3Kubun = 0;
    daicho.ShiborikomiBikouKubun = 0;
    daicho.ShiborikomiBikou1.clear();
    daicho.ShiborikomiBikou2.clear();
    daicho.ShiborikomiBikou3.clear();

    ResetSearchConditions(k.Kensakujouken);

    // Uses the kind in the record itself, and _fnCyuukannOf accepts only an exact 1 here; the
    // mapping of other kinds to 1 happens in _fnCalcCyuukannYMD alone.
    k.CyuukannYMD = _fnCyuukannOf(k.HojinKojinKubun, first, last);
    // Without an interim date the field is emptied except for its era, which is set to the latest
    // one. YMD stays 0, so tests for a missing date still work.
    if (k.CyuukannYMD.YMD == 0) {
        k.CyuukannYMD = WAREKIDATA{};
        k.CyuukannYMD.Era = GetEraCodeOf("最新");
    }

    const CQVYMDCalc& calc = YMDCalc();
    // Only the Western years of the two first days are compared. From 20220401 to 20230401 the
    // submission date is cleared; after a short year, from 20230401 to 20231001, both are 2023 and
    // it is kept.
    if (calc.GetSeirekiYear(&previousFrom) != calc.GetSeirekiYear(&first)) {
        k.TeisyutuGengou = k.TeisyutuYY = k.TeisyutuMM = k.TeisyutuDD = 0;
    }
    QV_CATCH("CopyData")
}

// Usable only once the record's own JigyonendoFrom and JigyonendoTo are filled. During the read of
// the main table they are not, so that path passes the master's year to the other form.
int32_t CQVKanyosaki::RebuildTukiTable(CQVYMDCalc& calc) {
    QV_TRY
    return RebuildTukiTable(calc, m_Data.JigyonendoFrom, m_Data.JigyonendoTo);
    QV_CATCH("RebuildTukiTable")
}

int32_t CQVKanyosaki::RebuildTukiTable(CQVYMDCalc& calc, const WAREKIDATA& from, const WAREKIDATA& to) {
    QV_TRY
    if (m_Data.TukisuuKeisanKubun != 2 || m_Data.TukisuuKeisanKubun_Chouhyou != 2) return 0;
    // Setting both kinds to 1 makes the rebuild happen once: a second call finds no 2 and returns
    // 0. If only one of them is 2, nothing is changed at all.
    m_Data.TukisuuKeisanKubun = 1;
    m_Data.TukisuuKeisanKubun_Chouhyou = 1;
    calc.SetFromToData(m_Data.NendoTuki, from, to, &m_Data.SeturituYMD, 1, 1);
    // Renumbering works on the table just filled, so the two calls cannot change places.
    calc.RenumberMonthTable(m_Data.NendoTuki);
    return 1;
    QV_CATCH("RebuildTukiTable")
}

void CQVKanyosaki::Read() {
    QV_TRY
    // What was read before a failure is dropped: the record stays as it was.
    const KANYOSAKIDATA before = m_Data;
    try {
        // The main table comes first, so a data key without a profile row stops the read before
        // any report table is queried.
        _fnReadKanyosaki();
        ReadKensakujouken();
        ReadShougakuInfo();
        ReadJyokyosaimuInfo();
        ReadGetujiLeaseInfo();
        ReadLeaseSaimuHensaiyoteiInfo();
        ReadLeaseBukkenDaichoInfo();
        ReadShiwakeData();
        ReadTepraPrint();
        ReadGetugakuInfo();
        ReadShoukyakuYoteiInfo();
        ReadKicyuSyutokuInfo();
        ReadKicyuJyokyakukuInfo();
        ReadGensonInfo();
    } catch (...) {
        // The Read methods write straight into m_Data, so a failure in a late table has already
        // changed earlier blocks; putting back the full copy undoes them all. A report table read
        // on its own, outside Read, has no such restore.
        m_Data = before;
        throw;
    }
    QV_CATCH("Read")
}

// Unlike the report tables, this one has no fallback to defaults: a missing row raises.
void CQVKanyosaki::_fnReadKanyosaki() {
    CQVDB& db = DB();
    auto rs = tableio::SelectDataKey(db, "QvKanyosaki");
    if (rs->IsEOF()) throw MakeException("NOT EXIST DATA [QvKanyosaki]");
    KANYOSAKIDATA& k = m_Data;
    tableio::ColumnReader reader(db, rs.get());
    kanyosaki::VisitKanyosaki(reader, k);
    // This mark is not kept in the record. It goes into a local variable, because the result set
    // is closed on the next line and the mark is needed further down.
    const int32_t isConvertData = db.GetColumnByte(rs.get(), "IsConvertData");
    rs.reset();

    // The record's own business-master fields are filled only after the read.
    const KOMONSAKIDATA& master = db.GetDataInfo();
    // Kind 2 overrides whatever was stored. For other kinds a stored 1 or 2 stands, and anything
    // else, such as 0, becomes 1.
    if (master.HojinKojinKubun == 2) k.CyukanCalcKubun = 2;
    else if (k.CyukanCalcKubun != 1 && k.CyukanCalcKubun != 2) k.CyukanCalcKubun = 1;
    // Converted data of a corporation founded before its year gets the interim date.
    if (isConvertData == 1 && master.HojinKojinKubun == 1 && k.CyuukannYMD.YMD == 0 &&
        (k.SeturituYMD.YMD < master.JigyonendoFrom.YMD || k.SeturituYMD.YMD > master.JigyonendoTo.YMD))
        k.CyuukannYMD = _fnCalcCyuukannYMD(master.JigyonendoFrom, master.JigyonendoTo);
    // RebuildTukiTable tests the same condition again. Testing it here first keeps YMDCalc from
    // being called, and from raising without a data set, when there is nothing to rebuild.
    if (k.TukisuuKeisanKubun == 2 && k.TukisuuKeisanKubun_Chouhyou == 2)
        RebuildTukiTable(YMDCalc(), master.JigyonendoFrom, master.JigyonendoTo);
}

// Nothing is undone here when one table fails: the tables before it are already rewritten, so the
// caller's transaction has to roll them back.
void CQVKanyosaki::Write() {
    QV_TRY
    _fnWriteKanyosaki();
    WriteKensakujouken();
    WriteShougakuInfo();
    WriteJyokyosaimuInfo();
    WriteGetujiLeaseInfo();
    WriteLeaseSaimuHensaiyoteiInfo();
    WriteLeaseBukkenDaichoInfo();
    WriteShiwakeData();
    WriteTepraPrint();
    WriteGetugakuInfo();
    WriteShoukyakuYoteiInfo();
    WriteKicyuSyutokuInfo();
    WriteKicyuJyokyakukuInfo();
    WriteGensonInfo();
    QV_CATCH("Write")
}

// The whole record serves as the block, so the main table shares the single-row writer with the
// report tables.
void CQVKanyosaki::_fnWriteKanyosaki() {
    // IsConvertData is left unset in the new row.
    WriteBlock(DB(), "QvKanyosaki", m_Data, [](auto& v, auto& k) { kanyosaki::VisitKanyosaki(v, k); });
}

// The twelve single-row tables: one reader and one writer each.
#define QV_REPORT_TABLE(method, table, block, visit)                                                   \
    void CQVKanyosaki::Read##method() {                                                                \
        QV_TRY                                                                                         \
        ReadBlock(DB(), table, m_Data.block, m_Default.block,                                          \
                  [](auto& v, auto& b) { kanyosaki::visit(v, b); });                                   \
        QV_CATCH("Read" #method)                                                                       \
    }                                                                                                  \
    void CQVKanyosaki::Write##method() {                                                               \
        QV_TRY                                                                                         \
        WriteBlock(DB(), table, m_Data.block, [](auto& v, auto& b) { kanyosaki::visit(v, b); });      \
        QV_CATCH("Write" #method)                                                                      \
    }

// Each line below defines one Read and one Write method. The first argument must match the name
// declared in the class, the third the field in both m_Data and m_Default; they can differ, as
// with ShoukyakuYoteiInfo and ShoukyakuyoteiInfo.
QV_REPORT_TABLE(ShiwakeData, "QvShiwakeData", ShiwakeData, VisitShiwakeData)
QV_REPORT_TABLE(ShougakuInfo, "QvShougakuInfo", ShougakuInfo, VisitShougakuInfo)
QV_REPORT_TABLE(JyokyosaimuInfo, "QvJyokyosaimuInfo", JyokyosaimuInfo, VisitJyokyosaimuInfo)
QV_REPORT_TABLE(LeaseBukkenDaichoInfo, "QvLeaseBukkenDaichoInfo", LeaseBukkenDaichoInfo, VisitLeaseBukkenDaichoInfo)
QV_REPORT_TABLE(GetujiLeaseInfo, "QvGetujiLeaseInfo", GetujiLeaseInfo, VisitGetujiLeaseInfo)
QV_REPORT_TABLE(LeaseSaimuHensaiyoteiInfo, "QvLeaseSaimuHensaiyoteiInfo", LeaseSaimuHensaiyoteiInfo,
                VisitLeaseSaimuHensaiyoteiInfo)
QV_REPORT_TABLE(GetugakuInfo, "QvGetugakuInfo", GetugakuInfo, VisitGetugakuInfo)
QV_REPORT_TABLE(ShoukyakuYoteiInfo, "QvShoukyakuyoteiInfo", ShoukyakuyoteiInfo, VisitShoukyakuyoteiInfo)
QV_REPORT_TABLE(KicyuSyutokuInfo, "QvKicyuSyutokuInfo", KicyuSyutokuInfo, VisitKicyuSyutokuInfo)
QV_REPORT_TABLE(KicyuJyokyakukuInfo, "QvKicyuJyokyakukuInfo", KicyuJyokyakukuInfo, VisitKicyuJyokyakukuInfo)
QV_REPORT_TABLE(GensonInfo, "QvGensonInfo", GensonInfo, VisitGensonInfo)
QV_REPORT_TABLE(Kensakujouken, "QvKensakujouken", Kensakujouken, VisitKensakujouken)

#undef QV_REPORT_TABLE

void CQVKanyosaki::ReadTepraPrint() {
    // Several rows belong to one data key here, so the single-row templates do not fit, and a data
    // key without rows is no error.
    QV_TRY
    CQVDB& db = DB();
    auto rs = tableio::SelectDataKey(db, "QvTepraPrint");
    // Rows the table does not hold keep their contents; a later row of the
    // same kind replaces an earlier one.
    tableio::ColumnReader reader(db, rs.get());
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // The slot comes from the stored number, not from the position in the result, so the order
        // of the rows does not decide where they go.
        const int32_t kind = db.GetColumnByte(rs.get(), "TaisyouSisan");
        // The number is used as an array index just below, so 3 is the highest that passes and 4
        // raises.
        if (kind >= kTepraPrintRows)
            throw MakeException("TAISYOUSISAN ERROR [" + std::to_string(kind) + "] [QvTepraPrint]");
        kanyosaki::VisitTepraPrint(reader, m_Data.TepraPrint[kind]);
    }
    QV_CATCH("ReadTepraPrint")
}

void CQVKanyosaki::WriteTepraPrint() {
    QV_TRY
    CQVDB& db = DB();
    // Writes one row for every slot, filled or not. The row number is both the stored TaisyouSisan
    // and the index, so reading puts each row back into the slot it came from.
    tableio::RewriteDataKey(db, "QvTepraPrint", kTepraPrintRows, [&](CZarnDBAResultSet* out, int32_t kind) {
        tableio::ColumnWriter writer(db, out);
        db.SetColumnInt(out, "TaisyouSisan", kind);
        kanyosaki::VisitTepraPrint(writer, m_Data.TepraPrint[kind]);
        db.SetColumnLong(out, "Y7DataKey", db.GetDataKey());
    });
    QV_CATCH("WriteTepraPrint")
}
