#pragma once
// The row builders of schedules 16(1) and 16(2) from 2007 and of 16(4): one
// table of assets of one depreciation method, grouped into the new-method
// assets (acquired from 2007-04-01), on the 2025 16(4) the transitional
// leases, and the old-method ones, ordered by method, asset type,
// acquisition date and code, with method, asset-type and grand totals and
// pages of five rows. The forms differ in their method, their captions and
// their cells.
#include <cstdint>
#include <string>
#include <vector>

#include "schedule16/BeppyouCell.h"
#include "schedule16/QVBeppyouSisan.h"

// The cells the forms share; each form's row adds its own.
struct HOUHOUMEISAI : BEPPYOU_MEISAI {
    int32_t HouhouGoukeiFlag = 0;  // 1 on the method totals
    CQVText SyuruiName;        // asset-type name; the caption of a total
    CQVText Kouzou;            // structure; "小計" on asset-type totals
    CQVText Saimoku;
    WAREKIDATA SyutokuNengappi;
    CQVText SyutokuText;
    WAREKIDATA KyouyouNengappi;
    CQVText KyouyouText;
    int32_t TaiyouNennsuu = 0;
    double Syutokukakaku = 0;
    double AssyukuKichougaku = 0;
    double KaiteiSyutokugaku = 0;
    double HenkouKisogaku = 0;
    double KimatuChoubokakaku = 0;
    double AssyukuKimatuZandaka = 0;
    double AssyukuTorikuzushigaku = 0;
    double SasihikiChoubokakaku = 0;
    double ToukiShoukyakugaku = 0;
    double KisyuCyoukagaku = 0;
    double Goukei = 0;
    double Sashihikikagaku5Per = 0;
    CQVText KyuRitu;
    CQVText KyuTukisuu;
    double KyuSansyutugaku = 0;
    CQVText KyuZoukaWariai;
    double KyuZoukagaku = 0;
    double KyuGendogaku = 0;
    CQVText KyuGendoSiki;
    double Kintou5Nen = 0;
    CQVText Kintou5NenTukisuu;
    double FutuuGendogaku = 0;
    CQVText TokubetuJyou;
    CQVText TokubetuKou;
    CQVText TokubetuWariai;
    double Tokubetu1 = 0;
    double Tokubetu2 = 0;
    double ZenkiFusokugaku = 0;
    double ShoukyakuGendogaku = 0;
    double ToukiShoukyakugaku2 = 0;
    double ToukiFusokugaku = 0;
    double ToukiCyoukagaku = 0;
    double ZenkiCyoukagaku = 0;
    double FusokuNinyougaku = 0;
    double TorikuzushiNinyougaku = 0;
    double JikiKurikosigaku = 0;
    double TokubetuFusokugaku = 0;
    double TokubetuFusokuZenki = 0;
    double TokubetuFusokuJiki = 0;
};

// A form's cells followed by those that 16(1) and 16(4) publish under the
// same ids: the ordinary limit, special depreciation, the limit and the
// period's excess and shortfall cells.
template <class ROW>
BEPPYOUCELLS<ROW> WithGendoCells(BEPPYOUCELLS<ROW> cells) {
    using H = HOUHOUMEISAI;
    const BEPPYOUCELLS<ROW> tail = {
        Cell<ROW>(10075000, &H::FutuuGendogaku),
        Cell<ROW>(10029000, &H::TokubetuJyou, 11),
        Cell<ROW>(10030000, &H::TokubetuKou, 11),
        Cell<ROW>(10031000, &H::TokubetuWariai, 10),
        Cell<ROW>(10033000, &H::Tokubetu1),
        Cell<ROW>(10034000, &H::Tokubetu2),
        Cell<ROW>(10035000, &H::ZenkiFusokugaku),
        Cell<ROW>(10036000, &H::ShoukyakuGendogaku),
        Cell<ROW>(10037000, &H::ToukiShoukyakugaku2),
        Cell<ROW>(10038000, &H::ToukiFusokugaku),
        Cell<ROW>(10039000, &H::ToukiCyoukagaku),
        Cell<ROW>(10040000, &H::ZenkiCyoukagaku),
        Cell<ROW>(10041000, &H::FusokuNinyougaku),
        Cell<ROW>(10042000, &H::TorikuzushiNinyougaku),
        Cell<ROW>(10043000, &H::JikiKurikosigaku),
        Cell<ROW>(10044000, &H::TokubetuFusokugaku),
        Cell<ROW>(10045000, &H::TokubetuFusokuZenki),
        Cell<ROW>(10046000, &H::TokubetuFusokuJiki),
    };
    cells.insert(cells.end(), tail.begin(), tail.end());
    return cells;
}

// What tells the forms apart in the grouping. The assets fall into method
// groups: the new-method ones (acquired from 2007-04-01), then, on forms
// that set transitional leases apart, the new-method transitional leases,
// and last the old-method ones.
struct HOUHOUFORM {
    int32_t houhou;                  // ShoukyakuHouhou of the form's assets
    const char* newLabel;            // caption of the new-method total
    const char* oldLabel;            // caption of the old-method total
    const char* keikaLabel = nullptr;  // caption of the transitional-lease total; null: no such group
    // A second method of the form (16(1) before 2007: 5, the lease period):
    // then the two methods are the groups, captioned newLabel and oldLabel,
    // instead of the acquisition before or from 2007-04-01.
    int32_t houhou2 = 0;
};

