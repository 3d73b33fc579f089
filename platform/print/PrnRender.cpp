// Renders print elements with QPainter into PDF files and onto printers.
#include "platform/print/PrnRender.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/text/Sjis.h"
#include "platform/print/PrnBitmapPath.h"
#include "platform/print/PrnShaping.h"
#include "platform/print/PrnText.h"
#include "platform/print/PrnVerticalForms.h"

namespace {

// Draws pages with QPainter and sends them to a PDF or a printer. PrnWritePdf and PrnPrintPages
// set the paper size, start each page and hand it to PrnRenderPage. That scales the painter so
// that coordinates in 0.01 mm fit the device, then lays fills and backgrounds before text, lines,
// outlines and pictures. Strings go through StringLayout in both passes, so a background covers
// the same run as its text. Pen, brush and font colours go through ToColor, which turns 0xRRGGBB
// into a weighted grey when the page is not in colour.
QColor ToColor(PrnColor c, bool color) {
    int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    if (!color) {
        int gray = (r * 299 + g * 587 + b * 114) / 1000;
        return QColor(gray, gray, gray);
    }
    return QColor(r, g, b);
}

// A pen style other than 1 (none) gives a stroke; 4 (double) is drawn by DrawLine.
QPen ToPen(const CPrnPen& p, bool color) {
    if (p.GetStyle() == 1) return QPen(Qt::NoPen);
    QPen pen(ToColor(p.GetColor(), color));
    // The width is at least 1 because QPen takes 0 as a cosmetic line, one device pixel wide at
    // any scale.
    pen.setWidthF(std::max(1, p.GetWidth()));
    // Flat caps end the stroke at its end points, so an underline does not reach past the run it
    // belongs to.
    pen.setCapStyle(Qt::FlatCap);
    switch (p.GetStyle()) {
    case 3: pen.setStyle(Qt::DashLine); break;
    case 5: pen.setStyle(Qt::DotLine); break;
    // Qt counts dash patterns in pen widths: at width 10 the dashes are 80 long and the gaps 40.
    case 6: pen.setDashPattern({8, 4}); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

QBrush ToBrush(const CPrnBrush& b, bool color) {
    QColor c = ToColor(b.GetColor(), color);
    switch (b.GetStyle()) {
    case 0: return QBrush(c, Qt::HorPattern);
    case 1: return QBrush(c, Qt::VerPattern);
    case 2: return QBrush(c, Qt::FDiagPattern);
    case 3: return QBrush(c, Qt::BDiagPattern);
    case 4: return QBrush(c, Qt::CrossPattern);
    case 5: return QBrush(c, Qt::DiagCrossPattern);
    default: break;
    }
    // Styles outside 0 to 5 are plain fills whose strength is the shade; with no shade, the empty
    // brush lets FillBox skip the box.
    if (b.GetShade() <= 0) return QBrush(Qt::NoBrush);
    // A shade mixes the colour with the paper white.
    double s = std::min(100, b.GetShade()) / 100.0;
    // Each channel moves from 255 towards the colour: black at shade 30 gives 255 - 255 * 0.3 =
    // 178.5, cut to 178. The result is opaque and hides what was drawn beneath it, so fills have
    // to come before texts and lines.
    QColor mixed(static_cast<int>(255 - (255 - c.red()) * s), static_cast<int>(255 - (255 - c.green()) * s),
                 static_cast<int>(255 - (255 - c.blue()) * s));
    return QBrush(mixed);
}

// Leaves its pen set on the painter, which is why DrawString draws the text before any of its
// lines.
void DrawLine(QPainter& p, QPointF a, QPointF b, const CPrnPen& pen, bool color) {
    if (pen.GetStyle() == 1) return;
    QPen qp = ToPen(pen, color);
    p.setPen(qp);
    if (pen.GetStyle() != 4) {
        p.drawLine(a, b);
        return;
    }
    // Double line: two strokes, one pen width either side of the middle.
    QPointF d = b - a;
    double len = std::hypot(d.x(), d.y());
    // A double line without length has no direction, and the normal below would divide by zero.
    if (len <= 0) return;
    // The normal is the direction turned by 90 degrees and made one pen width long. A level line
    // of width 10 gets strokes centred 10 above and 10 below, covering 5 to 15 on either side and
    // leaving a gap of 10.
    QPointF n(-d.y() / len * qp.widthF(), d.x() / len * qp.widthF());
    p.drawLine(a + n, b + n);
    p.drawLine(a - n, b - n);
}

QString TextOf(const sjis::Char& c) { return QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size())); }

// The code point of a text of one character, or 0.
char32_t CodeOf(const QString& s) {
    // toUcs4 joins surrogate pairs, so such a character still counts as one code point. A base
    // with a combining mark counts as two and gives 0, and DrawUpright then draws it as ordinary
    // text.
    const QList<uint> code = s.toUcs4();
    return code.size() == 1 ? code.front() : 0;
}

// A string element laid out as the measuring of texts sets it: its font,
// its characters and the length of its run along the writing direction, in
// the element's own coordinates.
struct StringLayout {
    // The order of these members matters: fm is built from font and cells reads vertical, and C++
    // initialises members in the order of their declaration, not in that of the constructor's
    // list.
    QFont font;
    QFontMetricsF fm;
    bool vertical, cells;  // cells: every character takes the pitch a byte
    double em, pitch, run = 0;
    std::vector<sjis::Char> chars;
    std::optional<PrnVerticalForms> forms;  // vertical writing only
    std::vector<PrnVerticalPiece> pieces;   // vertical writing only
    PrnLine line;                           // proportional text across

