// The print pages of the form line-data objects: header items, line blocks,
// the page items of page 1 and the extras that each report code selects.
#include "schedule16/QVOutPutB60S6XXX.h"

#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVYMDCalc.h"
#include "platform/text/HultNumber.h"
#include "schedule16/EditionTable.h"
#include "schedule16/QVBeppyouShougaku.h"
#include "schedule16/QVHoujinzei.h"
#include "schedule16/QVOutPutBase.h"
#include "schedule16/QVPrintJob.h"

namespace {

// The edition of a report code; a code outside the table prints no extras.
const BEPPYOUEDITION& ReportOf(int32_t code) {
    // Static because the function returns a reference to it. FixData takes a code of 0 as "no
    // edition" and then asks for no heading year.
    static constexpr BEPPYOUEDITION kNone{};
    // The match is on the report code in the edition's print settings, not on the form code
    // `code`, which callers read from the edition found here.
    for (const BEPPYOUEDITION& e : kBeppyouEditions)
        if (e.print.reportCode == code) return e;
    return kNone;
}

std::string Field(int32_t id) { return std::to_string(id); }

// Era name, year, month and day of a date into four fields from `first` on.
void PutEraDate(IQVPrintJob& job, const CQVYMDCalc& ymd, const WAREKIDATA& date, int32_t first) {
    // The four fields lie 200 apart: with `first` 10001200 the era goes to 10001200, the year to
    // 10001400, the month to 10001600 and the day to 10001800.
    job.PutFileMember(Field(first), ymd.GetEraName(std::to_string(date.Era)), 1);
    job.PutFileMember(Field(first + 200), static_cast<int>(date.EraYear), 1);
    job.PutFileMember(Field(first + 400), static_cast<int>(date.Month), 1);
    job.PutFileMember(Field(first + 600), static_cast<int>(date.Day), 1);
}

}  // namespace

void CQVOutPutB60S6XXX::Printout(IQVPrintJob& job) {
    QV_TRY
    FixData(job);
    const int32_t perPage = Setting().LinesPerPage;
    // The two-table forms print their second section in "BL_02".
    const bool second = ReportOf(Setting().ReportCode).design == BepDesign::TWO_TABLE;
    // Pages count from 1 and EndPage is printed too. When StartPage is above EndPage, only the
    // header items of FixData are put.
    for (int32_t page = Setting().StartPage; page <= Setting().EndPage; ++page) {
        // A 0 means that the block could not be started. It ends the whole run, so the page items
        // of this page and the pages after it are not put either.
        for (int32_t slot = 0; slot < perPage; ++slot)
            if (BlockPrint(job, page, slot) == 0) return;
        if (second)
            for (int32_t slot = 0; slot < perPage; ++slot)
                if (BlockPrint2(job, page, slot) == 0) return;
        FixPageData(job, page);
    }
    QV_CATCH("Printout")
}

void CQVOutPutB60S6XXX::FixData(IQVPrintJob& job) {
    QV_TRY
    const KANYOSAKIDATA& profile = *Data().GetKanyosaki()->GetKanyosakiData();
    CQVHoujinzei& houjinzei = *Data().GetHoujinzei();
    const CQVYMDCalc& ymd = *Data().GetYMDCalc();
    const BEPPYOUEDITION& report = ReportOf(Setting().ReportCode);

    job.PutFileMember("10003000", profile.CmEN16_KomonsakiName, 1);
    // A code outside the table has no heading year of its own.
    const BEPINFO_JOUKEN* heading = report.code ? houjinzei.GetBepInfoJouken(report.code) : nullptr;
    // Without a heading the field is still put, as an empty text.
    job.PutFileMember("10004200", heading ? heading->NendoString : std::string(), 1);
    PutEraDate(job, ymd, profile.JigyonendoFrom, 10001200);
    PutEraDate(job, ymd, profile.JigyonendoTo, 10002200);

    if (report.print.monthCount) {
        int32_t months = 0;
        // Kind 1 takes the month count of the whole business year. Otherwise the months run up to
        // CyuukannYMD.
        if (houjinzei.GetJouken()->CalcKessannKubun == 1) {
            NENDODATA nendo;
            ymd.GetNendoData(&nendo);
            months = nendo.ToukiTukisuu;
        } else {
            const WAREKIDATA& seturitu = profile.SeturituYMD;
            // A business founded between the start of the year and CyuukannYMD, both days
            // included, counts from its founding date. With a year from 20240401 and CyuukannYMD
            // 20240930, a founding date of 20240610 is the start; one of 20100501 lies outside, so
            // the count starts at 20240401.
            const bool founded = seturitu.YMD >= profile.JigyonendoFrom.YMD && seturitu.YMD <= profile.CyuukannYMD.YMD;
            months = ymd.GetTukisuu(founded ? &seturitu : &profile.JigyonendoFrom, &profile.CyuukannYMD,
                                    profile.TukisuuKeisanKubun);
        }
        job.PutFileMember("10067000", std::to_string(months), 1);
    }
    QV_CATCH("FixData")
}

