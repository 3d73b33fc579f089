#pragma once
// The tax-agent authority certificate ("SOZ070") attached to a region; the
// region row owns it. One row of QvZeimuShoushoN per region and data key.
// Three layouts share the row, told apart by YousikiVersion: 0 the three
// tax-item/year lines, 2 the tax items 1 to 4 with their years, 3 the
// tax-item inputs, entrusted matters and the entrustment block.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/ComObject.h"
#include "regional/FormColumns.h"

class CQVDB;
class CZarnDBAResultSet;

// One tax-item/year line of a version-0 certificate. Only line 1 stores its
// two flags.
class CQvZeimuShoushoN_ZeiNen : public CComObject {
    QV_DECLARE_CLASS(CQvZeimuShoushoN_ZeiNen, CComObject)
public:
    CQvZeimuShoushoN_ZeiNen() = default;
    CQvZeimuShoushoN_ZeiNen(const CQvZeimuShoushoN_ZeiNen&) = default;
    CQvZeimuShoushoN_ZeiNen& operator=(const CQvZeimuShoushoN_ZeiNen&) = default;
    ~CQvZeimuShoushoN_ZeiNen() override = default;

    // Empties every text, both era codes included, and clears both flags.
    void Clear();

    std::string Zeimoku;
    int32_t ZeimokuFlag = 0;
    std::string ZeimokuDEF;
    std::string Nendo;
    int32_t NendoFlag = 0;
    std::string NendoDEF;
    std::string JigyoFromGengou = "4";
    std::string JigyoFromYY, JigyoFromMM, JigyoFromDD;
    std::string JigyoToGengou = "4";
    std::string JigyoToYY, JigyoToMM, JigyoToDD;
    std::string Nenbun;
};

class CQvZeimuShoushoN : public CComObject {
    QV_DECLARE_CLASS(CQvZeimuShoushoN, CComObject)
public:
    static constexpr const char* kTable = "QvZeimuShoushoN";

    CQvZeimuShoushoN() = default;
    ~CQvZeimuShoushoN() override = default;
    // Copies by layout: see the definition.
    CQvZeimuShoushoN& operator=(const CQvZeimuShoushoN& source);

    void SetDB(CQVDB* db) { pDB = db; }
    // The current row of an open result set; the set is not moved.
    bool Read(const CZarnDBAResultSet* resultSet);
    // The row of the region with the internal code; a region without a row
    // leaves the certificate as it is.
    bool Read(const std::string& code, const std::string& tiikiNaibuCode);
    // Replaces the region's row by the certificate's; a refused value leaves
    // the table as it was. The client's telephone columns take the values in
    // force.
    bool Write(const std::string& code, const std::string& tiikiNaibuCode);
    // Adds the certificate's row for the region to a rewrite.
    void AddRows(zeiform::FormRows& rows, const std::string& code, const std::string& tiikiNaibuCode) const;
    // Deletes the region's row: "DELETE ERROR [QvZeimuShoushoN]" on failure.
    bool Delete(const std::string& tiikiNaibuCode);
    // Empties the members of the layouts that YousikiVersion does not use.
    void ClearVersionData();

    // The table QvZeimuShoushoN, for the source-table list.
    static DbTableDef Describe();