inline constexpr int32_t kShinHouhouYMD = 20070401;  // the new methods start

class CQVBeppyouHouhou : public CQVBeppyouSisan {
    QV_DECLARE_CLASS(CQVBeppyouHouhou, CQVBeppyouSisan)
public:
    void AddGoukeiMap(int32_t table) override;
    void InsertMeisaiGoukei(int32_t table) override;
    void AjustMeisaihyou(int32_t table) override;
    void AjustGoukeihyou(int32_t table) override;

    // "20"/"21" (16(1)), "10"/"11" (16(2)) or "50"/"51"/"52" (16(4) from
    // 2025): the method number and the method group; "2" or "5" where the
    // methods are the groups. Raises "Program Logic Error( 償却方法不正 )"
    // for a record of another method.
    std::string MethodText(const SISANDATA& record) const;
    // The method group of a record: 0 new method, the last group the old
    // method, 1 a transitional lease on forms with three groups.
    int32_t MethodGroup(const SISANDATA& record) const;
    // The method text (when the rows are split by method) and the asset type.
    std::string SyuruiKey(const SISANDATA& record) const;
    // 1 when at least two method groups hold assets.
    int32_t _fnUsedCheckShoukyauHouhou();

protected:
    CQVBeppyouHouhou(int32_t formCode, const HOUHOUFORM& form) : CQVBeppyouSisan(formCode, 1, 5), m_Form(form) {}

    bool IsFormHouhou(const SISANDATA& record) const override {
        return record.ShoukyakuHouhou == m_Form.houhou ||
               (m_Form.houhou2 != 0 && record.ShoukyakuHouhou == m_Form.houhou2);
    }
    const int32_t* Jouken1(int32_t) const override { return Flags().PRJouken1; }
    // The rows' tests and cells only read what the calculator and the
    // row's own record hold: on all cores.
    void KeepUsedRows(int32_t table) override { KeepUsedRowsApart(table); }
    BEPINFO_JOUKEN_A& Flags() const { return static_cast<BEPINFO_JOUKEN_A&>(BepInfo()); }
    const HOUHOUFORM& Form() const { return m_Form; }
    // Adds every amount cell of an asset row into a total.
    virtual void _fnAddGoukei(HOUHOUMEISAI& total, const HOUHOUMEISAI& row) const = 0;

    // The cells both forms fill alike: names, dates, cost, book values,
    // reserve, the period's depreciation and the carried excess.
    void AddCommonHead(HOUHOUMEISAI& row, SISANDATA& record);
    // The old-method section both forms share: the 5% figure, the regular
    // case (rate, months, computed amount, increase, limit and its formula,
    // `otherFormula` when the sum is not the limit) or the five-year even
    // write-off. Returns true for the regular case.
    bool AddKyuHouhou(HOUHOUMEISAI& row, SISANDATA& record, int32_t kikan, const char* otherFormula);
    // Ordinary limit, special depreciation and the excess and shortfall cells.
    void AddCommonTail(HOUHOUMEISAI& row, SISANDATA& record);
    // The limit, the period's depreciation again and the excess and shortfall cells.
    void AddKafusokuCells(HOUHOUMEISAI& row, const SISANDATA& record);

private:
    // The order of a row: method, asset type, acquisition date, code.
    std::string SortKeyOf(const BEPPYOU_MEISAI& row) const override;
    int32_t GroupCount() const { return m_Form.keikaLabel ? 3 : 2; }
    // The method text and the caption of a group's total.
    std::string MethodTextOf(int32_t group) const;
    const char* GroupLabel(int32_t group) const;
    HOUHOUMEISAI& Goukei(const std::string& key);
    // Blank rows around the totals with a page break, then the last page.
    void LayoutPages(int32_t p1GrandTotal, int32_t p15);

    const HOUHOUFORM& m_Form;
};

// Text forms of the cells.
namespace houhoutext {
// A rate in thousandths: 100 → "0.100", 1000 → "1.000".
std::string Ritu(int32_t thousandths);
// A percentage: 25 → "0.250"; 0 → empty.
std::string Wariai(int32_t percent);
// A guarantee rate in hundred-thousandths: 919 → "0.00919".
std::string Hoshouritu(int32_t rate);
// "(1,234,567)".
std::string Kingaku(double amount);
// "(%2d/%2d)" of the months and the period's months; empty when the months
// are the whole period, or 0 unless `zeroShows` (the forms before 2007).
std::string Tukisuu(int32_t months, int32_t periodMonths, bool zeroShows = false);
// "(%2d/60)"; empty under the same rule.
std::string Tukisuu60(int32_t months, int32_t periodMonths);
// "平30・ 4・ 1" (with the day) or "平30・ 4"; empty without era year or month.
std::string Wareki(const WAREKIDATA& date, bool withDay);
// The special-depreciation cells of a record: the article, paragraph and
// rate texts and the amount under its accounting kind 2 or 1; untouched
// without special depreciation.
void Tokubetu(const SISANDATA& record, std::string& jyou, std::string& kou, std::string& wariai, double& keiri2,
              double& keiri1);
}  // namespace houhoutext
