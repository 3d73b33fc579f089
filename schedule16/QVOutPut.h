#pragma once
// The base of every line-data object: the finished lines of one form edition
// with the registered print items, the print settings and the screen pages.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ComObject.h"
#include "foundation/QVUty.h"
#include "platform/print/PrnTypes.h"
#include "schedule16/PrLine.h"

class CQVOutPutBase;
class IQVPrintJob;
class IQVPrintJobMaker;
struct ZARN_PRN_COLOR_INFO_TYPE;

// The lines in order, not owned: the object keeps the lines it made, the
// data source its own.
using PRLINEARRAY = std::vector<PRLINE*>;
using GAMENDATA = std::map<int32_t, std::string>;  // item id → screen text of one line slot

class CQVOutPut : public CComObject {
    QV_DECLARE_CLASS(CQVOutPut, CComObject)
public:
    CQVOutPut();
    // Frees the lines the object made.
    ~CQVOutPut() override;
    CQVOutPut(const CQVOutPut&) = delete;
    CQVOutPut& operator=(const CQVOutPut&) = delete;

    void SetOutPutBase(CQVOutPutBase* base) { m_pOutPutBase = base; }
    CQVOutPutBase* GetOutPutBase() const { return m_pOutPutBase; }
    // Registers an item; a second registration of an id replaces the first.
    void AddOutPutItem(int32_t id, int32_t totalDisp, int32_t gamenDisp, int32_t printDisp, int32_t keyDisp,
                       int32_t blockNo);
    void SetPrintSetting(const PRSETTING& setting) { m_Setting = setting; }
    PRSETTING GetPrintSetting() const { return m_Setting; }
    const std::map<int32_t, OUTPUTITEM>& GetOutPutItemMap() const { return m_Items; }

    // The lines in order; the export writer reads them in place.
    virtual const PRLINEARRAY& GetLineArray() const { return m_Lines; }
    // Pages of LinesPerPage lines; no lines give 1 page.
    virtual int32_t GetTotalPage();
    // Builds the lines: the source's lines, padded with blank lines to a
    // whole page. The form classes replace it.
    virtual void MakeData();
    // Frees the lines this object owns and empties the array.
    virtual void ClearPrintData();
    // Fills and returns the screen maps of page `page` (1-based).
    virtual std::vector<GAMENDATA>& GetGamenData(int32_t page);
    void InitGamenData();
    void ClearGamenData();
    // A break flag before a line becomes a break after the line before it.
    virtual void SiftChangePageFlag();
    // Re-lays the lines into pages by their break flags.
    virtual void ChangePage();

    // Printing. The maker of the print jobs (not owned) comes from the
    // program; without one every job fails.
    void SetPrintJobMaker(IQVPrintJobMaker* maker) { m_pJobMaker = maker; }
    // Prints the pages StartPage..EndPage once per copy, each copy one job;
    // 1 when every copy was printed, else 0 after telling the user why.
    int Printout();
    // The area handed to the last job.
    const PrnRectArea& GetPrintArea() const { return m_PrintArea; }

    // One job's pages: header items, then every page's line blocks and page
    // items (the form base gives them).
    virtual void Printout(IQVPrintJob& job);
    virtual void FixData(IQVPrintJob& job);
    virtual void FixPageData(IQVPrintJob& job, int32_t page);
    // Prints line slot `slot` of page `page`; 0 ends the page loop.
    virtual int32_t BlockPrint(IQVPrintJob& job, int32_t page, int32_t slot);

protected:
    // Runs between the job's set-up and its pages; nothing to do here.
    virtual void BeforePrint(IQVPrintJob& job);
    // Puts a line's item into the field named by its id.
    void PutData(IQVPrintJob& job, const PRLINE& line, const PRITEMREF& item);
    // Puts a text into the field named by an item id.
    void PutData(IQVPrintJob& job, int32_t id, const std::string& text);
    // Returns for 1; any other result of the print library raises.
    void PrintErrorCheck(int32_t result);
    const PRSETTING& Setting() const { return m_Setting; }

    PRLINEARRAY& Lines() { return m_Lines; }
    CQVOutPutBase& OutPutBase() const;
    // Takes in a line the object made and appends it, or inserts it before
    // line `at`; the object frees it when the line leaves the array.
    void AppendLine(std::unique_ptr<PRLINE> line);
    void InsertLine(std::size_t at, std::unique_ptr<PRLINE> line);
    // Appends a zero-filled blank line.
    void AddBlankLine();
    // Takes the first `count` lines out of the array and frees those the
    // object made.
    void DropLines(std::size_t count);

    CQVUty m_Uty;

private:
    // Sets up a job: the definition file, the printer setting of the layout,
    // paper, position, scale and colours, then starts it.
    void _fnInitPCCust(IQVPrintJob& job, ZARN_PRN_COLOR_INFO_TYPE& color);

    int32_t LinesPerPage() const;
    // Keeps a line the object made.
    PRLINE* Keep(std::unique_ptr<PRLINE> line);
    // Frees the kept lines among `gone`, which the array no longer lists.
    void Free(const std::vector<PRLINE*>& gone);

    CQVOutPutBase* m_pOutPutBase = nullptr;
    PRSETTING m_Setting;
    PRLINEARRAY m_Lines;
    // The lines the object made, in no order.
    std::vector<std::unique_ptr<PRLINE>> m_OwnLines;
    std::vector<GAMENDATA> m_GamenData;
    std::map<int32_t, OUTPUTITEM> m_Items;
    PrnRectArea m_PrintArea;
    IQVPrintJobMaker* m_pJobMaker = nullptr;
};
