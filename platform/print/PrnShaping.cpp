// Setting of string elements' texts over Qt's text shaping.
#include "platform/print/PrnShaping.h"

#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

#include "platform/print/PrnVerticalForms.h"

namespace {

// Turns a face name and a height into a font, and texts into measured lines or vertical pieces
// ready to be placed. PrnVerticalPieces walks the characters, asks PrnSetsSideways which of them
// lie on their side and has PrnSetLine measure each sideways run. Lengths share the unit of the
// em, because PrnMakeFont makes one font pixel one page unit.
QString TextOf(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

std::string PrnFontFamily(const std::string& face) {
    std::string f = face;
    if (!f.empty() && f[0] == '@') f.erase(0, 1);
    if (f == "ＭＳ 明朝") return "IPAMincho";
    if (f == "ＭＳ ゴシック") return "IPAGothic";
    return f.empty() ? std::string("IPAMincho") : f;
}

QFont PrnMakeFont(const std::string& face, int em) {
    QFont font(QString::fromStdString(PrnFontFamily(face)));
    font.setPixelSize(std::max(1, em));
    // Hinting would fit glyphs to the pixel grid of one size, and widths measured here would no
    // longer hold at the device's scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

PrnLine PrnSetLine(const QFont& font, const QFontMetricsF& fm, const QString& text, double beyond) {
    PrnLine line;
    if (text.isEmpty()) return line;
    const double advance = fm.horizontalAdvance(text);
    line.advance = line.length = advance;
    // Leaves before the costly shaping; with the default limit this does not happen.
    if (advance > beyond) return line;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine set = layout.createLine();
    layout.endLayout();
    if (!set.isValid()) return line;
    // The ink of each glyph where it is set, in the font it is drawn in: a
    // glyph run's own bounding rectangle is its logical box, not its ink.
    double left = 0, right = advance;
    for (const QGlyphRun& run : set.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i) {
            QRectF ink = raw.boundingRect(glyphs[i]);
            if (ink.isEmpty()) continue;
            ink.translate(at[i].x(), 0);
            // That box is rounded out to whole units: where it would widen
            // the line, the glyph's outline says by how much.
            if (ink.left() < left || ink.right() > right)
                ink = raw.pathForGlyph(glyphs[i]).boundingRect().translated(at[i].x(), 0);
            // Spaces have no ink; this second test is for a glyph whose box was not empty but
            // whose outline is.
            if (ink.isEmpty()) continue;
            left = std::min(left, ink.left());
            right = std::max(right, ink.right());
        }
    }
    // With an advance of 200 and ink from -8 to 205, the shift is 8 and the length 213.
    line.shift = -left;
    line.length = line.shift + right;
    return line;
}

bool PrnSetsSideways(const PrnVerticalForms& forms, const sjis::Char& c) {
    // Characters of two bytes stay upright, even where vertical typesetting would turn them.
    if (c.width != 1) return false;
    const QList<uint> code = TextOf(c.text).toUcs4();
    return code.size() == 1 && PrnVerticalForms::Sideways(code.front()) && forms.GlyphOf(code.front()) == 0;
}

std::vector<PrnVerticalPiece> PrnVerticalPieces(const PrnVerticalForms& forms, const QFont& font, const QFontMetricsF& fm,
                                                double em,
                                                const std::vector<sjis::Char>& chars, double pitch) {
    std::vector<PrnVerticalPiece> pieces;
    for (std::size_t i = 0; i < chars.size();) {
        PrnVerticalPiece piece;
        piece.begin = i;
        piece.sideways = PrnSetsSideways(forms, chars[i]);
        std::size_t end = i + 1;
        // Neighbouring sideways characters form one piece, so kerning and ligatures work across
        // them; an upright character is always a piece of its own.
        if (piece.sideways)
            while (end < chars.size() && PrnSetsSideways(forms, chars[end])) ++end;
        piece.end = end;
        int bytes = 0;
        QString run;
        for (std::size_t k = i; k < end; ++k) {
            bytes += chars[k].width;
            if (piece.sideways) run += TextOf(chars[k].text);
        }
        if (piece.sideways) piece.line = PrnSetLine(font, fm, run);
        // With em 400 and no pitch, an upright character of two bytes takes 400 and one of one
        // byte 200. With pitch 50, a sideways run of three bytes takes 150 even if it measures
        // more, and drawing narrows it to that.
        if (pitch >= 0)
            piece.length = pitch * bytes;
        else
            piece.length = piece.sideways ? piece.line.length : em * bytes / 2.0;
        pieces.push_back(piece);
        i = end;
    }
    return pieces;
}
