// Vertical forms through the font's own substitutions, found by HarfBuzz
// shaping the character top to bottom.
#include "platform/print/PrnVerticalForms.h"

#include <hb.h>
#include <unicode/uchar.h>

#include <QByteArray>
#include <QFont>
#include <QString>

#include <map>
#include <mutex>
#include <unordered_map>

namespace {

// The answers found so far, by font and character: shaping runs once for each.
std::mutex cacheMutex;
std::map<QString, std::unordered_map<char32_t, quint32>> cache;

hb_blob_t* TableOf(hb_face_t*, hb_tag_t tag, void* data) {
    const char name[5] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
                          static_cast<char>(tag), '\0'};
    auto* bytes = new QByteArray(static_cast<const QRawFont*>(data)->fontTable(name));
    return hb_blob_create(bytes->constData(), static_cast<unsigned>(bytes->size()), HB_MEMORY_MODE_READONLY, bytes,
                          [](void* p) { delete static_cast<QByteArray*>(p); });
}

// The font's vertical form of `c`, or 0.
quint32 Shape(hb_font_t* font, char32_t c) {
    hb_buffer_t* buffer = hb_buffer_create();
    const uint32_t text = c;
    hb_buffer_add_utf32(buffer, &text, 1, 0, 1);
    hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
    // Punctuation and marks shared by all scripts are looked up as Japanese
    // text's: Japanese fonts list their vertical forms under its scripts.
    hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), c);
    if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN)
        script = HB_SCRIPT_HAN;
    hb_buffer_set_script(buffer, script);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    hb_shape(font, buffer, nullptr, 0);  // vertical text takes the "vert" forms
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    hb_codepoint_t nominal = 0;
    quint32 result = 0;
    if (count == 1 && hb_font_get_nominal_glyph(font, c, &nominal) && glyphs[0].codepoint != nominal &&
        glyphs[0].codepoint != 0)
        result = glyphs[0].codepoint;
    hb_buffer_destroy(buffer);
    return result;
}

}  // namespace

PrnVerticalForms::PrnVerticalForms(const QFont& font) : raw_(QRawFont::fromFont(font)) {}

PrnVerticalForms::~PrnVerticalForms() {
    if (shaper_) hb_font_destroy(shaper_);
}

bool PrnVerticalForms::Sideways(char32_t c) {
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_VERTICAL_ORIENTATION) == U_VO_ROTATED;
}

quint32 PrnVerticalForms::GlyphOf(char32_t c) const {
    // Upright characters (kana, kanji) keep their glyph, whatever the font
    // offers for vertical text: only those that vertical typesetting turns
    // or moves change their form.
    if (!raw_.isValid() || u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_VERTICAL_ORIENTATION) == U_VO_UPRIGHT)
        return 0;
    std::lock_guard lock(cacheMutex);
    auto& forms = cache[raw_.familyName() + u'\n' + raw_.styleName()];
    auto found = forms.find(c);
    if (found != forms.end()) return found->second;
    if (!shaper_) {
        hb_face_t* face = hb_face_create_for_tables(TableOf, const_cast<QRawFont*>(&raw_), nullptr);
        shaper_ = hb_font_create(face);
        hb_face_destroy(face);  // the font keeps it
    }
    return forms[c] = Shape(shaper_, c);
}
