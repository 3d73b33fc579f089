// The values in force of the attached forms' linked fields: the typed value
// when its flag is 1, else what the region, the profile or the year gives.
#include "regional/QVTiiki.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "dataset/QVKanyosaki.h"
#include "foundation/QVFunc.h"
#include "foundation/QVYMDCalc.h"
#include "regional/QvZeiHou3321N.h"
#include "regional/QvZeiHou3322N.h"
#include "regional/QvZeimuShoushoN.h"

namespace {

using zeiform::Format;
using zeiform::LeadingInt;

// The linked field's value: the typed one only when its flag is exactly 1.
void Link(std::string& inForce, int32_t flag, const std::string& typed, const std::string& linked) {
    // With flag 1 an empty typed value still wins, so a field can be blanked on purpose; 0, 2 or
    // any other flag takes the linked value.
    inForce = flag == 1 ? typed : linked;
}

// A date of the tax-item lines: full era name and the year, month and day
// right-aligned in two places.
std::string DateText(const std::string& era, const std::string& year, const std::string& month,
                     const std::string& day) {
    char buf[128];
    // Single digits get a leading space, not a zero: year "6", month "4", day "1" give " 6年 4月 1日"
    // after the era name. An empty part would print as 0, so GetNenbunString checks for empty
    // texts before calling.
    std::snprintf(buf, sizeof buf, "%s%2d年%2d月%2d日", GetEraNameOf(LeadingInt(era), 4).c_str(), LeadingInt(year),
                  LeadingInt(month), LeadingInt(day));
    return buf;
}

// The client's address and telephone, shared by the three forms.
template <class Form>
void LinkClient(Form& f, const SINKOKUSHODATA& h, const std::string& clientName) {
    // The caller supplies the name because the certificate's choice depends on its form version;
    // the address and telephone come straight from the region's header.
    Link(f.IraiMeishouDEF, f.IraiMeishouFlag, f.CmENEA_IraiMeishou, clientName);
    Link(f.IraiAddressDEF, f.IraiAddressFlag, f.CmENEA_IraiAddress, h.CmENEA_Address1 + h.CmENEA_Address2);
    Link(f.IraiTel1DEF, f.IraiTel1Flag, f.CmENEA_IraiTel1, h.CmENEA_SyoyuuTel1);
    Link(f.IraiTel2DEF, f.IraiTel2Flag, f.CmENEA_IraiTel2, h.CmENEA_SyoyuuTel2);
    Link(f.IraiTel3DEF, f.IraiTel3Flag, f.CmENEA_IraiTel3, h.CmENEA_SyoyuuTel3);
}

}  // namespace

std::string CQVTiiki::_ClientName(const TIIKIDATA& row) const {
    const SINKOKUSHODATA& h = row.Sinkokusho;
    // Without a client object the region is treated as not being a corporation and gets the plain
    // name.
    const bool corporation = m_pKanyosaki && m_pKanyosaki->GetKanyosakiData()->HojinKojinKubun == 1;
    if (corporation && !h.DaiYakusyoku.empty() && !h.CmENEA_Simei2.empty()) {
        // Without the first name part the result is empty, not a title and second name behind a
        // leading space.
        if (h.CmENEA_Simei1.empty()) return {};
        // Name parts "A" and "C" with the title "B" give "A B C" before LeftMB limits the length.
        return m_Uty.LeftMB(h.CmENEA_Simei1 + " " + h.DaiYakusyoku + " " + h.CmENEA_Simei2, 106, 1);
    }
    // Also reached by a corporation whose title or second name part is empty.
    return h.CmENEA_Simei1;
}

