#pragma once
// How the page sets the text of a string element, shared by the measuring of
// texts and their drawing so that a measured width is the drawn width: one
// font for a face and height, one shaping of a whole text (its kerning,
// ligatures and fallback fonts, as QPainter::drawText sets it), and in
// vertical writing the cells its characters take along the column.
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <cmath>
#include <string>
#include <vector>

#include "platform/text/Sjis.h"

class PrnVerticalForms;

// The font family that renders a face name of the form definitions:
// "ＭＳ 明朝" and "ＭＳ ゴシック" map to the IPA fonts; a leading "@"
// (vertical writing) is dropped; any other face is passed on.
std::string PrnFontFamily(const std::string& face);

// The font the page sets a face in at a character height (em) in 0.01 mm;
// a leading "@" of the face (vertical writing) is dropped.
QFont PrnMakeFont(const std::string& face, int em);

// Text set across as one line: drawn `shift` to the right of its position,
// so that no ink lies left of it, it takes `length` from its position to the
// end of its advance or of its ink, whichever lies further; `advance` is its
// advance alone. The ink is that of the glyphs' outlines where the page
// draws them. A text whose advance alone is longer than `beyond` is taken
// as that long: its ink can only make it longer.
struct PrnLine {
    double shift = 0, length = 0, advance = 0;
};
PrnLine PrnSetLine(const QFont& font, const QFontMetricsF& fm, const QString& text, double beyond = HUGE_VAL);

// A piece of a vertical line: one character standing upright in its cell,
// or a run of characters set sideways as a line of horizontal text.
struct PrnVerticalPiece {
    std::size_t begin = 0, end = 0;  // the characters, as indexes
    bool sideways = false;
    double length = 0;  // along the column
    PrnLine line;       // a sideways run set across
};

// The pieces of a vertical line. Without a pitch (pitch < 0) an upright
// character takes half the em a byte and a sideways run its length as
// horizontal text; with one, every character takes the pitch a byte.
std::vector<PrnVerticalPiece> PrnVerticalPieces(const PrnVerticalForms& forms, const QFont& font, const QFontMetricsF& fm,
                                                double em,
                                                const std::vector<sjis::Char>& chars, double pitch);

// Whether vertical writing sets the character sideways: a half-width
// character that vertical typesetting turns and that the font has no
// vertical form for. Full-width ones keep their cells upright.
bool PrnSetsSideways(const PrnVerticalForms& forms, const sjis::Char& c);
