/*
 * Draws lines, boxes and circles on a QImage through a painter that stays open as long as the
 * surface. Coordinates become logical pixels in toPixels, and straight edges are then cut to the
 * image plus a small margin before they reach the painter. The pen's style comes from
 * setSolidLines and the scale from setMillimetreUnits, so both belong before the first shape;
 * until then one unit is one pixel.
 */
#include "ui/sketch_window/image_surface.h"

#include <algorithm>
#include <cmath>

namespace trenquil {
namespace {

QColor toQColor(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// Liang-Barsky: cuts the segment to `bounds`; false when nothing of it lies inside.
bool clipSegment(QPointF& from, QPointF& to, const QRectF& bounds)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    double enter = 0;
    double leave = 1;
    // For the point from + t * (to - from), each pair states one side as p * t <= q: left, right,
    // top, bottom. A negative p means the segment enters across that side.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {from.x() - bounds.left(), bounds.right() - from.x(),
                        from.y() - bounds.top(), bounds.bottom() - from.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side, so there is no crossing to divide for: q alone tells whether the
        // segment lies beyond it.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return false;
    }
    // With x from -104 to 96 and the left side at -4, t is -100 / -200 = 0.5 and the new start is
    // x = -4. The old start is kept because both ends are computed from it.
    const QPointF start = from;
    from = QPointF(start.x() + enter * dx, start.y() + enter * dy);
    to = QPointF(start.x() + leave * dx, start.y() + leave * dy);
    return true;
}

} // namespace

ImageSurface::ImageSurface(QImage& image, QColor background, double logicalDpi)
    : m_image(image), m_painter(&image), m_background(background), m_logicalDpi(logicalDpi)
{
    const QSizeF logical = QSizeF(image.size()) / image.devicePixelRatio();
    // A margin of a few pixels keeps clipped ends off the visible edge.
    m_bounds = QRectF(QPointF(-4, -4), logical + QSizeF(8, 8));
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBrush(Qt::NoBrush);
}

void ImageSurface::clear()
{
    m_painter.fillRect(QRectF(QPointF(0, 0), QSizeF(m_image.size()) / m_image.devicePixelRatio()),
                       m_background);
}

void ImageSurface::setSolidLines()
{
    // Width 1 in logical pixels: a screen pixel at any device pixel ratio.
    QPen pen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    m_painter.setPen(pen);
}

void ImageSurface::setMillimetreUnits()
{
    m_pixelsPerUnit = m_logicalDpi / 25.4;
}

QPointF ImageSurface::toPixels(float x, float y) const
{
    return QPointF(x * m_pixelsPerUnit, y * m_pixelsPerUnit);
}

void ImageSurface::segment(QPointF from, QPointF to, Rgb colour)
{
    if (!clipSegment(from, to, m_bounds))
        return;
    // A copy of the current pen, so that width and caps survive the change of colour.
    QPen pen = m_painter.pen();
    pen.setColor(toQColor(colour));
    m_painter.setPen(pen);
    m_painter.drawLine(from, to);
}

void ImageSurface::line(float x1, float y1, float x2, float y2, Rgb colour)
{
    segment(toPixels(x1, y1), toPixels(x2, y2), colour);
}

void ImageSurface::box(float x1, float y1, float x2, float y2, Rgb colour)
{
    const QPointF a = toPixels(x1, y1);
    const QPointF b = toPixels(x2, y2);
    segment(a, QPointF(b.x(), a.y()), colour);
    segment(QPointF(b.x(), a.y()), b, colour);
    segment(b, QPointF(a.x(), b.y()), colour);
    segment(QPointF(a.x(), b.y()), a, colour);
}

void ImageSurface::circle(float x, float y, float r, Rgb colour)
{
    const QPointF centre = toPixels(x, y);
    const double radius = std::abs(r * m_pixelsPerUnit);
    // Circles are not cut, just skipped: when the centre lies more than a radius outside the
    // bounds, or the radius is huge beside the image.
    if (!m_bounds.adjusted(-radius, -radius, radius, radius).contains(centre) ||
        radius > 4 * (m_bounds.width() + m_bounds.height()))
        return;
    QPen pen = m_painter.pen();
    pen.setColor(toQColor(colour));
    m_painter.setPen(pen);
    m_painter.drawEllipse(centre, radius, radius);
}

} // namespace trenquil
