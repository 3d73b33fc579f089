#pragma once
// Fonts and text measuring of the print document. Measuring uses a fixed
// resolution of 2540 dots per inch, so one device unit is 0.01 mm and layout
// never depends on an installed printer. It needs the application's GUI
// object (QGuiApplication); without it nothing can be measured.
#include <memory>
#include <string>
#include <string_view>

// The font family that renders a face name of the form definitions:
// "ＭＳ 明朝" and "ＭＳ ゴシック" map to the IPA fonts; a leading "@"
// (vertical writing) is dropped; any other face is passed on.
std::string PrnFontFamily(const std::string& face);

class PrnTextMetrics {
public:
    // True when fonts can be measured in this process.
    static bool Available();

    // A font of the face with the given character height (em) in 0.01 mm.
    PrnTextMetrics(const std::string& face, int emHeight);
    ~PrnTextMetrics();
    PrnTextMetrics(const PrnTextMetrics&) = delete;
    PrnTextMetrics& operator=(const PrnTextMetrics&) = delete;

    bool Valid() const { return impl_ != nullptr; }
    // Widths in 0.01 mm; 0 when the font cannot be measured.
    double Advance(std::string_view utf8) const;
    double LeftBearing(char32_t c) const;
    double RightBearing(char32_t c) const;
    // The width of "x": the average character width of a fixed-pitch font.
    double AverageCharWidth() const;
    double Ascent() const;
    double Descent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
