#pragma once
// The row builders of the deferred-asset forms in their five editions. The
// form has two sections side by side: the even write-off assets (method 3,
// table 0) and the one-time or free write-off assets (methods 4 and 6,
// table 1). Each table is sorted, totalled per asset type and overall, and
// laid out in pages of five rows; the shorter table is then filled with
// blank rows to the length of the other, so that line i of the form carries
// row i of both tables.
#include <cstdint>
#include <string>

#include "schedule16/BeppyouCell.h"
#include "schedule16/QVBeppyouSisan.h"

struct MEISAIKURINOBE : BEPPYOU_MEISAI {
    int32_t MeisaihyouIndex = 0;  // the table (section) of the row, 0 or 1
    // Section 0: even write-off.
    std::string MeishouLine1;  // the asset name in lines of 16 bytes
    std::string MeishouLine2;
    std::string MeishouLine3;
    WAREKIDATA SyutokuNengappi;
    std::string Nengetu;  // acquisition era year and month
    double Syutokukakaku = 0;
    int32_t TaiyouNennsuu = 0;
    int32_t Tukisuu = 0;
    double FutuuShoukyaku = 0;  // from here to ZenkiFusoku: the 2021 and 2025 editions only
    std::string TokubetuJyou;
    std::string TokubetuKou;
    std::string TokubetuWariai;
    double TokubetuGaku2 = 0;
    double TokubetuGaku1 = 0;
    double ZenkiFusoku = 0;
    double Gendogaku = 0;
    double ToukiShoukyaku = 0;
    double Fusokugaku = 0;
    double Cyoukagaku = 0;
    double Zenkikurikosi = 0;
    double Youninngaku = 0;
    double Yokukikurikosi = 0;
    double TokubetuFusoku1 = 0;  // the three special shortfall cells: 2021 and 2025 editions
    double TokubetuFusoku2 = 0;
    double TokubetuFusoku3 = 0;
    // Section 1: one-time write-off.
    std::string Meishou2Line1;
    std::string Meishou2Line2;
    std::string Meishou2Line3;
    double Syutokukakaku2 = 0;
    double ZenkiRuikei2 = 0;  // written off before the period
    double ToukiShoukyaku2 = 0;
    double KimatuBoka2 = 0;
};

// The section-0 cells of the editions before 2021 (narrow) and from 2021
// (wide), and the section-1 cells of all.
const BEPPYOUCELLS<MEISAIKURINOBE>& CellsKurinobeNarrow();
const BEPPYOUCELLS<MEISAIKURINOBE>& CellsKurinobeWide();
const BEPPYOUCELLS<MEISAIKURINOBE>& CellsKurinobe2();

// What tells the editions apart.
struct KURINOBEFORM {
    bool wide;           // special-depreciation cells, and special depreciation as a kind of the output case
    bool zeimuTukisuu;   // the months cell counts the tax months (from 2007)
};

class CQVBeppyouKurinobe : public CQVBeppyouSisan {
    QV_DECLARE_CLASS(CQVBeppyouKurinobe, CQVBeppyouSisan)
public:
    ~CQVBeppyouKurinobe() override;

    void DataCopy() override;
    // The section of the method decides the table; then the output case.
    int32_t MeisaihyouUsedCheck(BEPPYOU_MEISAI* row, int32_t table) override;
    void AddMeisaihyou(BEPPYOU_MEISAI* row, int32_t table) override;
    void SortMeisaihyou(int32_t table) override;
    void AddGoukeiMap(int32_t table) override;
    void InsertMeisaiGoukei(int32_t table) override;
    void AjustMeisaihyou(int32_t table) override;
    void AjustGoukeihyou(int32_t table) override;
    void InsertSpace(int32_t count, int32_t index, int32_t table) override;
    void AddSpace(int32_t count, int32_t table) override;

    int32_t GetTokubetuShoukyakuUmu(SISANDATA* record) override;
    int32_t GetCyutoSisanUmu(SISANDATA* record) override;
    int32_t GetJyokyakuUmu(SISANDATA* record) override;

    // Fills the shorter table with blank rows to the length of the other.
    void _fnAjustPage();
    // 1 when exactly two keys of the first table's totals are one byte long.
    int32_t _fnUsedCheckShoukyauHouhou();

    const KURINOBEFORM& GetForm() const { return m_Form; }

protected:
    CQVBeppyouKurinobe(int32_t formCode, const KURINOBEFORM& form) : CQVBeppyouSisan(formCode, 2, 5), m_Form(form) {}

    std::unique_ptr<BEPPYOU_MEISAI> NewRow() const override { return std::make_unique<MEISAIKURINOBE>(); }
    // Deferred assets (asset class 4) of methods 3, 4 and 6.
    bool IsFormHouhou(const SISANDATA& record) const override;
    const int32_t* Jouken1(int32_t table) const override;

private:
    BEPINFO_JOUKEN_D& Flags() const { return static_cast<BEPINFO_JOUKEN_D&>(BepInfo()); }
    // The order of a row of its table: asset type, acquisition date, code.
    std::string SortKeyOf(const BEPPYOU_MEISAI& row) const override;
    MEISAIKURINOBE& Goukei(int32_t table, const std::string& key);
    // Sums every amount cell of both sections into a total.
    void _fnAddSyuukei(MEISAIKURINOBE& total, const MEISAIKURINOBE& row) const;
    // Blank rows after the totals that end a page, then to a whole page.
    void LayoutPages(int32_t table);
    // The page layout of a table: of the detail form, or of the totals-only
    // form without its asset rows; after table 1 both get the same length.
    void LayoutTable(int32_t table, bool totalsOnly);

    const KURINOBEFORM& m_Form;
};

inline constexpr KURINOBEFORM kKurinobeH00{false, false};
inline constexpr KURINOBEFORM kKurinobeH19{false, true};
inline constexpr KURINOBEFORM kKurinobeH33{true, true};

#define QV_BEPPYOU_KURINOBE(cls, code, form)             \
    class cls : public CQVBeppyouKurinobe {               \
        QV_DECLARE_CLASS(cls, CQVBeppyouKurinobe)         \
    public:                                               \
        cls() : CQVBeppyouKurinobe(code, form) {}         \
    };

QV_BEPPYOU_KURINOBE(CQVBeppyou1605, BK_1605, kKurinobeH00)
QV_BEPPYOU_KURINOBE(CQVBeppyou1605H18, BK_1605H18, kKurinobeH00)
QV_BEPPYOU_KURINOBE(CQVBeppyou1606H19, BK_1606H19, kKurinobeH19)
QV_BEPPYOU_KURINOBE(CQVBeppyou1606H33, BK_1606H33, kKurinobeH33)
QV_BEPPYOU_KURINOBE(CQVBeppyou1606H37, BK_1606H37, kKurinobeH33)

#undef QV_BEPPYOU_KURINOBE