    // Picks one of three ways to set the text. Vertical writing is split into pieces, with a pitch
    // or, when the pitch is negative, by the characters' own lengths. Text across with font kind 1
    // and a pitch of 0 or more goes into cells; anything else is shaped as one line.
    explicit StringLayout(const CPrnStringElement& e)
        : font(PrnMakeFont(e.GetFontFaceName(), e.GetPoint())), fm(font),
          vertical(e.GetEscapement() == 90 || (!e.GetFontFaceName().empty() && e.GetFontFaceName()[0] == '@')),
          cells(e.GetPitch() >= 0 && (e.GetFontKind() == 1 || vertical)), em(e.GetPoint()), pitch(e.GetPitch()),
          chars(sjis::Chars(e.GetString())) {
        if (vertical) {
            forms.emplace(font);
            pieces = PrnVerticalPieces(*forms, font, fm, em, chars, cells ? pitch : -1);
            for (const auto& p : pieces) run += p.length;
        } else if (cells) {
            // With a pitch of 50, a character of width 2 takes 100 and one of width 1 takes 50,
            // whatever their glyphs measure.
            for (const auto& c : chars) run += pitch * c.width;
        } else {
            line = PrnSetLine(font, fm, QString::fromStdString(e.GetString()));
            run = line.length;
        }
    }
    // Moves the painter's origin to the element and scales it.
    static void Place(QPainter& p, const CPrnStringElement& e) {
        // Translating before scaling keeps the element's position free of its own size
        // percentages; these stretch only what is drawn from that origin. A width size of 50
        // halves the run, and the minimum of 1 keeps the scale from collapsing to zero.
        p.translate(e.GetPos().x, e.GetPos().y);
        p.scale(std::max(1, e.GetWSize()) / 100.0, std::max(1, e.GetHSize()) / 100.0);
    }
};

// Both passes ask this first. PrnMakeFont raises a height below 1 to 1, so without the test such a
// text would still be drawn, tiny.
bool Drawn(const CPrnStringElement& e) { return !e.GetString().empty() && e.GetPoint() > 0; }

void DrawStringBackground(QPainter& p, const CPrnStringElement& e, bool color) {
    if (!Drawn(e) || (e.GetAttribute() & PRN_ATTR_BACKGROUND) == 0) return;
    StringLayout l(e);
    p.save();
    StringLayout::Place(p, e);
    // A vertical column lies to the left of the element's position, from -em to 0, and runs down;
    // a line across lies to the right of and below it.
    QRectF cell = l.vertical ? QRectF(-l.em, 0, l.em, l.run) : QRectF(0, 0, l.run, l.em);
    p.fillRect(cell, ToBrush(e.GetBrush(), color));
    p.restore();
}

// A run of characters that vertical writing sets sideways, turned 90 degrees
// clockwise as a line of horizontal text would be, its em box centred across
// the column. It takes no more than the room the layout gave it along the
// column: a run set wider than that (in cells of a pitch) is narrowed to it.
void DrawSideways(QPainter& p, const StringLayout& l, const QString& run, const PrnLine& line, double at,
                  double room) {
    p.save();
    // After the turn the ascent points right and the descent left, so this x is the baseline that
    // centres them on -em / 2. With em 400, ascent 352 and descent 48 it is -200 - 152 = -352, and
    // the text spans -400 to 0.
    p.translate(-l.em / 2 - (l.fm.ascent() - l.fm.descent()) / 2, at);
    p.rotate(90);
    // The scale follows the rotation, so it acts along the column only: a run of 300 in a room of
    // 200 shrinks to two thirds of its length and keeps its height. A shorter run is not
    // stretched.
    if (line.length > room && line.length > 0) p.scale(std::max(0.0, room) / line.length, 1);
    p.drawText(QPointF(line.shift, 0), run);
    p.restore();
}

// A character of vertical writing upright in its cell, centred across the
// column; one with a vertical form in the font (turned brackets and
// long-vowel mark, small punctuation at the top right) is drawn in it.
void DrawUpright(QPainter& p, const StringLayout& l, const QString& s, double at) {
    const double em = l.em;
    // A glyph index of 0 means that the font has no vertical form. A form that exists is reached
    // by its index, not by a character code, so it is drawn as a run of one glyph.
    if (const char32_t code = CodeOf(s); quint32 glyph = code != 0 ? l.forms->GlyphOf(code) : 0) {
        QGlyphRun run;
        run.setRawFont(l.forms->RawFont());
        run.setGlyphIndexes({glyph});
        run.setPositions({QPointF(0, 0)});
        const double advance = l.forms->RawFont().advancesForGlyphIndexes(run.glyphIndexes()).value(0).x();
        // Half of the unused width goes on each side: with em 400 and an advance of 200 the glyph
        // starts at -400 + 100 = -300. The ascent moves from the top of the cell down to the
        // baseline.
        p.drawGlyphRun(QPointF(-em + (em - advance) / 2, at + l.fm.ascent()), run);
    } else {
        p.drawText(QPointF(-em + (em - l.fm.horizontalAdvance(s)) / 2, at + l.fm.ascent()), s);
    }
}

void DrawString(QPainter& p, const CPrnStringElement& e, bool color) {
    if (!Drawn(e)) return;
    StringLayout l(e);
    const QFontMetricsF& fm = l.fm;
    const double em = l.em, run = l.run;

    p.save();
    StringLayout::Place(p, e);
    p.setFont(l.font);
    p.setPen(ToColor(e.GetFontColor(), color));
    if (l.vertical) {
        double pos = 0;
        for (const auto& piece : l.pieces) {
            QString s;
            // A sideways piece can hold several characters; they are joined so that they are
            // shaped together, as PrnVerticalPieces measured them.
            for (std::size_t k = piece.begin; k < piece.end; ++k) s += TextOf(l.chars[k]);
            if (piece.sideways)
                DrawSideways(p, l, s, piece.line, pos, piece.length);
            else
                DrawUpright(p, l, s, pos);
            pos += piece.length;
        }
    } else if (l.cells) {
        double pos = 0;
        for (const auto& c : l.chars) {
            // Each character is drawn by itself, because shaping the whole string would place it
            // by the font's advances and leave the cells.
            p.drawText(QPointF(pos, fm.ascent()), TextOf(c));
            pos += l.pitch * c.width;
        }
    } else {
        p.drawText(QPointF(l.line.shift, fm.ascent()), QString::fromStdString(e.GetString()));
    }

    // Vertical writing gets none of these lines. They are drawn inside the element's transform and
    // so stretch with the text.
    if (!l.vertical) {
        CPrnPen line;
        // The stroke is a twentieth of the character height, and at least 5: height 400 gives 20,
        // height 60 gives 5 instead of 3.
        line.PutWidth(std::max(5, e.GetPoint() / 20));
        line.PutColor(e.GetFontColor());
        int a = e.GetAttribute();
        double under = fm.ascent() + fm.descent() / 2;
        if (a & PRN_ATTR_UNDER) DrawLine(p, {0, under}, {run, under}, line, color);
        // The single underline wins when both bits are set; otherwise the two would be drawn over
        // each other.
        if ((a & PRN_ATTR_UNDER2) && !(a & PRN_ATTR_UNDER)) {
            line.PutStyle(4);
            DrawLine(p, {0, under}, {run, under}, line, color);
            // The same pen draws the lines below, so it goes back to a solid stroke after the
            // double one.
            line.PutStyle(2);
        }
        if (a & PRN_ATTR_OVER) DrawLine(p, {0, 0}, {run, 0}, line, color);
        if (a & PRN_ATTR_STRUCK) DrawLine(p, {0, em / 2}, {run, em / 2}, line, color);
    }
    p.restore();
}

QRectF BoxRect(const CPrnBoxElement& e) {
    // The two corners may come in any order; normalizing gives the width and height that are not
    // negative, which RoundedPath relies on.
    return QRectF(QPointF(e.GetFirst().x, e.GetFirst().y), QPointF(e.GetSecond().x, e.GetSecond().y)).normalized();
}

bool Rounded(const CPrnBoxElement& e) { return e.GetCorner() != 0 && e.GetRadius() > 0; }

// Rounded corners where their bits are set.
QPainterPath RoundedPath(const CPrnBoxElement& e) {
    QRectF r = BoxRect(e);
    // Half the shorter side is the limit at which two neighbouring arcs still fit: a box of 1000
    // by 300 with radius 200 gets 150.
    double rad = std::min<double>(e.GetRadius(), std::min(r.width(), r.height()) / 2);
    int c = e.GetCorner();
    QPainterPath path;
    auto corner = [&](int bit) { return (c & bit) ? rad : 0.0; };
    // The path runs clockwise from the top left. The corner bits are 1 top left, 2 top right, 4
    // bottom left and 8 bottom right; a side stops short by the radius where its corner is rounded
    // and runs to the very corner otherwise.
    path.moveTo(r.left() + corner(1), r.top());
    path.lineTo(r.right() - corner(2), r.top());
    // Qt counts angles counterclockwise from three o'clock, so a sweep of -90 from 90 goes from
    // the top of the arc to its right end, where the next side begins.
    if (c & 2) path.arcTo(r.right() - 2 * rad, r.top(), 2 * rad, 2 * rad, 90, -90);
    path.lineTo(r.right(), r.bottom() - corner(8));
    if (c & 8) path.arcTo(r.right() - 2 * rad, r.bottom() - 2 * rad, 2 * rad, 2 * rad, 0, -90);
    path.lineTo(r.left() + corner(4), r.bottom());
    if (c & 4) path.arcTo(r.left(), r.bottom() - 2 * rad, 2 * rad, 2 * rad, 270, -90);
    path.lineTo(r.left(), r.top() + corner(1));
    if (c & 1) path.arcTo(r.left(), r.top(), 2 * rad, 2 * rad, 180, -90);
    path.closeSubpath();
    return path;
}

void FillBox(QPainter& p, const CPrnBoxElement& e, bool color) {
    QBrush brush = ToBrush(e.GetBrush(), color);
    if (brush.style() == Qt::NoBrush) return;
    if (Rounded(e))
        p.fillPath(RoundedPath(e), brush);
    else
        p.fillRect(BoxRect(e), brush);
}

// The box's sides, drawn with the upper pen when its corners are rounded.
void DrawBox(QPainter& p, const CPrnBoxElement& e, bool color) {
    QRectF r = BoxRect(e);
    if (!Rounded(e)) {
        // The side pens are top, right, bottom and left, from 0 to 3. Each side is stroked alone,
        // so one with pen style 1 is left out while the others stay.
        DrawLine(p, r.topLeft(), r.topRight(), e.GetSidePen(0), color);
        DrawLine(p, r.topRight(), r.bottomRight(), e.GetSidePen(1), color);
        DrawLine(p, r.bottomLeft(), r.bottomRight(), e.GetSidePen(2), color);
        DrawLine(p, r.topLeft(), r.bottomLeft(), e.GetSidePen(3), color);
        return;
    }
    // drawPath also fills with the painter's current brush, which would cover what the first pass
    // laid there.
    p.setBrush(Qt::NoBrush);
    p.setPen(ToPen(e.GetSidePen(0), color));
    p.drawPath(RoundedPath(e));
}

// A circle's area (fill true: its brush and no pen) or its outline (its pen
// and no brush); an arc has no area.
void DrawCircle(QPainter& p, const CPrnCircleElement& e, bool color, bool fill) {
    QRectF r(e.GetCentre().x - e.GetRadiusX(), e.GetCentre().y - e.GetRadiusY(), 2.0 * e.GetRadiusX(),
             2.0 * e.GetRadiusY());
    // Qt takes sixteenths of a degree and a span instead of an end angle: 30 to 90 degrees becomes
    // start 480 and span 960.
    int start = e.GetAngleStart() * 16;
    int span = (e.GetAngleEnd() - e.GetAngleStart()) * 16;
    if (fill && e.GetCircleType() == 3) return;
    p.setPen(fill ? QPen(Qt::NoPen) : ToPen(e.GetPenAt(0), color));
    p.setBrush(fill ? ToBrush(e.GetBrush(), color) : QBrush(Qt::NoBrush));
    switch (e.GetCircleType()) {
    case 1: p.drawEllipse(r); break;
    case 2: p.drawChord(r, start, span); break;
    case 3: p.drawArc(r, start, span); break;
    default: break;
    }
    p.setBrush(Qt::NoBrush);
}

void DrawBitmap(QPainter& p, const CPrnBMPImageElement& e, const std::string& folder) {
    auto file = PrnResolveBitmapFile(folder, e.GetDataName());
    // A picture that is not found, has no size or cannot be loaded is left out, and the rest of
    // the page is still drawn.
    if (file.empty() || e.GetWidth() <= 0 || e.GetHeight() <= 0) return;
    QImage image(QString::fromStdString(file.string()));
    if (image.isNull()) return;
    // The picture is stretched to the element's rectangle, whatever its own proportions.
    p.drawImage(QRectF(e.GetPos().x, e.GetPos().y, e.GetWidth(), e.GetHeight()), image);
}

QPageSize PageSizeOf(const CPrnPage& page) {
    // Paper sizes are in 0.1 mm, so 2100 becomes 210 mm. ExactMatch keeps Qt from replacing a free
    // size with a standard one close to it.
    return QPageSize(QSizeF(std::max(1, page.GetWidth()) / 10.0, std::max(1, page.GetLength()) / 10.0),
                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

}  // namespace

void PrnRenderPage(QPainter& painter, const CPrnPage& page, double unitsPerHimetric) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Joins the device's resolution with the page's own scale, where 10000 is 100 %. At 1200 dpi
    // one unit is 1200 / 2540 = 0.47 dots; a page scale of 5000 halves that. The paper size does
    // not change with it.
    painter.scale(unitsPerHimetric * page.GetScaleX() / 10000.0, unitsPerHimetric * page.GetScaleY() / 10000.0);
    // Shades and hatches first, in page order, then everything drawn on them:
    // a field adds its background after its text, and a level's band comes
    // after the texts of its line, yet both lie beneath.
    for (const auto& element : page.GetElements()) {
        switch (element->Kind()) {
        case PrnElementKind::String:
            // The casts here and below rely on Kind() naming the element's real class; a new kind
            // needs its own case in each pass that should draw it.
            DrawStringBackground(painter, static_cast<const CPrnStringElement&>(*element), page.IsColor());
            break;
        case PrnElementKind::Box: FillBox(painter, static_cast<const CPrnBoxElement&>(*element), page.IsColor()); break;
        case PrnElementKind::Circle:
            DrawCircle(painter, static_cast<const CPrnCircleElement&>(*element), page.IsColor(), true);
            break;
        default: break;
        }
    }
    for (const auto& element : page.GetElements()) {
        switch (element->Kind()) {
        case PrnElementKind::String:
            DrawString(painter, static_cast<const CPrnStringElement&>(*element), page.IsColor());
            break;
        case PrnElementKind::Box: DrawBox(painter, static_cast<const CPrnBoxElement&>(*element), page.IsColor()); break;
        case PrnElementKind::Line: {
            const auto& l = static_cast<const CPrnLineElement&>(*element);
            DrawLine(painter, QPointF(l.GetStart().x, l.GetStart().y), QPointF(l.GetEnd().x, l.GetEnd().y), l.GetPen(),
                     page.IsColor());
            break;
        }
        case PrnElementKind::Circle:
            DrawCircle(painter, static_cast<const CPrnCircleElement&>(*element), page.IsColor(), false);
            break;
        case PrnElementKind::Bitmap:
            DrawBitmap(painter, static_cast<const CPrnBMPImageElement&>(*element), page.GetBitmapDir());
            break;
        }
    }
    painter.restore();
}

int PrnWritePdf(QIODevice& out, const PrnPageList& pages, const std::string& title) {
    if (!PrnTextMetrics::Available()) return PRN_ERR_NO_DISPLAY;
    QPdfWriter writer(&out);
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator(QStringLiteral("Pagrine"));
    writer.setResolution(1200);
    // Without margins the painter's origin is the paper's corner, as PrnRenderPage expects.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The first page starts when the painter begins, so its size has to be set before; later pages
    // get theirs just before newPage.
    if (!pages.empty()) writer.setPageSize(PageSizeOf(*pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) return PRN_ERR_OUTPUT;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(PageSizeOf(*pages[i]));
            if (!writer.newPage()) return painter.end(), PRN_ERR_OUTPUT;
        }
        // An inch is 2540 units of 0.01 mm; the 1200 has to match the resolution set above, or
        // everything changes size.
        PrnRenderPage(painter, *pages[i], 1200.0 / 2540.0);
    }
    // Ending the painter finishes the document, so success is known only from its result.
    return painter.end() ? 1 : PRN_ERR_OUTPUT;
}

