/*
 * Holds the set-up values and the running state from which a form's pages are made. The definition
 * reader fills in id, name, paper, offsets and file position through the setters, and the windows
 * are handed over as owned objects. StartBlock and StartRecord then open a page if there is none,
 * PutData feeds the current spread or the nest, and NextPage adds the fixed window and passes the
 * page on. The calls that print or route data return 1 on success and 13 when the form has no
 * fitting window or open block.
 */
#pragma once
// One form of a definition file: its paper, offsets and windows. The form
// opens the page it fills, hands finished pages to the print document and
// routes blocks, levels, records and data to its windows. Forms are never
// copied: each owns its windows and its page.
#include <memory>
#include <string>
#include <vector>

#include "formprint/PCFieldChar.h"
#include "platform/base/Object.h"
#include "platform/print/PrnDoc.h"

class CPCCust;
class CPCBaseWindow;
class CPCNest;
class CPCSpread;
class CPCValControl;

class CPCCustForm : public CObject {
    QV_DECLARE_CLASS(CPCCustForm, CObject)
public:
    CPCCustForm();
    ~CPCCustForm() override;
    CPCCustForm(const CPCCustForm&) = delete;
    CPCCustForm& operator=(const CPCCustForm&) = delete;

    // The job is borrowed, not owned, and may be null; the form's methods test it before use.
    void SetPCust(CPCCust* job) { job_ = job; }
    void SetFormatId(int id) { id_ = id; }
    void SetFormatName(const char* name) { name_ = name ? name : ""; }
    void SetFormatKind(unsigned kind) { kind_ = kind; }
    void SetPaperName(const char* name) { paper_ = name ? name : ""; }
    void SetNoData(unsigned v) { noData_ = v; }
    void SetPrnDoc(CPrnDoc* doc) { doc_ = doc; }
    void SetBaseWindow(std::unique_ptr<CPCBaseWindow> window);
    void SetNest(std::unique_ptr<CPCNest> nest);
    void AddSpread(std::unique_ptr<CPCSpread> spread);
    // Position and line belong together: _readForm restores both to go back to this form's
    // section, so set them as a pair.
    void SetFilePos(std::size_t pos) { filePos_ = pos; }
    void SetFileLine(int line) { fileLine_ = line; }
    void SetPaperSize(int width, int length) { width_ = width, length_ = length; }
    void SetPaperSize(CSize size) { SetPaperSize(size.cx, size.cy); }
    void SetOffSet(int x1, int y1, int x2, int y2, int unit);
    void SetWysiwygInfo(const char* line) { wysiwyg_.emplace_back(line ? line : ""); }
    // A paper code of 0 means no override. With sizeFit 0 the page keeps the scale 10000 on the
    // override paper instead of being reduced to fit.
    void PutPaper(int paperCode, int sizeFit) { paperCode_ = paperCode, sizeFit_ = sizeFit; }
    void PutPaperServer(int source) { source_ = source; }
    void SetScale(int x, int y, int same);
    void SetScaleLength(int x, int y, int same) { scaleLengthX_ = x, scaleLengthY_ = y, sameScale_ = same; }
    void SetAdjustPos(const CPrnPos& pos);

    int GetFormatId(int = 0) const { return id_; }
    unsigned GetFormatKind(int = 0) const { return kind_; }
    const std::string& GetFormatName(int = 0) const { return name_; }
    unsigned GetNoData(int = 0) const { return noData_; }
    const std::string& GetPaperName(int = 0) const { return paper_; }
    CSize GetPaperSize(int = 0) const { return {width_, length_}; }
    // The odd-page offset on odd form pages of the job, else the even-page one.
    CPrnPos GetOffSet(int = 0) const;
    CPrnPos& GetAdjustPos() { return adjust_; }
    // In ten-thousandths, so 10000 is full size; after NewPaper it is 0 if the paper's width could
    // not be found.
    void GetScale(CSize& scale) const { scale = {scaleX_, scaleY_}; }
    // Width and length (0.1 mm) of a paper name, the printer not asked.
    CSize GetResourceSize(const char* paperName) const;
    int GetPaperServer() const { return source_; }
    int GetPaperSizeFit() const { return sizeFit_; }
    int GetFileLine() const { return fileLine_; }
    std::size_t GetFilePos() const { return filePos_; }
    CPCBaseWindow* GetBaseWindow() const { return fix_.get(); }
    CPCNest* GetNest() const { return nest_.get(); }
    CPrnPage* GetPrnPage() const { return page_.get(); }
    const std::vector<std::unique_ptr<CPCSpread>>& GetSpread() const { return spreads_; }
    const std::vector<std::string>* GetWysiwygInfo() const { return &wysiwyg_; }
    int GetPaperCode() const { return paperCode_; }

    void AddExpendPage();
    void ClearMemberData(const char*, int) {}
    void DeleteMemberData(const char*) {}
    void NestInit();
    void SpreadInit();
    int StartBlock(const char* name);
    int EndBlock();
    int StartLevel(int level);
    int EndLevel();
    int StartRecord();
    int EndRecord();
    // Plain overloads in front of the private template keep its body out of this header; a new
    // value type needs both an overload here and an instantiation in the source file.
    int PutData(const char* name, const char* v) { return Put(name, v); }
    int PutData(const char* name, short v) { return Put(name, v); }
    int PutData(const char* name, int v) { return Put(name, v); }
    int PutData(const char* name, long v) { return Put(name, v); }
    int PutData(const char* name, float v) { return Put(name, v); }
    int PutData(const char* name, double v) { return Put(name, v); }
    int NewPaper();
    int NextPage(int more);
    int PrintOutWindow(CPCValControl* store, int more);
    int NodataNextPage(int more);
    int EndPcust();
    int BreakEndPcust();

private:
    template <typename T>
    int Put(const char* name, T v);
    CSize _getPaperSize(const std::string& name, bool askPrinter) const;
    void _getReduction(const std::string& target, int& rx, int& ry);
    int _outWhitePage();
    int HandedOver(int result);

    CPCCust* job_ = nullptr;
    int id_ = 0;
    std::string name_;
    unsigned kind_ = 0;
    std::string paper_;
    int width_ = 0, length_ = 0;
    CPrnPos oddOffset_, evenOffset_;
    unsigned noData_ = 1;
    CPrnDoc* doc_ = nullptr;
    // Set from NewPaper until the page is released to the print document; a null pointer means
    // that no page is open.
    std::unique_ptr<CPrnPage> page_;
    std::unique_ptr<CPCBaseWindow> fix_;
    std::unique_ptr<CPCNest> nest_;
    std::vector<std::unique_ptr<CPCSpread>> spreads_;
    // Points into spreads_ without owning. It stays valid when the vector grows, since only the
    // unique_ptrs move and not the spreads.
    CPCSpread* currentSpread_ = nullptr;
    // Kept apart from currentSpread_, which may be set while this is 0 after a StartBlock result
    // of 20.
    int spreadOpen_ = 0;
    std::vector<std::string> wysiwyg_;
    std::size_t filePos_ = 0;
    int fileLine_ = 0;
    CPrnPos adjust_;
    int scaleX_ = 10000, scaleY_ = 10000;
    int paperCode_ = 0;
    int sizeFit_ = 1;
    int scaleLengthX_ = 0, scaleLengthY_ = 0;
    int sameScale_ = 0;
    // The value -99 stands for no paper source chosen; NewPaper then leaves the page's source
    // alone.
    int source_ = -99;
};
