#pragma once
// The parts the two statements of article 33-2 (paragraphs 1 and 2) share:
// part 1 (header, parties, lists of documents, office entries), part 2, the
// "other" lines of part 3 and the additional-entry lines. Each statement
// names its own classes and tables after them (QvZeiHou3321N.h,
// QvZeiHou3322N.h). Every part keeps its own database pointer.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/ComObject.h"
#include "regional/FormColumns.h"

class CQVDB;
class CZarnDBAResultSet;
class CZarnWndProcessingMsg;

// A part stored as one row per statement and region.
class CQvZeiHouRowPart : public CComObject {
    QV_DECLARE_CLASS(CQvZeiHouRowPart, CComObject)
public:
    ~CQvZeiHouRowPart() override = default;

    void SetDB(CQVDB* db) { pDB = db; }
    // The current row of an open result set; the set is not moved.
    bool Read(const CZarnDBAResultSet* resultSet);
    // The row of the region with the internal code; a region without one
    // leaves the part as it is. The code and the window are not used.
    bool Read(const std::string& code, const std::string& tiikiNaibuCode, CZarnWndProcessingMsg* progress);
    // Replaces the region's row of the part's table by the part's row
    // (DataCounter 0); a refused value leaves the table as it was.
    bool Write(const std::string& code, const std::string& tiikiNaibuCode, CZarnWndProcessingMsg* progress);
    // Adds the part's row for the region to a rewrite.
    void AddRow(zeiform::FormRows& rows, const std::string& code, const std::string& tiikiNaibuCode) const;
    const char* GetTableName() const { return m_table; }

    CQVDB* pDB = nullptr;  // not owned

protected:
    explicit CQvZeiHouRowPart(const char* table) : m_table(table) {}
    CQvZeiHouRowPart(const CQvZeiHouRowPart&) = default;
    CQvZeiHouRowPart& operator=(const CQvZeiHouRowPart&) = default;
    virtual void _Read(zeiform::FormReader& reader) = 0;
    virtual void _Write(zeiform::FormWriter& writer) const = 0;

private:
    const char* m_table;
};

// Part 1: 88 columns. The members ending in DEF are the values in force of
// the linked fields, filled by the region table and never stored.
class CQvZeiHouPart1 : public CQvZeiHouRowPart {
    QV_DECLARE_CLASS(CQvZeiHouPart1, CQvZeiHouRowPart)
public:
    template <class V, class R>
    static void VisitColumns(V& v, R& r);
    static DbTableDef Describe(const char* table);

    std::string Zeimoku;
    int32_t ZeimokuFlag = 0;
    std::string SinkokuKubun;
    QV_DATE_TEXTS(SinkokuNendo);
    int32_t SinkokuNendoFlag = 0;
    QV_DATE_TEXTS(JigyoFrom);
    QV_DATE_TEXTS(JigyoTo);
    std::string JigyoNendobun;
    std::string TeisyutuGengou, TeisyutuYY, TeisyutuMM, TeisyutuDD;
    std::string Zeimusyo;
    std::string CmENEA_SeiriBangou;
    std::string CmENEA_ZeiriMeishou, CmENEA_ZeiriAddress;
    std::string CmENEA_ZeiriTel1, CmENEA_ZeiriTel2, CmENEA_ZeiriTel3;
    std::string CmENEA_SyomenSimei, CmENEA_SyomenAddress;
    std::string CmENEA_SyomenTel1;
    int32_t SyomenTel1Flag = 0;
    std::string CmENEA_SyomenTel2;
    int32_t SyomenTel2Flag = 0;
    std::string CmENEA_SyomenTel3;
    int32_t SyomenTel3Flag = 0;
    std::string CmENEA_Zeirishikai, CmENEA_Shibumei, CmENEA_TourokuBangou;
    int32_t ZeimuTeisyutsuAri = 0;
    std::string ZeimuTeisyutsuAriKome;
    int32_t ZeimuTeisyutsuNashi = 0;
    std::string CmENEA_IraiMeishou;
    int32_t IraiMeishouFlag = 0;
    std::string CmENEA_IraiAddress;
    int32_t IraiAddressFlag = 0;
    std::string CmENEA_IraiTel1;
    int32_t IraiTel1Flag = 0;
    std::string CmENEA_IraiTel2;
    int32_t IraiTel2Flag = 0;
    std::string CmENEA_IraiTel3;
    int32_t IraiTel3Flag = 0;
    // Lists 1 and 2, nine rows each (element k-1 holds row k).
    std::array<std::string, 9> ChouboSyoruiMei1, SakuseiKisoSyorui, ChouboSyoruiMei2, Bikou;
    std::string JimuBumon, JimuGyosyu, JimuYobi1, JimuYobi2;
    QV_DATE_TEXTS(JimuYMD);
    std::string JimuZeirishimei;
    QV_DATE_TEXTS(JimuTutiYMD);
    QV_DATE_TEXTS(JimuYoteiYMD);
    int32_t YousikiVersion = 2;