    std::string CmENEA_SeiriBangou;
    std::string TeisyutuGengou, TeisyutuYY, TeisyutuMM, TeisyutuDD;
    std::string Zeimusyo;
    std::string CmENEA_Meishou;
    std::string CmENEA_JimusyoMeishou, CmENEA_JimusyoAddress;
    std::string CmENEA_JimusyoTel1, CmENEA_JimusyoTel2, CmENEA_JimusyoTel3;
    std::string CmENEA_JimusyoRenraku;
    std::string CmENEA_JimusyoRenTel1, CmENEA_JimusyoRenTel2, CmENEA_JimusyoRenTel3;
    std::string CmENEA_Zeirishikai, CmENEA_Shibumei, CmENEA_TourokuBangou;
    int32_t ZeimuZeirishi = 0, ZeimuZeirishihoujin = 0;
    QV_DATE_TEXTS(ZeimuYMD);
    std::string CmENEA_IraiMeishou;
    int32_t IraiMeishouFlag = 0;
    std::string IraiMeishouDEF;
    std::string CmENEA_IraiAddress;
    int32_t IraiAddressFlag = 0;
    std::string IraiAddressDEF;
    std::string CmENEA_IraiTel1;
    int32_t IraiTel1Flag = 0;
    std::string IraiTel1DEF;
    std::string CmENEA_IraiTel2;
    int32_t IraiTel2Flag = 0;
    std::string IraiTel2DEF;
    std::string CmENEA_IraiTel3;
    int32_t IraiTel3Flag = 0;
    std::string IraiTel3DEF;
    std::array<CQvZeimuShoushoN_ZeiNen, 3> ZeiNen;
    std::string Sonota1, Sonota2, Sonota3, Sonota4, Sonota5, Sonota6;
    std::string JimuBumon, JimuGyousyu, JimuYobi, JimuTabumon, JimuKattko;
    int32_t KanendoZeimudairi = 0, TyousaDoui = 0, StSinkokuZeimoku = 0;
    QV_DATE_TEXTS(StNendo);
    int32_t HjZeimoku = 0;
    QV_DATE_TEXTS(HjJigyoFrom);
    QV_DATE_TEXTS(HjJigyoTo);
    int32_t SyZeimoku = 0;
    QV_DATE_TEXTS(SyJigyoFrom);
    QV_DATE_TEXTS(SyJigyoTo);
    int32_t StGensenZeimoku = 0;
    QV_DATE_TEXTS(StJigyoFrom);
    QV_DATE_TEXTS(StJigyoTo);
    std::string Zeimokumei1;
    int32_t Zeimokumei1Flag = 0;
    std::string Zeimokumei1DEF;
    int32_t GaitouZeimoku1 = 1;
    std::string NenbunOther1;
    std::string Zeimokumei2;
    int32_t GaitouZeimoku2 = 0;
    std::string NenbunOther2;
    std::string Zeimokumei3;
    int32_t GaitouZeimoku3 = 0;
    std::string NenbunOther3;
    std::string Zeimokumei4;
    int32_t GaitouZeimoku4 = 0;
    std::string NenbunOther4;
    int32_t YousikiVersion = 0;
    int32_t DairininSadame = 0;
    int32_t NenbunOther1NenbunFlag = 0;
    QV_DATE_TEXTS(NenbunOther1From);
    QV_DATE_TEXTS(NenbunOther1To);
    QV_DATE_TEXTS(NenbunOther1Nenbun);
    int32_t NenbunOther2NenbunFlag = 0;
    QV_DATE_TEXTS(NenbunOther2From);
    QV_DATE_TEXTS(NenbunOther2To);
    QV_DATE_TEXTS(NenbunOther2Nenbun);
    int32_t NenbunOther3NenbunFlag = 0;
    QV_DATE_TEXTS(NenbunOther3From);
    QV_DATE_TEXTS(NenbunOther3To);
    QV_DATE_TEXTS(NenbunOther3Nenbun);
    int32_t NenbunOther4NenbunFlag = 0;
    QV_DATE_TEXTS(NenbunOther4From);
    QV_DATE_TEXTS(NenbunOther4To);
    QV_DATE_TEXTS(NenbunOther4Nenbun);
    int32_t TyousaTuuti = 0, TyousaSetumei = 0;
    std::string Zeimoku1_MeishoInput;
    int32_t Zeimoku1_NenbunKubun = 0;
    QV_DATE_TEXTS(Zeimoku1_NenbunFrom);
    QV_DATE_TEXTS(Zeimoku1_NenbunTo);
    std::string Zeimoku1_NenbunInput;
    std::string Zeimoku2_MeishoInput;
    int32_t Zeimoku2_NenbunKubun = 0;
    QV_DATE_TEXTS(Zeimoku2_NenbunFrom);
    QV_DATE_TEXTS(Zeimoku2_NenbunTo);
    std::string Zeimoku2_NenbunInput;
    std::string Zeimoku3_MeishoInput;
    int32_t Zeimoku3_NenbunKubun = 0;
    QV_DATE_TEXTS(Zeimoku3_NenbunFrom);
    QV_DATE_TEXTS(Zeimoku3_NenbunTo);
    std::string Zeimoku3_NenbunInput;
    // Derived by the region table's defaults: 1 when the version-3 line has
    // any entry, and its year text.
    int32_t Zeimoku1_NenbunUmu = 0, Zeimoku2_NenbunUmu = 0, Zeimoku3_NenbunUmu = 0;
    std::string Zeimoku1_NenbunDEF, Zeimoku2_NenbunDEF, Zeimoku3_NenbunDEF;
    std::array<std::string, 3> JuryouJiko;
    QV_DATE_TEXTS(IninYMD);
    int32_t IninDairiKubun = 0, IninNaiyouKubun = 0;
    std::string IninNaiyouInput, IninIraisya;

    CQVDB* pDB = nullptr;  // not owned

private:
    // The column list in table order (FormColumns.h).
    template <class V, class R>
    static void VisitColumns(V& v, R& r);
};
