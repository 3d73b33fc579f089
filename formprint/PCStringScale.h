#pragma once
// The process-wide text-measuring object of the form print library: widths of
// texts in hundredths of a millimetre for the font last selected, and cutting
// of a text to a width. It measures on a fixed-resolution device, so results
// do not depend on the printer a job names.
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Object.h"

class PrnTextMetrics;

class CPCStringScale : public CObject {
    QV_DECLARE_CLASS(CPCStringScale, CObject)
public:
    static CPCStringScale& GetInstance();
    ~CPCStringScale() override;
    CPCStringScale(const CPCStringScale&) = delete;
    CPCStringScale& operator=(const CPCStringScale&) = delete;

    // Binds the measuring device for the printer and port (both empty: the
    // default); 1, or 0 when nothing can be measured in this process. No
    // printer setting of the system or the application is changed.
    int Initialize(const char* printer = "", const char* port = "");
    void Uninitialize();
    // Selects the font: face, character height in 0.01 mm, character set; 1.
    int SetFont(const char* face, int size, int charset);
    // What of a text a measure or a cut keeps within its width: all the
    // page draws of it, or its advance, the ink's overhang and shift left to
    // pass the width.
    enum class Within { Drawn, Advance };
    // Width of the text; 0 before a successful Initialize and SetFont.
    int GetStringWidth(const char* text);
    // The same, or some width above `limit` for a text wider than that,
    // which is then not measured in full.
    int GetStringWidthUpTo(std::string_view text, int limit, Within within = Within::Drawn);
    // The longest leading part of the text no wider than `width` into `out`; its width.
    int GetStringWidth(const char* text, int width, std::string& out);
    // The same for a part of a longer text, which is not copied: only as many
    // characters as could fit are looked at. The width given back is the
    // part's as drawn, whatever it was cut by.
    int GetStringWidth(std::string_view text, int width, std::string& out, Within within = Within::Drawn);
    // Width of a short text (one character), cached.
    int GetCharWidthA(const char* text);
    // Characters of the text (UTF-16 units).
    int GetMojisuCount(const char* text);
    // `out` = the text after its first n characters; 1.
    int LeftCutByMojisu(const char* text, int n, std::string& out);
    // The first n characters.
    std::string _CutString(const std::string& text, int n);
    // The single-byte letters, digits and other bytes below 0x80, and all other characters.
    void _GetDivideHalfCharString(const char* text, std::string& half, std::string& full);
    // 1 when the text reads as hiragana or kanji (see the source).
    int _CheckCharHiraKanji(const char* text);

    const std::string& GetPrinterName() const { return printer_; }
    const std::string& GetFontFace() const { return face_; }
    int GetFontSize() const { return size_; }
    int GetCharSet() const { return charset_; }
    bool IsInitialized() const { return initialized_; }
    // The character height the selected font is made with, in 0.01 mm (device units at 2540 dpi).
    int GetFontEmHeight() const { return em_; }

private:
    class Prefixes;
    CPCStringScale();
    int _OutPutString(std::string_view text, int width, std::string& out, Within within = Within::Drawn);

    std::string printer_, port_;
    std::string face_;
    int size_ = 0, charset_ = 0, em_ = 0;
    bool initialized_ = false;
    std::unique_ptr<PrnTextMetrics> font_;
    int cachedWidth_ = 0;
    std::string cachedText_;
};
