#pragma once
// The print job of the form print library. A client creates one object per
// job, makes its set-up calls, opens the job with StartPcust naming a
// form-definition file, puts values page by page, block by block or record by
// record, and closes the job with EndPcust. Every operation answers a result
// code; 1 is success:
//    3  the print document reports that printing was aborted
//    5  the out-data file cannot be deleted or written
//   10  no data field of that name (inside a FIX window only)
//   11  parameters out of range, a nest level the definition lacks, or (print
//       type 3) a name or value the out-data file cannot hold
//   13  call out of order, or nothing to act on
//   14  the definition file cannot be opened or breaks the format
//   15  a keyword value is missing in the definition file
//  103  (StartPcust) text cannot be measured: the process has no GUI
//       application object, which every print type but 3 needs
// any other value is an answer of the print document passed through.
// Texts are UTF-8; the definition and out-data files are Shift_JIS.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/print/PrnDoc.h"

class CPCCustFile;
class CPCCustForm;
class CPCValControl;

class CPCCust : public CObject {
    QV_DECLARE_CLASS(CPCCust, CObject)
public:
    CPCCust();
    ~CPCCust() override;
    CPCCust(const CPCCust&) = delete;
    CPCCust& operator=(const CPCCust&) = delete;

    // Job.
    int StartPcust(const char* path, const char* docName, int printType, int startPage, int endPage, int pageNumber,
                   const char* paperName, int paperSource, int option, const PrnRectArea* rect);
    int EndPcust(int* pageCount);
    int Abort();
    int IsAbort();
    void SetAbortFlg(int flag);
    int StartBlock(const char* name);
    int EndBlock();
    int StartLevel(int level);
    int EndLevel();
    int StartRecord();
    int EndRecord();
    int NextForm();
    int BreakPage(int more);

    // Values.
    int PutData(const char* name, const char* v);
    int PutData(const char* name, short v);
    int PutData(const char* name, int v);
    int PutData(const char* name, long v);
    int PutData(const char* name, float v);
    int PutData(const char* name, double v);
    int PutFileMember(const char* name, const char* v, int index);
    int PutFileMember(const char* name, short v, int index);
    int PutFileMember(const char* name, int v, int index);
    int PutFileMember(const char* name, long v, int index);
    int PutFileMember(const char* name, float v, int index);
    int PutFileMember(const char* name, double v, int index);
    int PutJuncMember(const char* name, const char* v);
    int PutJuncMember(const char* name, short v);
    int PutJuncMember(const char* name, int v);
    int PutJuncMember(const char* name, long v);
    int PutJuncMember(const char* name, float v);
    int PutJuncMember(const char* name, double v);
    void ClearFileMember(const char* name, int index);
    void DeleteFileMember(const char* name);

    // Page counters and accessors.
    void AddExpendPage() { ++formPage_; }
    void AddOutPage() { ++outPages_; }
    int AddPageNum();
    int GetExtendPageNum() const { return formPage_; }
    int GetPrintOutPageNum() const { return outPages_; }
    int CheckPageOut() const;
    int FirstPageCheck() const;
    int SetPageNum(int, int) { return 1; }
    CPrnDoc* GetPrnDoc() const { return doc_.get(); }
    CPrnPage* GetPrnPage() const;
    CPCValControl* GetValControl() const { return store_.get(); }
    std::vector<std::unique_ptr<CPCCustForm>>& GetFormArray() { return forms_; }
    CPCCustForm* GetCurrentForm() const { return current_; }
    void _formset();
    const char* GetPaperName() const { return paperName_.c_str(); }
    int GetPrintType() const { return duplex_; }
    int GetJobPrintType() const { return printType_; }
    int GetCustFileLine() const;
    // What went wrong with the definition file or an out-data value, or empty.
    const std::string& GetErrorText() const { return errorText_; }
    int GetLastError() const { return lastError_; }
    void GetUseInf(std::vector<std::string>* lines);
    void SetUserInfArray(const std::vector<std::string>& lines) { userInf_ = lines; }
    void SetOutFilePath(const char* path) { outPath_ = path ? path : ""; }