bool PrnDefaultPrinter(std::string& name) {
    if (!PrnTextMetrics::Available()) return false;
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // The name is left untouched when there is no default printer.
    if (info.isNull()) return false;
    name = info.printerName().toStdString();
    return true;
}

bool PrnPrinterExists(const std::string& name) {
    if (!PrnTextMetrics::Available()) return false;
    return !QPrinterInfo::printerInfo(QString::fromStdString(name)).isNull();
}

int PrnPrintPages(const PrnPageList& pages, const std::string& docName, const std::string& printerName) {
    std::string name;
    // Asked before the QPrinter is built, so that an absent printer gives its own answer; name
    // only takes the result of the default lookup.
    if (printerName.empty() ? !PrnDefaultPrinter(name) : !PrnPrinterExists(printerName)) return PRN_ERR_NO_PRINTER;
    QPrinter printer(printerName.empty() ? QPrinterInfo::defaultPrinter()
                                         : QPrinterInfo::printerInfo(QString::fromStdString(printerName)),
                     QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(docName));
    // Measures from the paper's edge instead of the printable area, so positions agree with those
    // in the PDF.
    printer.setFullPage(true);
    if (!pages.empty()) printer.setPageSize(PageSizeOf(*pages.front()));
    QPainter painter;
    if (!painter.begin(&printer)) return PRN_ERR_NO_PRINTER;
    // The printer chooses its resolution, so it is read back here: 600 dpi gives about 0.24 dots a
    // unit.
    double scale = printer.resolution() / 2540.0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            printer.setPageSize(PageSizeOf(*pages[i]));
            if (!printer.newPage()) return painter.end(), PRN_ERR_OUTPUT;
        }
        PrnRenderPage(painter, *pages[i], scale);
    }
    return painter.end() ? 1 : PRN_ERR_OUTPUT;
}
