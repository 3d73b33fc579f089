// The regions written back with their attached forms, and carried forward into the next period.
#include "regional/QVTiiki.h"

#include <cstdio>

#include "dataset/TableIO.h"
#include "foundation/QVDB.h"
#include "foundation/QVFunc.h"
#include "foundation/QVYMDCalc.h"
#include "platform/dates/FmDate.h"
#include "regional/QvZeiHou3321N.h"
#include "regional/QvZeiHou3322N.h"
#include "regional/QvZeimuShoushoN.h"

namespace {

using zeiform::Format;
// A header number too large for its one-byte column is refused by the setter.
using zeiform::LeadingInt;

void SetRegion(CQVDB& db, CZarnDBAResultSet* rs, const TIIKIDATA& row, int32_t counter) {
    db.SetColumnLong(rs, "DataCounter", counter);
    db.SetColumnString(rs, "Code", row.Code);
    db.SetColumnString(rs, "TiikiNaibuCode", row.NaibuCode);
    db.SetColumnString(rs, "Name", row.Name);
    for (int n = 1; n <= CODEMASTERDATA::kFlagCount; ++n)
        db.SetColumnInt(rs, "PRFlag" + std::to_string(n), row.PRFlag(n) & 0xFF);
    db.SetColumnInt(rs, "PRFlag16Zenkai", row.PRFlag16Zenkai & 0xFF);
#define QV_TIIKIPRINFO_WRITE(name, initial) db.SetColumnInt(rs, #name, row.PrInfo.name & 0xFF);
    QV_TIIKIPRINFO_FIELDS(QV_TIIKIPRINFO_WRITE)
#undef QV_TIIKIPRINFO_WRITE
    const SINKOKUSHODATA& h = row.Sinkokusho;
#define QV_SINKOKUSHO_WRITE(kind, name) QV_SINKOKUSHO_WRITE_##kind(name)
#define QV_SINKOKUSHO_WRITE_TEXT(name) db.SetColumnString(rs, #name, h.name);
#define QV_SINKOKUSHO_WRITE_FLAG(name) db.SetColumnInt(rs, #name, LeadingInt(h.name));
#define QV_SINKOKUSHO_WRITE_GENGOU(name) QV_SINKOKUSHO_WRITE_FLAG(name)
#define QV_SINKOKUSHO_WRITE_PART(name) QV_SINKOKUSHO_WRITE_FLAG(name)
#define QV_SINKOKUSHO_WRITE_YMD(name)
    QV_SINKOKUSHO_FIELDS(QV_SINKOKUSHO_WRITE)
#undef QV_SINKOKUSHO_WRITE
#undef QV_SINKOKUSHO_WRITE_TEXT
#undef QV_SINKOKUSHO_WRITE_FLAG
#undef QV_SINKOKUSHO_WRITE_GENGOU
#undef QV_SINKOKUSHO_WRITE_PART
#undef QV_SINKOKUSHO_WRITE_YMD
    // The business start date: its four texts, when they make a date.
    WAREKIDATA start;
    CQVYMDCalc().SetYMDFromStrings(&start, h.JigyoukaisiGengou, h.JigyoukaisiYY, h.JigyoukaisiMM, h.JigyoukaisiDD);
    if (start.YMD != 0) db.SetColumnDate(rs, "JigyoukaisiYMD", start);
    db.SetColumnLong(rs, "Y7DataKey", db.GetDataKey());
}

// The nine tables of the attached forms, in the order their rows are deleted.
std::vector<std::string> FormTables() {
    std::vector<std::string> tables{CQvZeimuShoushoN::kTable};
    for (const std::string& table : CQvZeiHou3321N::Tables()) tables.push_back(table);
    for (const std::string& table : CQvZeiHou3322N::Tables()) tables.push_back(table);
    return tables;
}

void Clear(std::string& era, std::string& year, std::string& month, std::string& day) {
    era.clear();
    year.clear();
    month.clear();
    day.clear();
}
#define QV_CLEAR_DATE(f, stem) Clear(f.stem##Gengou, f.stem##YY, f.stem##MM, f.stem##DD)

// The date library's date of an era code and era year: 1 when it is one
// (era code 0 with era year 0 is an empty date that counts as valid).
int SetFmDate(CFmDate& date, int era, int year, int flags) {
    if (era == 0) return year == 0 ? 1 : 0;
    if (year == 0) return 0;
    return date.Create(era - 1, year, flags) ? 1 : 0;
}

// Month and day texts of the date of an era code and era year; empty when
// the two make no date.
void SetMonthDay(int era, int year, std::string& month, std::string& day) {
    CFmDate date;
    if (SetFmDate(date, era, year, 0) == 1 && date.IsValid()) {
        month = Format("%d", date.GetMonth());
        day = Format("%d", date.GetDay());
    } else {
        month.clear();
        day.clear();
    }
}

// The statements' part 1 as the next period starts it.
void CopyPart1(CQvZeiHouPart1& f) {
    QV_CLEAR_DATE(f, SinkokuNendo);
    f.SinkokuNendoFlag = 0;
    f.SinkokuNendoGengouDEF.clear();
    f.SinkokuNendoYYDEF.clear();
    QV_CLEAR_DATE(f, JigyoFrom);
    QV_CLEAR_DATE(f, JigyoTo);
    f.JigyoNendobun.clear();
    Clear(f.TeisyutuGengou, f.TeisyutuYY, f.TeisyutuMM, f.TeisyutuDD);
    QV_CLEAR_DATE(f, JimuYMD);
    QV_CLEAR_DATE(f, JimuTutiYMD);
    QV_CLEAR_DATE(f, JimuYoteiYMD);
}

}  // namespace

