#pragma once

#include "ui/sketch_window/drawing_surface.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace trenquil {

/// Draws onto a window's persistent image: aliased one-pixel lines, millimetres converted
/// with the screen's logical dpi, everything clipped to the image before it reaches the
/// painter so that far-off coordinates cost nothing.
class ImageSurface : public DrawingSurface {
public:
    ImageSurface(QImage& image, QColor background, double logicalDpi);

    void clear() override;
    void setSolidLines() override;
    void setMillimetreUnits() override;
    void line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void box(float x1, float y1, float x2, float y2, Rgb colour) override;
    void circle(float x, float y, float r, Rgb colour) override;

private:
    QPointF toPixels(float x, float y) const;
    void segment(QPointF from, QPointF to, Rgb colour);

    QImage& m_image;
    QPainter m_painter;
    QColor m_background;
    double m_logicalDpi;
    double m_pixelsPerUnit = 1;
    QRectF m_bounds;
};

} // namespace trenquil
