#pragma once
// A page of the print document: its paper, scale and elements. The answers
// of the print document live here too, as the drawing of pages gives them.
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

// The printer's current paper, as a document reports it (GetPropertyInfo) and
// a page takes it ("PROPERTY"): upright A4.
inline constexpr int kPrnPropertyPaperCode = 9, kPrnPropertyWidth = 2100, kPrnPropertyLength = 2970;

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
