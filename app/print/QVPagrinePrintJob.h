/*
 * Adapts the form print library's CPCCust to the print job interfaces that the schedule code
 * calls. A maker creates the jobs, each job owns its CPCCust by value, and calls are forwarded to
 * it with strings turned into C pointers. Printer settings take a second path: GetPrnDoc points a
 * small wrapper inside the job at the library's document, and the wrapper forwards to that. The
 * wrapper belongs to the job, so callers must not delete it or use it after the job is gone.
 */
#pragma once
// The print jobs of the schedule forms over the form print library: each job
// is one CPCCust with its printing document. The program hands a
// CQVPagrineJobMaker to a line-data object before it prints.
#include <memory>
#include <string>
#include <vector>

#include "formprint/PCCust.h"
#include "schedule16/QVPrintJob.h"

class CQVPagrinePrintJob final : public IQVPrintJob {
public:
    CQVPagrinePrintJob() = default;

    int PutPaperSize(const std::string& form, const std::string& paperCode, const std::string& paperSource,
                     int sizeFit) override;
    int AdjustPos(const std::string& form, int x, int y) override;
    int PutScaleLength(const std::string& form, int x, int y, int flag) override;
    void EnableColorMode(int mode) override;
    int PutColorPalette(const std::vector<HULT_PRN_COLOR_PALETTE_TYPE>& palette, int replaceAll) override;
    int StartPcust(const std::string& path, const std::string& docName, int printType, int startPage, int endPage,
                   int pageNumber, const std::string& paperName, int paperSource, int option,
                   const PrnRectArea* area) override;
    IQVPrintDocument* GetPrnDoc() override;
    int StartBlock(const std::string& name) override;
    int EndBlock() override;
    int PutData(const std::string& field, const std::string& value) override;
    int PutData(const std::string& field, int value) override;
    int PutData(const std::string& field, double value) override;
    int PutFileMember(const std::string& field, const std::string& value, int index) override;
    int PutFileMember(const std::string& field, int value, int index) override;
    int PutFileMember(const std::string& field, double value, int index) override;
    int IsAbort() override;
    int EndPcust(int* pageCount) override;

    // Gives direct access to the library's job for calls the interface lacks; the reference ends
    // with this object.
    CPCCust& Job() { return m_job; }

private:
    class Document final : public IQVPrintDocument {
    public:
        // Borrowed from m_job and null until GetPrnDoc finds a document. The methods below
        // dereference it without a check, so callers reach them only through a non-null GetPrnDoc
        // result.
        CPrnDoc* doc = nullptr;
        int PutPrinterDriver(const std::string& driver) override { return doc->PutPrinterDriver(driver); }
        int AdjustPos(int x, int y) override { return doc->AdjustPos(x, y); }
        int SizeScale(int x, int y, int same) override { return doc->SizeScale(x, y, same); }
        int PutDevMode(const PRN_DEVMODE* devMode) override { return doc->PutDevMode(devMode); }
    };

    CPCCust m_job;
    Document m_doc;
};

class CQVPagrineJobMaker final : public IQVPrintJobMaker {
public:
    std::unique_ptr<IQVPrintJob> MakeJob() override { return std::make_unique<CQVPagrinePrintJob>(); }
    // A static call on the library class, so the error can be asked for without a job at hand.
    int GetXdwLastErrorInfo(std::string& code, std::string& text) override {
        return CPCCust::GetXdwLastErrorInfo(code, text);
    }
};
