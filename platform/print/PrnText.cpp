// Font mapping and measuring over Qt's font metrics at a fixed resolution.
#include "platform/print/PrnText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>

#include <optional>

#include "platform/print/PrnShaping.h"
#include "platform/print/PrnVerticalForms.h"

// Holds the Qt font, its metrics and the em height behind a pointer that stays null when no GUI
// application runs or the height is not positive; the measuring methods then answer 0. The
// constructor adds vertical forms for a face beginning with "@", and their presence decides
// whether Width sets the text as one line or adds up vertical pieces.
struct PrnTextMetrics::Impl {
    QFont font;
    QFontMetricsF metrics;
    double em;
    std::optional<PrnVerticalForms> forms;  // vertical writing only
    Impl(const QFont& f, double emHeight) : font(f), metrics(f), em(emHeight) {}
};

// The cast gives null both without an application object and with one that has no GUI.
bool PrnTextMetrics::Available() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

PrnTextMetrics::PrnTextMetrics(const std::string& face, int emHeight) {
    if (!Available() || emHeight <= 0) return;
    impl_ = std::make_unique<Impl>(PrnMakeFont(face, emHeight), emHeight);
    // Vertical writing is measured along the column, in the cells the page
    // sets its characters in, not with their advances across.
    if (!face.empty() && face[0] == '@') impl_->forms.emplace(impl_->font);
}

PrnTextMetrics::~PrnTextMetrics() = default;

double PrnTextMetrics::Width(std::string_view utf8, double beyond, Extent extent) const {
    if (!impl_ || utf8.empty()) return 0;
    const bool drawn = extent == Extent::Drawn;
    if (!impl_->forms) {
        const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        return drawn ? PrnSetLine(impl_->font, impl_->metrics, text, beyond).length
                     : impl_->metrics.horizontalAdvance(text);
    }
    double length = 0;
    // A piece lying on its side counts by its line's advance when only the advance is asked for;
    // other pieces count with their full length.
    for (const auto& piece : PrnVerticalPieces(*impl_->forms, impl_->font, impl_->metrics, impl_->em, sjis::Chars(utf8), -1))
        length += piece.sideways && !drawn ? piece.line.advance : piece.length;
    return length;
}

double PrnTextMetrics::AverageCharWidth() const { return impl_ ? impl_->metrics.horizontalAdvance(QChar('x')) : 0; }
double PrnTextMetrics::Ascent() const { return impl_ ? impl_->metrics.ascent() : 0; }
double PrnTextMetrics::Descent() const { return impl_ ? impl_->metrics.descent() : 0; }