    // Process-wide PDF and bulk files of the print document.
    static void InitializePdfFile(HultPrntPdfPageMode pageMode, HultPrntPdfOutlineMode outlineMode, const char* title);
    static void UninitializePdfFile();
    static int WritePdfFile(const char* path, const std::string& title);
    static int WritePdfFile(std::ostream& out, const std::string& title);
    static void InitializeBulkFile();
    static void UninitializeBulkFile();
    static int WriteBulkFile(const char* path);
    static int WriteBulkFile(std::ostream& out);
    // Non-zero when the last bulk-file output failed (see CPrnDoc).
    static int GetXdwLastErrorInfo(std::string& code, std::string& text);

    // Set-up tables, applied to the forms of that name after every definition read.
    int PutPaperSize(const char* form, const char* paperCode, const char* paperSource, int sizeFit);
    int PutScale(const char* form, int x, int y, int same);
    int PutScaleLength(const char* form, int x, int y, int same);
    int PutScaleLength(const char* form, const CPrnSize& size, int same);
    int AdjustPos(const char* form, int x, int y);
    int AdjustPos(const char* form, const CPrnPos& pos);
    void SetAdjustFormatArray(const char* form) { adjustNames_.emplace_back(form ? form : ""); }
    void SetAdjustPosArray(const CPrnPos& pos) { adjustPos_.push_back(pos); }
    const std::vector<std::string>& GetAdjustFormatArray() const { return adjustNames_; }
    const std::vector<CPrnPos>& GetAdjustPosArray() const { return adjustPos_; }
    int PutColorPalette(const std::vector<HULT_PRN_COLOR_PALETTE_TYPE>* palette, int replaceAll);
    int PutColorPalette(const char* name, unsigned long color, int overwrite, int add);
    int GetColorPalette(std::vector<HULT_PRN_COLOR_PALETTE_TYPE>& out, int clear);
    int GetColorPalette(const char* name, unsigned long& color);
    void EnableColorMode(int mode);
    int IsEnableColorMode() const;
    void SetBMPImageFileDir(const char* folder);
    void EnableSamplePrint(int on) { sample_ = on; }
    int IsEnableSamplePrint() const { return sample_; }

private:
    struct _PAPERTYPE {
        std::string form;
        int paperCode = 0;
        std::string paperSource;
        int sizeFit = 0;
    };
    struct _SCALETYPE {
        std::string form;
        CPrnSize size;
        int kind = 0;  // 1 PutScale, 2 PutScaleLength
        int flag = 0;
    };

    void _init();
    int _parameterset(const char* path, const char* docName, int printType, int startPage, int endPage,
                      int pageNumber, const char* paperName, int paperSource);
    int _custRead();
    int _read();
    int _readIfNeeded();
    int _fixOut();
    int _endPrndoc();
    int _finalOut(int more);
    int _makeOutDataFile();
    void _setPaperSize();
    void _setAdjustPos();
    void _setSizeRate();
    int Sticky(int code) { return lastError_ = code; }
    bool OutDataRefused(const char* name, const char* value);
    template <typename T>
    int PutDataT(const char* name, T v, const std::string& text);
    template <typename T>
    int PutFileMemberT(const char* name, T v, int index, const std::string& text, bool intOverload);
    template <typename T>
    int PutJuncMemberT(const char* name, T v, const std::string& text);

    std::unique_ptr<CPrnDoc> doc_;
    std::unique_ptr<CPCCustFile> reader_;
    std::unique_ptr<CPCValControl> store_;
    CPCCustForm* current_ = nullptr;
    std::vector<std::unique_ptr<CPCCustForm>> forms_;
    std::string path_, docName_;
    int printType_ = 2;
    int startPage_ = 1, endPage_ = -1;
    int pageNumber_ = 1;
    int duplex_ = 1;
    std::string paperName_;
    int paperSource_ = 0;
    int formPage_ = 1;
    int outPages_ = 0;
    int defRead_ = 0;
    std::vector<std::string> userInf_;
    int break_ = 0;
    int jobOpen_ = 0, blockOpen_ = 0, recordOpen_ = 0;
    int lastError_ = 1;
    std::string outPath_;
    int data_ = 0;
    int finalOutput_ = 0;
    int pageGiven_ = 1;  // a file member was put since the last BreakPage or NextForm, or neither came yet
    std::string errorText_;

    std::vector<std::string> adjustNames_;
    std::vector<CPrnPos> adjustPos_;
    std::vector<_SCALETYPE> scales_;
    std::vector<_PAPERTYPE> papers_;
    std::vector<HULT_PRN_COLOR_PALETTE_TYPE> palette_;
    int colorMode_ = 0;
    int colorChosen_ = 0;
    std::string bitmapDir_;
    int sample_ = 0;
};