    std::string ZeimokuDEF;
    std::string SinkokuNendoGengouDEF, SinkokuNendoYYDEF;
    std::string SyomenTel1DEF, SyomenTel2DEF, SyomenTel3DEF;
    std::string IraiMeishouDEF, IraiAddressDEF;
    std::string IraiTel1DEF, IraiTel2DEF, IraiTel3DEF;

    explicit CQvZeiHouPart1(const char* table) : CQvZeiHouRowPart(table) {}

protected:
    void _Read(zeiform::FormReader& reader) override;
    void _Write(zeiform::FormWriter& writer) const override;
};

// Part 2: 118 texts.
class CQvZeiHouPart2 : public CQvZeiHouRowPart {
    QV_DECLARE_CLASS(CQvZeiHouPart2, CQvZeiHouRowPart)
public:
    template <class V, class R>
    static void VisitColumns(V& v, R& r);
    static DbTableDef Describe(const char* table);

    std::array<std::string, 26> Kubun, Jikou, Bikou;
    std::array<std::string, 10> ZougenJikou, ZougenRiyuu, HenkouJikou, HenkouRiyuu;

    explicit CQvZeiHouPart2(const char* table) : CQvZeiHouRowPart(table) {}

protected:
    void _Read(zeiform::FormReader& reader) override;
    void _Write(zeiform::FormWriter& writer) const override;
};

// The "other" lines that end part 3 of both statements: Sonota1 to Sonota24
// (form version 2) and SonotaNew1 to SonotaNew14 (version 3, which uses
// Sonota1 to Sonota14 beside them).
class CQvZeiHouPart3 : public CQvZeiHouRowPart {
    QV_DECLARE_CLASS(CQvZeiHouPart3, CQvZeiHouRowPart)
public:
    // Version 2 empties SonotaNew1..14, version 3 Sonota15..24; any other
    // version changes nothing.
    void ClearVersionData(int32_t version);

    std::array<std::string, 24> Sonota;
    std::array<std::string, 14> SonotaNew;

protected:
    explicit CQvZeiHouPart3(const char* table) : CQvZeiHouRowPart(table) {}
    template <class V, class R>
    static void VisitSonota(V& v, R& r) {
        zeiform::VisitRun(v, "Sonota", r.Sonota);
        zeiform::VisitRun(v, "SonotaNew", r.SonotaNew);
    }
};

// One additional-entry line: columns A to D and 24 entries of B, C and D.
// Two lines make a page.
class CQvZeiHouLine : public CComObject {
    QV_DECLARE_CLASS(CQvZeiHouLine, CComObject)
public:
    void SetDB(CQVDB* db) { pDB = db; }
    // The current row of an open result set; the set is not moved.
    bool Read(const CZarnDBAResultSet* resultSet);
    // Sets the 77 columns of the row the caller is adding.
    bool Write(CZarnDBAResultSet* resultSet) const;
    static DbTableDef Describe(const char* table);

    std::string Aran, Bran1dan, Bran2dan, Cran, Dran;
    std::array<std::string, 24> TuikaKisaiB, TuikaKisaiC, TuikaKisaiD;
    CQVDB* pDB = nullptr;  // not owned

private:
    template <class V, class R>
    static void VisitColumns(V& v, R& r);
};
