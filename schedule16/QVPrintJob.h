#pragma once
// The print job that a line-data object fills when it prints its lines: the
// form print library's job and its printing document. The core unit does not
// link that library; the program hands a maker of such jobs down
// (CQVOutPut::SetPrintJobMaker). Every call answers the library's result
// code, 1 meaning success.
#include <memory>
#include <string>
#include <vector>

#include "platform/print/PrnTypes.h"

// The printing document of a started job.
class IQVPrintDocument {
public:
    virtual ~IQVPrintDocument() = default;
    virtual int PutPrinterDriver(const std::string& driver) = 0;
    virtual int AdjustPos(int x, int y) = 0;
    virtual int SizeScale(int x, int y, int same) = 0;
    virtual int PutDevMode(const PRN_DEVMODE* devMode) = 0;
};

class IQVPrintJob {
public:
    virtual ~IQVPrintJob() = default;

    // Set-up before StartPcust.
    virtual int PutPaperSize(const std::string& form, const std::string& paperCode, const std::string& paperSource,
                             int sizeFit) = 0;
    virtual int AdjustPos(const std::string& form, int x, int y) = 0;
    virtual int PutScaleLength(const std::string& form, int x, int y, int flag) = 0;
    virtual void EnableColorMode(int mode) = 0;
    virtual int PutColorPalette(const std::vector<HULT_PRN_COLOR_PALETTE_TYPE>& palette, int replaceAll) = 0;

    virtual int StartPcust(const std::string& path, const std::string& docName, int printType, int startPage,
                           int endPage, int pageNumber, const std::string& paperName, int paperSource, int option,
                           const PrnRectArea* area) = 0;
    // The document of the started job (owned by the job); null before.
    virtual IQVPrintDocument* GetPrnDoc() = 0;
    virtual int StartBlock(const std::string& name) = 0;
    virtual int EndBlock() = 0;
    virtual int PutData(const std::string& field, const std::string& value) = 0;
    virtual int PutData(const std::string& field, int value) = 0;
    virtual int PutData(const std::string& field, double value) = 0;
    virtual int PutFileMember(const std::string& field, const std::string& value, int index) = 0;
    virtual int PutFileMember(const std::string& field, int value, int index) = 0;
    virtual int PutFileMember(const std::string& field, double value, int index) = 0;
    virtual int IsAbort() = 0;
    virtual int EndPcust(int* pageCount) = 0;
};

class IQVPrintJobMaker {
public:
    virtual ~IQVPrintJobMaker() = default;
    virtual std::unique_ptr<IQVPrintJob> MakeJob() = 0;
    // Non-zero when the last DocuWorks output error is known.
    virtual int GetXdwLastErrorInfo(std::string& code, std::string& text) = 0;
};