void CQVTiiki::SetFormDataDEF(const std::string& code, const std::string& formId) {
    QV_TRY
    if (!IsExist(code)) throw MakeException("NOT EXIST TIIKI CODE");
    TIIKIDATA& row = *GetTiikiPtr(code);
    const SINKOKUSHODATA& h = row.Sinkokusho;
    if (formId == "SOZ070") {
        if (!row.ZeimuShousho) return;
        CQvZeimuShoushoN& f = *row.ZeimuShousho;
        // Version 0 of the certificate takes the first name part alone; the other versions take
        // the composed name.
        LinkClient(f, h, f.YousikiVersion == 0 ? h.CmENEA_Simei1 : _ClientName(row));
        if (f.YousikiVersion == 2) Link(f.Zeimokumei1DEF, f.Zeimokumei1Flag, f.Zeimokumei1, "固定資産");
        if (f.YousikiVersion == 3) {
            // Each tax-item line: any entry makes it count, with its year text.
            auto taxItem = [this](const std::array<const std::string*, 10>& texts, int32_t kubun, int32_t& umu,
                                  std::string& text) {
                // The ten texts are the item name, four of the from date, four of the to date and
                // the typed year text. The year kind is not among them, so setting it alone does
                // not make the line count.
                const bool empty =
                    std::all_of(texts.begin(), texts.end(), [](const std::string* t) { return t->empty(); });
                umu = empty ? 0 : 1;
                // A counted line can still have an empty year text: with just the item name typed
                // and kind 0, umu is 1 but GetNenbunString finds no dates and returns nothing.
                text = empty ? std::string()
                             : GetNenbunString(kubun, *texts[1], *texts[2], *texts[3], *texts[4], *texts[5],
                                               *texts[6], *texts[7], *texts[8], *texts[9]);
            };
// The order of the addresses must match the indexes used in taxItem: 0 the name, 1 to 4 the from
// date, 5 to 8 the to date, 9 the typed text.
#define QV_TAX_ITEM(n)                                                                                    \
    taxItem({&f.Zeimoku##n##_MeishoInput, &f.Zeimoku##n##_NenbunFromGengou, &f.Zeimoku##n##_NenbunFromYY, \
             &f.Zeimoku##n##_NenbunFromMM, &f.Zeimoku##n##_NenbunFromDD, &f.Zeimoku##n##_NenbunToGengou,  \
             &f.Zeimoku##n##_NenbunToYY, &f.Zeimoku##n##_NenbunToMM, &f.Zeimoku##n##_NenbunToDD,          \
             &f.Zeimoku##n##_NenbunInput},                                                                \
            f.Zeimoku##n##_NenbunKubun, f.Zeimoku##n##_NenbunUmu, f.Zeimoku##n##_NenbunDEF)
            QV_TAX_ITEM(1);
            QV_TAX_ITEM(2);
            QV_TAX_ITEM(3);
#undef QV_TAX_ITEM
        }
        return;
    }
    CQvZeiHouPart1* part1 = nullptr;
    if (formId == "SOZ050") {
        // Borrowed from the row, which keeps ownership; null when the region has no such
        // statement, and the function then returns below without raising.
        part1 = row.ZeiHou3321 ? &row.ZeiHou3321->Part1 : nullptr;
    } else if (formId == "SOZ040") {
        part1 = row.ZeiHou3322 ? &row.ZeiHou3322->Part1 : nullptr;
    } else {
        throw MakeException("NOT EXIST FORMID");
    }
    if (!part1) return;
    CQvZeiHouPart1& f = *part1;
    // The declaration year: 1 January of the year the declaration is made for.
    NENDODATA nendo;
    if (m_pYMDCalc) m_pYMDCalc->GetNendoData(&nendo);
    Link(f.ZeimokuDEF, f.ZeimokuFlag, f.Zeimoku, "固定資産");
    // Era and year hang on the same flag, so they switch between typed and linked together. Year 7
    // is linked as "07", while the era code has no zero fill.
    Link(f.SinkokuNendoGengouDEF, f.SinkokuNendoFlag, f.SinkokuNendoGengou, Format("%d", nendo.SinkokuYMD.Era));
    Link(f.SinkokuNendoYYDEF, f.SinkokuNendoFlag, f.SinkokuNendoYY, Format("%02d", nendo.SinkokuYMD.EraYear));
    Link(f.SyomenTel1DEF, f.SyomenTel1Flag, f.CmENEA_SyomenTel1, h.CmENEA_ZeirisiTel1);
    Link(f.SyomenTel2DEF, f.SyomenTel2Flag, f.CmENEA_SyomenTel2, h.CmENEA_ZeirisiTel2);
    Link(f.SyomenTel3DEF, f.SyomenTel3Flag, f.CmENEA_SyomenTel3, h.CmENEA_ZeirisiTel3);
    // The statements use the composed name without a version test, unlike the certificate above.
    LinkClient(f, h, _ClientName(row));
    QV_CATCH("SetFormDataDEF")
}

std::string CQVTiiki::GetNenbunString(int32_t kind, const std::string& fromEra, const std::string& fromYear,
                                      const std::string& fromMonth, const std::string& fromDay,
                                      const std::string& toEra, const std::string& toYear, const std::string& toMonth,
                                      const std::string& toDay, const std::string& input) const {
    switch (kind) {
    case 0:
        // A period needs all eight texts; one missing day is enough to return the empty text.
        for (const std::string* text : {&fromEra, &fromYear, &fromMonth, &fromDay, &toEra, &toYear, &toMonth, &toDay})
            if (text->empty()) return {};
        return "自 " + DateText(fromEra, fromYear, fromMonth, fromDay) + "　　　至 " +
               DateText(toEra, toYear, toMonth, toDay);
    case 1: {
        // Month and day are ignored for this kind, so a first date with just era and year is
        // enough; year "6" gives " 6年分" after the era name.
        if (fromEra.empty() || fromYear.empty()) return {};
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s%2d年分", GetEraNameOf(LeadingInt(fromEra), 4).c_str(),
                      LeadingInt(fromYear));
        return buf;
    }
    case 2: return input;
    default: return {};
    }
}
