#pragma once
// Value classes of the print document: lengths and positions that carry their
// unit, sizes, rectangles, grids of rows and columns, pens and brushes.
#include <cstdint>
#include <memory>
#include <vector>

// Unit codes of lengths and positions.
inline constexpr int PRN_POS_HIMETRIC = 2;   // 0.01 mm, the working unit
inline constexpr int PRN_POS_TWIPS = 3;      // 1/1440 inch
inline constexpr int PRN_POS_HIENGLISH = 4;  // 0.001 inch
inline constexpr int PRN_POS_LOMETRIC = 5;   // 0.1 mm
inline constexpr int PRN_POS_LOENGLISH = 6;  // 0.01 inch

// A value in unit `from` expressed in unit `to`, rounded half away from zero.
// Unknown codes count as PRN_POS_HIMETRIC. Results beyond 32 bits saturate.
int PrnConvertUnit(long long value, int from, int to);

// Colours are 0xRRGGBB, red in the highest of the three bytes.
using PrnColor = uint32_t;

class CPrnLength {
public:
    CPrnLength() = default;
    CPrnLength(int value, int unit) : value_(value), unit_(unit) {}
    void Put(int value, int unit) { value_ = value, unit_ = unit; }
    int Get(int unit = PRN_POS_HIMETRIC) const { return PrnConvertUnit(value_, unit_, unit); }
    int GetUnit() const { return unit_; }

private:
    int value_ = 0;
    int unit_ = PRN_POS_HIMETRIC;
};

class CPrnSize {
public:
    CPrnSize() = default;
    CPrnSize(CPrnLength x, CPrnLength y) : x_(x), y_(y) {}
    CPrnSize(int x, int y, int unit) : x_(x, unit), y_(y, unit) {}
    void PutX(CPrnLength x) { x_ = x; }
    void PutY(CPrnLength y) { y_ = y; }
    const CPrnLength& X() const { return x_; }
    const CPrnLength& Y() const { return y_; }
    int GetX(int unit = PRN_POS_HIMETRIC) const { return x_.Get(unit); }
    int GetY(int unit = PRN_POS_HIMETRIC) const { return y_.Get(unit); }

private:
    CPrnLength x_, y_;
};

// A position; made into a grid by PutGyou (row heights) and PutKeta (column
// widths), it answers GetGyouKeta with the top-left corner of a cell. Rows or
// columns past the given ones continue with the last height or width.
class CPrnPos {
public:
    CPrnPos() = default;
    CPrnPos(int x, int y, int unit) : x_(x), y_(y), unit_(unit) {}
    void PutX(int x, int unit);
    void PutY(int y, int unit);
    void Put(int x, int y, int unit) { x_ = x, y_ = y, unit_ = unit; }
    int GetX(int unit = PRN_POS_HIMETRIC) const { return PrnConvertUnit(x_, unit_, unit); }
    int GetY(int unit = PRN_POS_HIMETRIC) const { return PrnConvertUnit(y_, unit_, unit); }
    int GetUnit() const { return unit_; }
    // Row heights: one value repeated `count` times, or one value per row.
    void PutGyou(std::vector<int> heights, int unit);
    void PutGyou(int count, int height, int unit);
    void PutKeta(std::vector<int> widths, int unit);
    void PutKeta(int count, int width, int unit);
    bool HasGrid() const { return rows_ || cols_; }
    CPrnPos GetGyouKeta(int row, int column, int unit = PRN_POS_HIMETRIC) const;

private:
    struct Axis {
        std::vector<long long> prefix;  // prefix[i]: sum of the first i sizes
        int uniform = 0;                // used when prefix is empty
        int count = 0;
        int unit = PRN_POS_HIMETRIC;
        long long Offset(int index) const;
    };
    static std::shared_ptr<const Axis> MakeAxis(std::vector<int> sizes, int unit);

    int x_ = 0, y_ = 0;
    int unit_ = PRN_POS_HIMETRIC;
    std::shared_ptr<const Axis> rows_, cols_;  // immutable, shared between copies
};

class CPrnRect {
public:
    CPrnRect() = default;
    CPrnRect(const CPrnPos& a, const CPrnPos& b) : a_(a), b_(b) {}
    const CPrnPos& First() const { return a_; }
    const CPrnPos& Second() const { return b_; }
    void PutFirst(const CPrnPos& p) { a_ = p; }
    void PutSecond(const CPrnPos& p) { b_ = p; }

private:
    CPrnPos a_, b_;
};

// Pen styles: 1 none, 2 solid, 3 dash, 4 double, 5 small dash, 6 big dash.
// Widths are in hundredths of a millimetre.
class CPrnPen {
public:
    int PutStyle(int style, const void* dashTable = nullptr, int unit = PRN_POS_HIMETRIC);
    int PutWidth(int width);
    int PutColor(PrnColor color);
    int GetStyle() const { return style_; }
    int GetWidth() const { return width_; }
    PrnColor GetColor() const { return color_; }

private:
    int style_ = 2;
    int width_ = 10;
    PrnColor color_ = 0;
};

// Hatch styles 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward
// diagonal, 4 cross, 5 diagonal cross, -2 none; a shade in percent.
class CPrnBrush {
public:
    int PutStyle(int style, const void* hatchTable = nullptr);
    int PutShade(int percent);
    int PutColor(PrnColor color);
    int GetStyle() const { return style_; }
    int GetShade() const { return shade_; }
    PrnColor GetColor() const { return color_; }

private:
    int style_ = -2;
    int shade_ = 0;
    PrnColor color_ = 0;
};

// The answer of a print-document value setter that refuses its value.
inline constexpr int PRN_ERR_VALUE = 110;
