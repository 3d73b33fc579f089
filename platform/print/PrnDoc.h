#pragma once
// The print document: one per print job. Pages are filled with elements and
// handed over; what becomes of them depends on the print type:
//   1, 2  the default printer of the system's print service (QPrinter)
//   3     nothing is output (the caller writes data instead of printing)
//   4     pages go to the process-wide PDF file (InitializePdfFile / WritePdfFile)
//   5     pages go to the process-wide bulk file (InitializeBulkFile / WriteBulkFile)
//   6     pages are kept in the document (preview and tests: GetPages)
// Nothing reaches any output before End; an aborted document outputs nothing.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/PrnElements.h"
#include "platform/print/PrnPage.h"
#include "platform/print/PrnTypes.h"

enum HultPrntPdfPageMode { HULTPRN_PDF_PAGE_DEFAULT = 0 };
enum HultPrntPdfOutlineMode { HULTPRN_PDF_OUTLINE_NONE = 0 };

class CPrnDoc {
public:
    CPrnDoc(int printType, const std::string& docName, int option, const PrnRectArea* rect);
    ~CPrnDoc();
    CPrnDoc(const CPrnDoc&) = delete;
    CPrnDoc& operator=(const CPrnDoc&) = delete;

    int Start();
    int End();
    int Abort();
    int IsAbort() const { return aborted_ ? 1 : 0; }
    // Takes the page; 1, or 3 once the document was aborted.
    int PrintOutPage(CPrnPage* page, int more);

    int PutPageStartEndNum(int start, int end);
    int PutDuplex(int mode);
    int PutPaperServer(int source);
    int PutPaperResourceInfo(const std::string& paperName, int width, int length, int sizeFit);
    void EnableColorMode(int on) { color_ = on != 0; }
    int IsEnableColorMode() const { return color_ ? 1 : 0; }
    void SetBMPImageFileDir(const std::string& dir) { bitmapDir_ = dir; }
    const std::string& GetBMPImageFileDir() const { return bitmapDir_; }
    int GetPrinterInfo(std::string& printer, std::string& port) const;
    // The printer by name (empty: the device mode's, else the default). For
    // printer output a name the print service does not offer is refused
    // with PRN_ERR_NO_PRINTER.
    int PutPrinterDriver(const std::string& name);
    const std::string& GetPrinterDriver() const { return driver_; }
    // Offset of every page handed over from now on, in 0.1 mm.
    int AdjustPos(int x, int y);
    // Scale of every page handed over, in hundredths of a percent (10000 =
    // 100 %); 0 keeps a direction as it is; `same` non-zero scales y as x.
    int SizeScale(int x, int y, int same);
    int PutDevMode(const PRN_DEVMODE* devMode);
    const PRN_DEVMODE& GetDevMode() const { return devMode_; }
    // Non-zero when the last bulk-file (DocuWorks) output failed: its code
    // and what went wrong.
    static int GetXdwLastErrorInfo(std::string& code, std::string& text);
    // The printer's paper: code, orientation (1 upright), width, length (0.1 mm).
    int GetPropertyInfo(int& paperCode, int& orientation, int& width, int& length) const;

    int GetPrintType() const { return printType_; }
    const std::string& GetDocName() const { return docName_; }
    int GetDuplex() const { return duplex_; }
    // Pages kept by a preview document (print type 6); pending pages otherwise.
    const PrnPageList& GetPages() const { return pages_; }
    int GetHandedOverCount() const { return handedOver_; }

    // The process-wide PDF and bulk files. Initialize empties the collection;
    // documents of print type 4 (or 5) add their pages when they end; Write
    // renders everything collected so far into one file (none without pages).
    static void InitializePdfFile(HultPrntPdfPageMode pageMode, HultPrntPdfOutlineMode outlineMode,
                                  const char* title);
    static void UninitializePdfFile();
    static int WritePdfFile(const char* path, const std::string& title);
    static int WritePdfFile(std::ostream& out, const std::string& title);
    static void InitializeBulkFile();
    static void UninitializeBulkFile();
    static int WriteBulkFile(const char* path);
    static int WriteBulkFile(std::ostream& out);
    static const PrnPageList& GetPdfPages();

private:
    int printType_;
    std::string docName_;
    int option_;
    PrnRectArea rect_{};
    bool started_ = false, ended_ = false, aborted_ = false;
    bool color_ = false;
    int duplex_ = 1;
    int source_ = -99;
    int startPage_ = 1, endPage_ = -1;
    int handedOver_ = 0;
    std::string bitmapDir_;
    std::string resourcePaper_;
    std::string driver_;
    CPrnSize adjust_;
    int scaleX_ = 0, scaleY_ = 0;
    PRN_DEVMODE devMode_;
    PrnPageList pages_;
};
