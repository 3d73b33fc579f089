#pragma once
// Fonts and text measuring of the print document. Measuring uses a fixed
// resolution of 2540 dots per inch, so one device unit is 0.01 mm and layout
// never depends on an installed printer. It needs the application's GUI
// object (QGuiApplication); without it nothing can be measured.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

class PrnTextMetrics {
public:
    // True when fonts can be measured in this process.
    static bool Available();

    // A font of the face with the given character height (em) in 0.01 mm;
    // a face that begins with "@" measures vertical writing.
    PrnTextMetrics(const std::string& face, int emHeight);
    ~PrnTextMetrics();
    PrnTextMetrics(const PrnTextMetrics&) = delete;
    PrnTextMetrics& operator=(const PrnTextMetrics&) = delete;

    bool Valid() const { return impl_ != nullptr; }
    // What a length takes in: the text as drawn, its ink with it, or its
    // advance alone, without the ink's overhang and shift.
    enum class Extent { Drawn, Advance };
    // Widths in 0.01 mm; 0 when the font cannot be measured.
    // The length of the text along its line as the page draws it: set as a
    // whole (kerning, ligatures, fallback fonts) to the end of its advance
    // or ink, or in vertical writing over the cells of its characters. A
    // text across whose advance is longer than `beyond` is measured no
    // further: its length is at least that advance.
    double Width(std::string_view utf8, double beyond = HUGE_VAL, Extent extent = Extent::Drawn) const;
    // The width of "x": the average character width of a fixed-pitch font.
    double AverageCharWidth() const;
    double Ascent() const;
    double Descent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