void CQVOutPutB60S6XXX::FixPageData(IQVPrintJob& job, int32_t page) {
    QV_TRY
    const BEPPYOUEDITION& report = ReportOf(Setting().ReportCode);
    if (report.print.shougakuNote != PrintNote::NONE) {
        // Both texts stay empty unless the conditions below hold, and they are put in either case,
        // so the note fields receive a value on later pages too.
        std::string text1, text2;
        // The sum is only read here. It is what CalcShougakuGoukei last left in the shared data
        // source, so PrepareData must have run on that source before printing.
        const double sum = OutPutBase().GetShougakuGoukeiPtr()->Syutokukakaku;
        if (page == 1 && Data().GetHoujinzei()->GetJouken()->PRShougakuBikouKubun == 1 && sum != 0) {
            text1 =
                "取得価額30万円未満の減価償却資産について措置法67の8の規定を適用している。また、適用した減価償却資産";
            // The note is one sentence cut in two at the end of text1. A change to either half has
            // to keep the join readable.
            text2 = "の取得価額の合計額は" + CHultNumber(sum).GetString(64, 15, 15, 0, 0) +
                    "円であり、その明細は別途保管している。";
        }
        // The two kinds of note differ only in their field pair: 10051000 and 10052000 for
        // FORM1601, 10054000 and 10055000 otherwise.
        const bool form1601 = report.print.shougakuNote == PrintNote::FORM1601;
        job.PutFileMember(form1601 ? "10051000" : "10054000", text1, 1);
        job.PutFileMember(form1601 ? "10052000" : "10055000", text2, 1);
    }
    if (report.print.shougakuTotal) {
        // The cast gives null both for no builder and for a builder of another class, so one test
        // covers the two cases.
        const auto* builder = dynamic_cast<const CQVBeppyouShougaku*>(Data().GetBeppyou(report.code));
        if (!builder) throw MakeException("CQVBEPPYOU NULL POINTER");
        const double total = builder->GetShougakuGoukei();
        // A total of 0 prints as an empty field rather than as 0, and so does the field on pages
        // after the first.
        if (page == 1 && total != 0) {
            job.PutFileMember("10018000", total, 1);
        } else {
            job.PutFileMember("10018000", std::string(), 1);
        }
    }
    QV_CATCH("FixPageData")
}

int32_t CQVOutPutB60S6XXX::BlockPrint(IQVPrintJob& job, int32_t page, int32_t slot) {
    QV_TRY
    return PrintBlock(job, page, slot, "BL_01", 1);
    QV_CATCH("BlockPrint")
}

int32_t CQVOutPutB60S6XXX::BlockPrint2(IQVPrintJob& job, int32_t page, int32_t slot) {
    QV_TRY
    return PrintBlock(job, page, slot, "BL_02", 2);
    QV_CATCH("BlockPrint2")
}

// Shared by BlockPrint and BlockPrint2. Returns 1 when the line was put and 0 when the block did
// not start; a bad index or line kind raises instead.
int32_t CQVOutPutB60S6XXX::PrintBlock(IQVPrintJob& job, int32_t page, int32_t slot, const char* block,
                                      int32_t blockNo) {
    const int32_t started = job.StartBlock(block);
    if (started != 1) {
        // EndBlock is called after a failed start as well, before the error is reported.
        job.EndBlock();
        // The first block reads the definition: that it is missing or broken
        // is what the user must hear, not that the output failed.
        if (started == 14 || started == 15) PrintErrorCheck(started);
        return 0;
    }
    const PRLINEARRAY& lines = GetLineArray();
    const int64_t index = static_cast<int64_t>(page - 1) * Setting().LinesPerPage + slot;
    // Each slot of a printed page needs a line, a blank one if nothing else: pages 1 to 2 of 20
    // lines need at least 40 lines in the array.
    if (index < 0 || index >= static_cast<int64_t>(lines.size()))
        throw MakeException("無効なインデックスが指定されました。");
    const PRLINE& line = *lines[static_cast<std::size_t>(index)];
    const auto& items = GetOutPutItemMap();
    // Both sections read the same line; BlockNo decides which of its items go into "BL_01" and
    // which into "BL_02".
    auto printed = [blockNo](const OUTPUTITEM& item) { return item.BlockNo == blockNo && item.PrintDisp == 1; };
    // Puts the key values of the line: only for items shown in this block with KeyDisp 1 whose id
    // the key map holds.
    auto putKeys = [&] {
        if (!line.KeyMap) return;
        for (const auto& [id, item] : items)
            if (printed(item) && item.KeyDisp == 1 && line.KeyMap->contains(id)) PutData(job, id, line.KeyMap->at(id));
    };
    switch (line.LineKubun) {
    case LINE_MEISAI:
    case LINE_GOUKEI:
    case LINE_IKKATU:
        // The registered items drive the loop, not the line's own. An item the line lacks gives an
        // empty reference and is passed over.
        for (const auto& [id, item] : items) {
            const PRITEMREF value = printed(item) ? line.FindItem(id) : PRITEMREF();
            if (value) PutData(job, line, value);
        }
        putKeys();
        break;
    // A text line carries its content in the key map alone.
    case LINE_TEXT: putKeys(); break;
    case LINE_BLANK:
        if (blockNo == 1 && ReportOf(Setting().ReportCode).print.blankPlaceholders) {
            // Slots count from 0, so slots 5, 11, 17 and so on, the sixth of each group, get the
            // current-period label and the others get the two empty date patterns.
            if ((slot + 1) % 6 == 0) {
                PutData(job, 10007000, "（当期分）");
            } else {
                PutData(job, 10006200, "    ・  ・  ");
                PutData(job, 10008200, "    ・  ・  ");
            }
        }
        break;
    default: throw MakeException("無効なデータ区分が設定されています。[LINE]");
    }
    job.EndBlock();
    return 1;
}
