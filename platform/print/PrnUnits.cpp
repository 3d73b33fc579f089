// Unit conversion, grids, pens and brushes of the print document.
#include "platform/print/PrnUnits.h"

#include <algorithm>
#include <climits>

namespace {

// Hundredths of a millimetre per unit, as a fraction.
struct Ratio {
    long long num, den;
};

// Exact fractions leave the rounding to one last step: a twip is 2540/1440 hundredths of a
// millimetre, which is 127/72.
Ratio RatioOf(int unit) {
    switch (unit) {
    case PRN_POS_TWIPS: return {127, 72};
    case PRN_POS_HIENGLISH: return {127, 50};
    case PRN_POS_LOMETRIC: return {10, 1};
    case PRN_POS_LOENGLISH: return {127, 5};
    default: return {1, 1};
    }
}

int Saturate(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

}  // namespace

int PrnConvertUnit(long long value, int from, int to) {
    Ratio a = RatioOf(from), b = RatioOf(to);
    // Equal ratios skip the arithmetic, which also covers two unknown codes, and the value is only
    // clamped to 32 bits.
    if (a.num == b.num && a.den == b.den) return Saturate(value);
    // value * a.num / a.den * b.den / b.num; numbers stay far inside 64 bits.
    __int128 num = static_cast<__int128>(value) * a.num * b.den;
    __int128 den = static_cast<__int128>(a.den) * b.num;
    __int128 q = num / den, r = num % den;
    // Division cuts towards zero, so the remainder decides about one more step away from it. One
    // twip to 0.01 mm is 127/72: quotient 1, remainder 55, and 110 >= 72 makes it 2; -1 gives -2
    // in the same way.
    if (2 * (r < 0 ? -r : r) >= den) q += (num < 0) ? -1 : 1;
    if (q > INT_MAX) return INT_MAX;
    if (q < INT_MIN) return INT_MIN;
    return static_cast<int>(q);
}

void CPrnPos::PutX(int x, int unit) {
    // Both coordinates share one unit, so y is converted first, while unit_ still names its old
    // unit.
    y_ = PrnConvertUnit(y_, unit_, unit);
    x_ = x;
    unit_ = unit;
}

void CPrnPos::PutY(int y, int unit) {
    x_ = PrnConvertUnit(x_, unit_, unit);
    y_ = y;
    unit_ = unit;
}

long long CPrnPos::Axis::Offset(int index) const {
    if (index <= 0) return 0;
    if (prefix.empty()) return static_cast<long long>(uniform) * index;
    int n = static_cast<int>(prefix.size()) - 1;
    if (index <= n) return prefix[index];
    // Past the last size the axis goes on in steps of that size: sizes 300 and 200 give the prefix
    // 0, 300, 500, and index 4 gives 500 + 200 * 2 = 900. An axis made from an empty list stays at
    // 0.
    long long last = n > 0 ? prefix[n] - prefix[n - 1] : 0;
    return prefix[n] + last * (index - n);
}

std::shared_ptr<const CPrnPos::Axis> CPrnPos::MakeAxis(std::vector<int> sizes, int unit) {
    auto axis = std::make_shared<Axis>();
    axis->unit = unit;
    axis->count = static_cast<int>(sizes.size());
    axis->prefix.reserve(sizes.size() + 1);
    // The leading 0 makes prefix[i] the start of cell i and keeps prefix from being empty, which
    // is what marks a uniform axis in Offset.
    axis->prefix.push_back(0);
    for (int s : sizes) axis->prefix.push_back(axis->prefix.back() + s);
    return axis;
}

void CPrnPos::PutGyou(std::vector<int> heights, int unit) { rows_ = MakeAxis(std::move(heights), unit); }
void CPrnPos::PutKeta(std::vector<int> widths, int unit) { cols_ = MakeAxis(std::move(widths), unit); }

void CPrnPos::PutGyou(int count, int height, int unit) {
    auto axis = std::make_shared<Axis>();
    axis->uniform = height, axis->count = count, axis->unit = unit;
    rows_ = axis;
}

void CPrnPos::PutKeta(int count, int width, int unit) {
    auto axis = std::make_shared<Axis>();
    axis->uniform = width, axis->count = count, axis->unit = unit;
    cols_ = axis;
}

CPrnPos CPrnPos::GetGyouKeta(int row, int column, int unit) const {
    long long x = PrnConvertUnit(x_, unit_, PRN_POS_HIMETRIC);
    long long y = PrnConvertUnit(y_, unit_, PRN_POS_HIMETRIC);
    // Position and axes may each have their own unit, so the sums are made in 0.01 mm and
    // converted to the caller's unit at the end.
    if (cols_) x += PrnConvertUnit(cols_->Offset(column), cols_->unit, PRN_POS_HIMETRIC);
    if (rows_) y += PrnConvertUnit(rows_->Offset(row), rows_->unit, PRN_POS_HIMETRIC);
    CPrnPos cell(PrnConvertUnit(x, PRN_POS_HIMETRIC, unit), PrnConvertUnit(y, PRN_POS_HIMETRIC, unit), unit);
    // The cell carries the grid on, so a further GetGyouKeta on it counts from this corner.
    cell.rows_ = rows_;
    cell.cols_ = cols_;
    return cell;
}

int CPrnPen::PutStyle(int style, const void*, int) {
    // A refused style leaves the previous one in force.
    if (style < 1 || style > 6) return PRN_ERR_VALUE;
    style_ = style;
    return 1;
}

int CPrnPen::PutWidth(int width) {
    if (width < 0) return PRN_ERR_VALUE;
    width_ = width;
    return 1;
}

int CPrnPen::PutColor(PrnColor color) {
    // Bits above the three colour bytes are dropped.
    color_ = color & 0xFFFFFF;
    return 1;
}

int CPrnBrush::PutStyle(int style, const void*) {
    if (style != -2 && (style < 0 || style > 5)) return PRN_ERR_VALUE;
    style_ = style;
    return 1;
}

int CPrnBrush::PutShade(int percent) {
    if (percent < 0 || percent > 100) return PRN_ERR_VALUE;
    shade_ = percent;
    return 1;
}

int CPrnBrush::PutColor(PrnColor color) {
    color_ = color & 0xFFFFFF;
    return 1;
}
