#pragma once
// The ink of a data field's value on the rendered page, against the field's
// box: what a reader of the printed form sees.
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "formprint/PCFieldChar.h"
#include "platform/print/PrnRender.h"
#include "tests/formprint/FieldSetUp.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace fptest {

// The ink of a field's value rendered at 20 pixels a millimetre: the bounds
// of the ink outside the field's box, in 0.01 mm past each edge, and the
// pixels inked inside it.
struct FieldInk {
    int pastLeft = 0, pastTop = 0, pastRight = 0, pastBottom = 0;
    int inside = 0;
    std::string text;  // the texts of the string elements, joined
    int smallest = INT_MAX, largest = 0;  // font heights drawn
    int Outside() const { return pastLeft + pastTop + pastRight + pastBottom; }
    std::string Past() const {
        return "ink past the left " + std::to_string(pastLeft) + ", top " + std::to_string(pastTop) + ", right " +
               std::to_string(pastRight) + ", bottom " + std::to_string(pastBottom) + " (0.01 mm)";
    }
};

inline FieldInk InkOf(const FieldValues& field, const std::string& value) {
    EnsureApp();
    CPCFieldChar f;
    Configure(f, field);
    f.PutRecordMemberData(value.c_str());
    PrnElementArray elements;
    f.MakeElem(elements);
    CPrnPage page;
    page.PutPaperName("A4Y");
    FieldInk ink;
    for (const auto& e : elements) {
        page.Add(*e);
        if (e->Kind() != PrnElementKind::String) continue;
        const auto& t = static_cast<const CPrnStringElement&>(*e);
        ink.text += t.GetString();
        ink.smallest = std::min(ink.smallest, t.GetPoint());
        ink.largest = std::max(ink.largest, t.GetPoint());
    }
    // The page from its corner to 40 mm beyond the field (at 1000, 2000).
    constexpr double kScale = 0.2;  // pixels per 0.01 mm
    const int right = 1000 + field.width + 4000, bottom = 2000 + field.height + 4000;
    QImage image(static_cast<int>(right * kScale), static_cast<int>(bottom * kScale), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PrnRenderPage(painter, page, kScale);
    }
    // A pixel counts as ink when any of it is drawn; one pixel of
    // antialiasing at each edge of the box is still inside.
    const double x0 = 1000 * kScale - 1, y0 = 2000 * kScale - 1;
    const double x1 = (1000 + field.width) * kScale + 1, y1 = (2000 + field.height) * kScale + 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 250) continue;
            if (x >= x0 && x < x1 && y >= y0 && y < y1) {
                ++ink.inside;
                continue;
            }
            auto past = [&](double by) { return static_cast<int>(std::ceil(by / kScale)); };
            ink.pastLeft = std::max(ink.pastLeft, past(x0 - x));
            ink.pastRight = std::max(ink.pastRight, past(x + 1 - x1));
            ink.pastTop = std::max(ink.pastTop, past(y0 - y));
            ink.pastBottom = std::max(ink.pastBottom, past(y + 1 - y1));
        }
    return ink;
}

}  // namespace fptest
