// Font mapping and measuring over Qt's font metrics at a fixed resolution.
#include "platform/print/PrnText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>

std::string PrnFontFamily(const std::string& face) {
    std::string f = face;
    if (!f.empty() && f[0] == '@') f.erase(0, 1);
    if (f == "ＭＳ 明朝") return "IPAMincho";
    if (f == "ＭＳ ゴシック") return "IPAGothic";
    return f.empty() ? std::string("IPAMincho") : f;
}

struct PrnTextMetrics::Impl {
    QFont font;
    QFontMetricsF metrics;
    explicit Impl(const QFont& f) : font(f), metrics(f) {}
};

bool PrnTextMetrics::Available() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

PrnTextMetrics::PrnTextMetrics(const std::string& face, int emHeight) {
    if (!Available() || emHeight <= 0) return;
    QFont font(QString::fromStdString(PrnFontFamily(face)));
    font.setPixelSize(emHeight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    impl_ = std::make_unique<Impl>(font);
}

PrnTextMetrics::~PrnTextMetrics() = default;

double PrnTextMetrics::Advance(std::string_view utf8) const {
    if (!impl_ || utf8.empty()) return 0;
    return impl_->metrics.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

double PrnTextMetrics::LeftBearing(char32_t c) const {
    return impl_ ? impl_->metrics.leftBearing(QChar(static_cast<char16_t>(c))) : 0;
}

double PrnTextMetrics::RightBearing(char32_t c) const {
    return impl_ ? impl_->metrics.rightBearing(QChar(static_cast<char16_t>(c))) : 0;
}

double PrnTextMetrics::AverageCharWidth() const { return impl_ ? impl_->metrics.horizontalAdvance(QChar('x')) : 0; }
double PrnTextMetrics::Ascent() const { return impl_ ? impl_->metrics.ascent() : 0; }
double PrnTextMetrics::Descent() const { return impl_ ? impl_->metrics.descent() : 0; }