void CQVTiiki::Write(CZarnWndProcessingMsg* progress) {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    CZarnProgressCtrl* bar = tableio::StartProgress(progress, "申告先地域を保存しています。");
    std::vector<tableio::TableRows> tables;
    tables.push_back({m_strTableName, GetDataCount(),
                      [&](CZarnDBAResultSet* rs, int32_t i) { SetRegion(db, rs, *GetTiikiPtrFromIndex(i), i); },
                      bar});
    zeiform::FormRows forms;
    for (int32_t i = 0; i < GetDataCount(); ++i) {
        TIIKIDATA& row = *GetTiikiPtrFromIndex(i);
        if (row.ZeimuShousho) row.ZeimuShousho->AddRows(forms, row.Code, row.NaibuCode);
        if (row.ZeiHou3321) row.ZeiHou3321->AddRows(forms, row.Code, row.NaibuCode);
        if (row.ZeiHou3322) row.ZeiHou3322->AddRows(forms, row.Code, row.NaibuCode);
    }
    for (tableio::TableRows& t : forms.Tables(FormTables())) tables.push_back(std::move(t));
    tableio::RewriteDataKeyTables(db, tables);
    QV_CATCH("Write")
}

void CQVTiiki::_CopyShousho(CQvZeimuShoushoN& f, const WAREKIDATA& sinkoku) const {
    Clear(f.TeisyutuGengou, f.TeisyutuYY, f.TeisyutuMM, f.TeisyutuDD);
    QV_CLEAR_DATE(f, ZeimuYMD);
    if (f.YousikiVersion < 1) {
        for (CQvZeimuShoushoN_ZeiNen& line : f.ZeiNen) {
            line.Nendo.clear();
            line.NendoFlag = 0;
            line.NendoDEF.clear();
            Clear(line.JigyoFromGengou, line.JigyoFromYY, line.JigyoFromMM, line.JigyoFromDD);
            Clear(line.JigyoToGengou, line.JigyoToYY, line.JigyoToMM, line.JigyoToDD);
            line.Nenbun.clear();
        }
        return;
    }
    // The era and year of the declaration date go; its month and day stay.
    f.StNendoGengou.clear();
    f.StNendoYY.clear();
    QV_CLEAR_DATE(f, HjJigyoFrom);
    QV_CLEAR_DATE(f, HjJigyoTo);
    QV_CLEAR_DATE(f, SyJigyoFrom);
    QV_CLEAR_DATE(f, SyJigyoTo);
    QV_CLEAR_DATE(f, StJigyoFrom);
    QV_CLEAR_DATE(f, StJigyoTo);
    f.NenbunOther2.clear();
    f.NenbunOther3.clear();
    f.NenbunOther4.clear();
    if (f.YousikiVersion <= 2) {
        const std::string era = sinkoku.Era > 0 ? GetEraNameOf(sinkoku.Era, 4) : "    ";
        char text[64];
        std::snprintf(text, sizeof text, "%s %d 年度", era.c_str(), static_cast<int>(sinkoku.EraYear));
        f.NenbunOther1 = text;
        f.NenbunOther1NenbunFlag = 1;
        CFmDate date;
        if (SetFmDate(date, sinkoku.Era, sinkoku.EraYear, 0) == 1 && date.IsValid()) {
            f.NenbunOther1NenbunGengou = Format("%d", GetEraCodeOf(date.GetFormat("ＷＷ", 1, 1, 1)));
            f.NenbunOther1NenbunYY = Format("%d", date.GetEraYear());
            f.NenbunOther1NenbunMM = Format("%d", date.GetMonth());
            f.NenbunOther1NenbunDD = Format("%d", date.GetDay());
        } else {
            QV_CLEAR_DATE(f, NenbunOther1Nenbun);
        }
    } else {
        f.NenbunOther1.clear();
        f.NenbunOther1NenbunFlag = 0;
        QV_CLEAR_DATE(f, NenbunOther1Nenbun);
    }
    QV_CLEAR_DATE(f, NenbunOther1From);
    QV_CLEAR_DATE(f, NenbunOther1To);
    f.NenbunOther2NenbunFlag = f.NenbunOther3NenbunFlag = f.NenbunOther4NenbunFlag = 0;
    QV_CLEAR_DATE(f, NenbunOther2From);
    QV_CLEAR_DATE(f, NenbunOther2To);
    QV_CLEAR_DATE(f, NenbunOther2Nenbun);
    QV_CLEAR_DATE(f, NenbunOther3From);
    QV_CLEAR_DATE(f, NenbunOther3To);
    QV_CLEAR_DATE(f, NenbunOther3Nenbun);
    QV_CLEAR_DATE(f, NenbunOther4From);
    QV_CLEAR_DATE(f, NenbunOther4To);
    QV_CLEAR_DATE(f, NenbunOther4Nenbun);
    if (f.YousikiVersion >= 3) {
        // The first tax item is this year's fixed-asset tax; the others are empty.
        f.Zeimoku1_MeishoInput = "固定資産税";
        f.Zeimoku1_NenbunKubun = 1;
        f.Zeimoku1_NenbunFromGengou = Format("%d", sinkoku.Era);
        f.Zeimoku1_NenbunFromYY = Format("%d", sinkoku.EraYear);
        SetMonthDay(LeadingInt(f.Zeimoku1_NenbunFromGengou), LeadingInt(f.Zeimoku1_NenbunFromYY),
                    f.Zeimoku1_NenbunFromMM, f.Zeimoku1_NenbunFromDD);
        QV_CLEAR_DATE(f, Zeimoku1_NenbunTo);
        f.Zeimoku1_NenbunInput.clear();
        f.Zeimoku2_MeishoInput.clear();
        f.Zeimoku2_NenbunKubun = 0;
        QV_CLEAR_DATE(f, Zeimoku2_NenbunFrom);
        QV_CLEAR_DATE(f, Zeimoku2_NenbunTo);
        f.Zeimoku2_NenbunInput.clear();
        f.Zeimoku3_MeishoInput.clear();
        f.Zeimoku3_NenbunKubun = 0;
        QV_CLEAR_DATE(f, Zeimoku3_NenbunFrom);
        QV_CLEAR_DATE(f, Zeimoku3_NenbunTo);
        f.Zeimoku3_NenbunInput.clear();
        QV_CLEAR_DATE(f, IninYMD);
    }
}

