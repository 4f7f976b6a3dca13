#pragma once

#include "plan/drawing_surface.h"

#include <QColor>
#include <QPainter>

#include <optional>

namespace trenquil {

/// Draws with a painter: the window's persistent image, or a page. Lines are aliased and of a
/// fixed width in the painter's units; millimetres become `unitsPerMillimetre` painter units.
/// Everything is clipped to `bounds` before it reaches the painter, so far-off coordinates
/// cost nothing.
class PainterSurface : public DrawingSurface {
public:
    struct Setup {
        QRectF bounds;
        double unitsPerMillimetre;
        double lineWidth;
        /// What clear() fills the bounds with; nothing on paper.
        std::optional<QColor> background;
    };

    PainterSurface(QPainter& painter, const Setup& setup);

    void clear() override;
    void setSolidLines() override;
    void setMillimetreUnits() override;
    void line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void box(float x1, float y1, float x2, float y2, Rgb colour) override;
    void circle(float x, float y, float r, Rgb colour) override;

private:
    QPointF toUnits(float x, float y) const;
    void segment(QPointF from, QPointF to, Rgb colour);

    QPainter& m_painter;
    Setup m_setup;
    double m_unitsPerUnit = 1;
    QRectF m_clip;
};

} // namespace trenquil
