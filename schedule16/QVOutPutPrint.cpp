// The print path of a line-data object: one print job per copy, its set-up
// from the printer setting, the values put into the fields named by item id,
// and the messages that tell the user why a print did not happen.
#include "schedule16/QVOutPut.h"

#include "dataset/QVData.h"
#include "foundation/QVFunc.h"
#include "foundation/QVRegist.h"
#include "platform/settings/ZarnPrn.h"
#include "platform/ui/MessageBox.h"
#include "schedule16/QVOutPutBase.h"
#include "schedule16/QVPrintJob.h"

namespace {

constexpr int32_t kPrintKindPdf = 4;
constexpr int32_t kPrintKindXdw = 5;

void ShowPrintMessage(const std::string& text, const std::string& title) {
    platform::MessageBoxRequest request;
    request.text = text;
    request.caption = title;
    request.style = platform::MB_OK | platform::MB_ICONWARNING;
    request.ownerActiveWindow = true;
    platform::ShowMessage(request);
}

// Why the job's end failed, as the user is told it.
std::string EndFailureText(int32_t printKind, IQVPrintJobMaker& maker) {
    if (printKind == kPrintKindXdw) {
        std::string code, text;
        return maker.GetXdwLastErrorInfo(code, text) != 0
                   ? "DocuWorksファイル出力が失敗しました。保存先の設定等が正しいか確認してください。"
                   : "DocuWorksファイル出力が失敗しました。環境が壊れている可能性があるため、処理を継続できません。";
    }
    if (printKind == kPrintKindPdf)
        return "PDFファイル出力に失敗しました。環境が壊れている可能性があるため、処理を継続できません。";
    return "印刷が行えません。プリンタが正しく接続されているかを確認してください。";
}

}  // namespace

int CQVOutPut::Printout() {
    std::string title;
    GetProgramTitle(title, 1);
    std::unique_ptr<IQVPrintJob> job;
    try {
        QV_TRY
        if (m_Lines.empty() && m_Setting.PrintEmpty != 1) {
            ShowPrintMessage("印刷すべきデータが存在しません。", title);
            return 0;
        }
        const int32_t total = GetTotalPage();
        if (m_Setting.StartPage > total) {
            ShowPrintMessage("指定されたページは存在しません。", title);
            return 0;
        }
        // An end page that is not given (below 1) means the last page too.
        if (m_Setting.EndPage > total || m_Setting.EndPage < 1) m_Setting.EndPage = total;
        if (!m_pJobMaker) throw MakeException("PRINT JOB MAKER NULL POINTER");
        int32_t printed = 1;
        for (int32_t copy = 0; copy < m_Setting.Copies; ++copy) {
            job = m_pJobMaker->MakeJob();
            if (!job) throw MakeException("PRINT JOB NULL POINTER");
            ZARN_PRN_COLOR_INFO_TYPE color;
            _fnInitPCCust(*job, color);
            BeforePrint(*job);
            Printout(*job);
            bool stop = false;
            if (job->IsAbort() == 1) {
                job->EndPcust(nullptr);
                stop = true;
            } else {
                const int32_t r = job->EndPcust(nullptr);
                if (r == 3) {
                    // An aborted copy lets the others print, but the print is not whole.
                    printed = 0;
                    stop = m_Setting.PrintKind == kPrintKindXdw;
                } else if (r != 1) {
                    ShowPrintMessage(EndFailureText(m_Setting.PrintKind, *m_pJobMaker), title);
                    stop = true;
                }
            }
            color.Palette.clear();
            job.reset();
            if (stop) return 0;
        }
        return printed;
        QV_CATCH("Printout")
    } catch (CQVException& e) {
        job.reset();
        e.ShowMessage();
        return 0;
    }
}

