#pragma once
// The glyphs a font draws characters with in vertical writing: its vertical
// forms ("vert"), in which brackets and the long-vowel mark are turned and
// small punctuation stands at the top right of its cell. Characters without
// one stand upright as in horizontal writing, or lie on their side where
// vertical typesetting turns them (Latin letters and digits).
#include <QRawFont>

class QFont;
struct hb_font_t;

class PrnVerticalForms {
public:
    explicit PrnVerticalForms(const QFont& font);
    ~PrnVerticalForms();
    PrnVerticalForms(const PrnVerticalForms&) = delete;
    PrnVerticalForms& operator=(const PrnVerticalForms&) = delete;

    // The glyph of the character's vertical form in RawFont(), or 0 when the
    // font has none (the character is drawn as written across).
    quint32 GlyphOf(char32_t c) const;
    const QRawFont& RawFont() const { return raw_; }
    // Whether vertical typesetting turns the character 90 degrees clockwise
    // when the font has no vertical form for it.
    static bool Sideways(char32_t c);

private:
    QRawFont raw_;
    mutable hb_font_t* shaper_ = nullptr;  // made at the first character not looked up before
};