void CQVTiiki::CopyData(CZarnWndProcessingMsg* progress, WAREKIDATA first, WAREKIDATA second) {
    QV_TRY
    if (!m_pYMDCalc) throw MakeException("CQVYMDCALC NULL POINTER");
    // The certificates take the declaration year of the new period, not the
    // closed one that the period block still holds: the 1 January after the
    // new period's start (the period ends within twelve months, so this is
    // the date its own period block gives).
    WAREKIDATA sinkoku{};
    sinkoku.YMD = (m_pYMDCalc->GetSeirekiYear(&second) + 1) * 10000 + 101;
    m_pYMDCalc->SetWareki(&sinkoku);
    const bool newYear = m_pYMDCalc->GetSeirekiYear(&first) != m_pYMDCalc->GetSeirekiYear(&second);
    for (int32_t i = 0; i < GetDataCount(); ++i) {
        TIIKIDATA& row = *GetTiikiPtrFromIndex(i);
        if (newYear) {
            SINKOKUSHODATA& h = row.Sinkokusho;
            Clear(h.TeisyutuGengou, h.TeisyutuYY, h.TeisyutuMM, h.TeisyutuDD);
        }
        if (row.ZeimuShousho) _CopyShousho(*row.ZeimuShousho, sinkoku);
        if (row.ZeiHou3321) CopyPart1(row.ZeiHou3321->Part1);
        if (row.ZeiHou3322) CopyPart1(row.ZeiHou3322->Part1);
    }
    Write(progress);
    QV_CATCH("CopyData")
}
