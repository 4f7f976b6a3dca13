#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace trenquil::testing {

/// The contrast of two colours as accessibility guidelines measure it, from their relative
/// luminances: 1 to 21; small text needs 4.5.
inline double contrastOf(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// Every caption and field with text of `window` as `shot` (its grab) shows it: inside its
/// border, the commonest pixel is the background, and the pixel that stands out most from it
/// the text, taken as a glyph's stem that covers `coverage` of a pixel draws it (a desktop's
/// antialiasing, with hinting that does not fit stems to whole pixels, leaves some 90 %); the
/// ones whose contrast is under 4.5, as "name: contrast on background".
struct ScreenContrast {
    int measured = 0;
    QStringList unreadable;
};

inline ScreenContrast screenContrast(const QWidget& window, const QImage& shot, double coverage = 1)
{
    ScreenContrast result;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(widget);
        const auto* field = qobject_cast<QLineEdit*>(widget);
        if (!(label && !label->text().isEmpty()) && !(field && !field->text().isEmpty()))
            continue;
        // In the shot's pixels, which a scaled screen makes more than the window's.
        const double scale = shot.devicePixelRatio();
        const QRect area = QRectF(QPointF(widget->mapTo(&window, QPoint(0, 0))) * scale,
                                  QSizeF(widget->size()) * scale)
                               .toAlignedRect()
                               .adjusted(2, 2, -2, -2);
        std::map<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[shot.pixel(x, y)];
        const QColor background =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                return a.second < b.second;
            })->first;
        const auto stem = [&](QColor ink) {
            const auto mix = [&](float a, float b) {
                return a * float(coverage) + b * float(1 - coverage);
            };
            return QColor::fromRgbF(mix(ink.redF(), background.redF()),
                                    mix(ink.greenF(), background.greenF()),
                                    mix(ink.blueF(), background.blueF()));
        };
        double best = 1;
        for (const auto& [pixel, n] : counts)
            best = std::max(best, contrastOf(stem(QColor(pixel)), background));
        if (best < 4.5)
            result.unreadable << QString("%1: %2 on %3")
                                     .arg(widget->objectName())
                                     .arg(best)
                                     .arg(background.name());
        ++result.measured;
    }
    return result;
}

} // namespace trenquil::testing