void CQVOutPut::_fnInitPCCust(IQVPrintJob& job, ZARN_PRN_COLOR_INFO_TYPE& color) {
    QV_TRY
    const int32_t layout = m_Setting.LayoutIndex;
    if (layout < 0 || layout >= static_cast<int32_t>(m_Setting.TemplateFile.size()))
        throw MakeException("INDEX ERROR[ ARRAY SIZE OVER ]");
    std::string current, printFolder;
    {
        CQVRegist regist("DORVI", "Qv72", 1);
        regist.GetValue("", current, "CurrentFolder");
        regist.GetValue("Resource", printFolder, "PrintFolder");
    }
    const std::string path = current + printFolder + m_Setting.TemplateFile[layout];

    // The printer setting completes a copy of the data set's device mode
    // (or a blank one): the data set's own stays as it was set.
    CQVData* data = m_pOutPutBase ? m_pOutPutBase->GetData() : nullptr;
    const PRN_DEVMODE* stored = data ? data->GetPrintOption() : nullptr;
    PRN_DEVMODE mode = stored ? *stored : PRN_DEVMODE();
    PRN_DEVMODE* devMode = data ? &mode : nullptr;
    ZARN_PRN_PRINTER_INFO_TYPE printer;
    ZARN_PRN_FORM_INFO_TYPE form;
    CZarnPrnPrinterAccess access;
    if (access.GetPrinterInfo("DORVI", "Qv72", 0, path, m_Setting.PrinterKey[layout], &printer, &form, &color,
                              devMode) == ZARN_PRN_NO_SETTING)
        return;  // the job stays closed and refuses its blocks

    job.PutPaperSize(form.FormName, std::to_string(form.PaperCode), form.PaperSource, form.SizeFit);
    job.AdjustPos(form.FormName, form.AdjustX, form.AdjustY);
    job.PutScaleLength(form.FormName, form.ScaleLengthX, form.ScaleLengthY, form.ScaleLengthFlag);
    m_PrintArea = PrnRectArea();
    job.EnableColorMode(color.ColorMode);
    job.PutColorPalette(color.Palette, 0);
    job.StartPcust(path, m_Setting.DocName[layout], m_Setting.PrintKind, 1, m_Setting.EndPage - m_Setting.StartPage + 1,
                   1, "", 15, 0, &m_PrintArea);

    // A job that did not start has no document; its blocks and end report it.
    IQVPrintDocument* doc = job.GetPrnDoc();
    if (!doc) return;
    PrintErrorCheck(doc->PutPrinterDriver(printer.DriverName));
    doc->AdjustPos(printer.OffsetX, printer.OffsetY);
    doc->SizeScale(printer.SizeScale[0], printer.SizeScale[1], printer.SizeScale[2]);
    doc->PutDevMode(devMode);
    QV_CATCH("_fnInitPCCust")
}

void CQVOutPut::BeforePrint(IQVPrintJob&) {}
void CQVOutPut::Printout(IQVPrintJob&) {}
void CQVOutPut::FixData(IQVPrintJob&) {}
void CQVOutPut::FixPageData(IQVPrintJob&, int32_t) {}
int32_t CQVOutPut::BlockPrint(IQVPrintJob&, int32_t, int32_t) { return 0; }

void CQVOutPut::PutData(IQVPrintJob& job, const PRLINE& line, const PRITEMREF& item) {
    QV_TRY
    const std::string field = std::to_string(item.ItemID);
    int32_t r = 1;
    switch (item.ItemKubun) {
    case ITEM_TEXT: r = job.PutData(field, std::string(item.Text())); break;
    case ITEM_DOUBLE: r = job.PutData(field, item.Double()); break;
    case ITEM_INT: r = job.PutData(field, static_cast<int>(item.Int())); break;
    case ITEM_MARK: r = job.PutData(field, std::string("1")); break;
    case ITEM_KEY: {
        if (!line.KeyMap || !line.KeyMap->contains(item.ItemID))
            throw MakeException("編集元参照データエリアが存在しません。");
        r = job.PutData(field, line.KeyMap->at(item.ItemID));
        break;
    }
    default: throw MakeException("無効なデータ区分が設定されています。[ITEM]");
    }
    PrintErrorCheck(r);
    QV_CATCH("PutData")
}

void CQVOutPut::PutData(IQVPrintJob& job, int32_t id, const std::string& text) {
    QV_TRY
    PrintErrorCheck(job.PutData(std::to_string(id), text));
    QV_CATCH("PutData")
}

void CQVOutPut::PrintErrorCheck(int32_t result) {
    QV_TRY
    if (result == 1) return;
    // 14: the definition file cannot be opened or breaks the format; 15: a
    // keyword value is missing in it.
    if (result == 14 || result == 15) throw MakeException("印刷定義ファイルがみつからないか内容が不正です。");
    throw MakeException("印刷中にエラーが発生しました。[" + std::to_string(result) + "]");
    QV_CATCH("PrintErrorCheck")
}
