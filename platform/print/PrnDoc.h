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
#include "platform/print/PrnTypes.h"

// Answers of the print document besides 1 (success) and 3 (aborted).
inline constexpr int PRN_ERR_NO_PRINTER = 100;   // no printer can be reached
inline constexpr int PRN_ERR_STATE = 101;        // call out of order (not started, already ended)
inline constexpr int PRN_ERR_OUTPUT = 102;       // the output file or device cannot be written
inline constexpr int PRN_ERR_NO_DISPLAY = 103;   // rendering needs the application's GUI object
inline constexpr int PRN_ERR_NO_PAGES = 104;     // nothing was collected: no file is written
inline constexpr int PRN_ABORTED = 3;


// Width and length in tenths of a millimetre of a paper name ("A4Y", "B5X",
// "15INCH", ...); false for a name that is not in the table.
bool PrnPaperSize(const std::string& name, int& width, int& length);

class CPrnDoc;

class CPrnPage {
public:
    explicit CPrnPage(CPrnDoc* doc = nullptr);
    CPrnPage(const CPrnPage&);
    CPrnPage& operator=(const CPrnPage&) = delete;

    // A paper by name; "PROPERTY" is the printer's current paper; an unknown
    // name gives the upright A4 paper.
    int PutPaperName(const std::string& name);
    // A free size, length and width in tenths of a millimetre.
    int PutPaperFree(int length, int width);
    int PutScaleXY(int x, int y);  // hundredths of a percent, 10000 = 100 %
    int PutPaperServer(int source);
    // Offset added to the positions of the elements added after it.
    int PutOffset(const CPrnPos& offset);
    // Adds a copy of the element, shifted by the offset.
    int Add(const CPrnPrintElement& element);

    const std::string& GetPaperName() const { return paperName_; }
    int GetWidth() const { return width_; }    // 0.1 mm
    int GetLength() const { return length_; }  // 0.1 mm
    int GetScaleX() const { return scaleX_; }
    int GetScaleY() const { return scaleY_; }
    int GetPaperServer() const { return source_; }
    const PrnElementArray& GetElements() const { return elements_; }
    // Set when the page is handed over: how its document outputs it.
    bool IsColor() const { return color_; }
    const std::string& GetBitmapDir() const { return bitmapDir_; }

private:
    friend class CPrnDoc;
    CPrnDoc* doc_;
    std::string paperName_ = "A4Y";
    int width_ = 2100, length_ = 2970;
    int scaleX_ = 10000, scaleY_ = 10000;
    int source_ = -99;
    CPrnSize offset_;
    PrnElementArray elements_;
    bool color_ = false;
    std::string bitmapDir_;
};

using PrnPageList = std::vector<std::unique_ptr<CPrnPage>>;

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
