#pragma once
// The base of the 22 form line-data classes: the data set, the clearing of
// the lines (a form object makes every line it lists), and the slot
// (MakeData) in which each form class builds its lines from its edition's
// row builder.
#include <cstdint>
#include <functional>
#include <memory>

#include "schedule16/QVOutPut.h"

class CQVData;
class CQVBeppyou;
class CSisanCalc;
struct BEPPYOU_MEISAI;

class CQVOutPutB60S6XXX : public CQVOutPut {
    QV_DECLARE_CLASS(CQVOutPutB60S6XXX, CQVOutPut)
public:
    CQVOutPutB60S6XXX() = default;
    ~CQVOutPutB60S6XXX() override = default;

    void SetData(CQVData* data) { m_pData = data; }
    CQVData* GetData() const { return m_pData; }
    // For a caller that frees the builder's rows once the lines are made:
    // each row of a one-table form goes as soon as its line is made, and the
    // builder is left empty (its largest rows never stand beside all their
    // lines).
    void SetFreeRowsAsMade(bool free) { m_bFreeRowsAsMade = free; }

    // Each form class builds its lines here (its MakePrintData); an edition
    // without one raises "MakePrintData() ERROR".
    void MakeData() override;
    // Frees every line and empties the array.
    void ClearPrintData() override;
    // Frees what a line owns and zero-fills it (the record stays).
    virtual void ClearLineData(PRLINE* line);
    // Inserts a blank line before the first lump-sum totals line after line 0.
    virtual void AddSpacsLineData();

    // Printing: the header items, then for each page StartPage..EndPage its
    // line blocks ("BL_01", and "BL_02" for the two-section forms) and its
    // page items. Values go into the fields named by item id in decimal.
    using CQVOutPut::Printout;
    void Printout(IQVPrintJob& job) override;
    void FixData(IQVPrintJob& job) override;
    void FixPageData(IQVPrintJob& job, int32_t page) override;
    int32_t BlockPrint(IQVPrintJob& job, int32_t page, int32_t slot) override;
    int32_t BlockPrint2(IQVPrintJob& job, int32_t page, int32_t slot);

protected:
    CQVData& Data() const;
    // Rebuilds the rows of a form edition's builder (the data source's data
    // set) and turns table 0 into lines in its order: detail and total rows
    // through `makeLine`, blank rows into blank lines; other kinds make none.
    // The rows' lines are made on several threads: `makeLine` reads its row
    // and the object's fixed set-up and writes nothing but the line it returns.
    using MAKELINE = std::function<std::unique_ptr<PRLINE>(const BEPPYOU_MEISAI&)>;
    void MakeBuilderLines(int32_t formCode, const MAKELINE& makeLine);
    // The same for lines that need the fixed-asset calculator: each thread
    // hands `makeLine` a calculator of its own, set up as the data source's
    // (a calculator shared between threads would mix their cached dates).
    using MAKECALCLINE = std::function<std::unique_ptr<PRLINE>(const BEPPYOU_MEISAI&, CSisanCalc&)>;
    void MakeBuilderLines(int32_t formCode, const MAKECALCLINE& makeLine);

private:
    // MakeBuilderLines with a calculator per thread, or none (null).
    void MakeBuilderLines(int32_t formCode, bool withCalc,
                          const std::function<std::unique_ptr<PRLINE>(const BEPPYOU_MEISAI&, CSisanCalc*)>& makeLine);
    // A line slot into one block with the items of block number `blockNo`.
    int32_t PrintBlock(IQVPrintJob& job, int32_t page, int32_t slot, const char* block, int32_t blockNo);

    CQVData* m_pData = nullptr;
    bool m_bFreeRowsAsMade = false;
};
