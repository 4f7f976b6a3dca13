#include "ui/main_window/form1_widgets.h"

#include <cmath>

namespace trenquil::form1 {
namespace {

// The relative luminance of a colour and the contrast of two, as accessibility guidelines
// measure them; 4.5 is what small text needs.
double luminance(const QColor& c)
{
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

constexpr double readableContrast = 4.5;
// What a colour made to read is taken to: enough more that the antialiased stems of a desktop's
// glyphs, which may cover no pixel whole, still read (a stem over 90 % of a pixel, of a colour
// at 4.5, measures under 4).
constexpr double madeReadableContrast = 7;

double contrastOf(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QColor readableOn(const QColor& text, const QColor& background)
{
    const QColor far = contrastOf(Qt::black, background) >= contrastOf(Qt::white, background)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    if (contrastOf(text, background) >= readableContrast)
        return text;
    QColor mixed = text;
    for (double t = 0.05; contrastOf(mixed, background) < madeReadableContrast && t < 1; t += 0.05)
        mixed = QColor::fromRgbF(float(text.redF() + (far.redF() - text.redF()) * t),
                                 float(text.greenF() + (far.greenF() - text.greenF()) * t),
                                 float(text.blueF() + (far.blueF() - text.blueF()) * t));
    return contrastOf(mixed, background) >= madeReadableContrast ? mixed : far;
}

QFont makeFont(const FontSpec& entry)
{
    QFont font(entry.family);
    font.setPointSizeF(entry.points);
    font.setBold(entry.bold);
    font.setItalic(entry.italic);
    return font;
}

} // namespace trenquil::form1
