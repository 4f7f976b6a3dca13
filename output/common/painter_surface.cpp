/*
 * Turns the plan's drawing calls into painter calls, in painter units. Coordinates are scaled by
 * toUnits(), then lines and box sides are cut to the clip rectangle, while circles are drawn whole
 * or skipped. Colour is set on the painter's current pen at each stroke, so width and caps last
 * from setSolidLines().
 */
#include "output/common/painter_surface.h"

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
    // The part kept runs from `enter` to `leave`, as fractions of the segment. From (-5, 5) to (5,
    // 5) in bounds 0 to 10, the left edge gives -5 / -10 = 0.5 and the rest changes nothing, so
    // (0, 5) to (5, 5) stays.
    double enter = 0;
    double leave = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {from.x() - bounds.left(), bounds.right() - from.x(),
                        from.y() - bounds.top(), bounds.bottom() - from.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: no crossing to divide for, so it is either wholly outside it or
        // not limited by it.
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
    // `from` is overwritten first, yet `to` is still reckoned from the old start.
    const QPointF start = from;
    from = QPointF(start.x() + enter * dx, start.y() + enter * dy);
    to = QPointF(start.x() + leave * dx, start.y() + leave * dy);
    return true;
}

} // namespace

PainterSurface::PainterSurface(QPainter& painter, const Setup& setup)
    : m_painter(painter), m_setup(setup)
{
    // A margin of a few line widths keeps clipped ends off the visible edge.
    const double margin = 4 * setup.lineWidth;
    m_clip = setup.bounds.adjusted(-margin, -margin, margin, margin);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBrush(Qt::NoBrush);
}

void PainterSurface::clear()
{
    if (m_setup.background)
        m_painter.fillRect(m_setup.bounds, *m_setup.background);
}

void PainterSurface::setSolidLines()
{
    m_painter.setPen(
        QPen(Qt::black, m_setup.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void PainterSurface::setMillimetreUnits()
{
    // Until this call the factor is 1 and coordinates are taken as painter units.
    m_unitsPerUnit = m_setup.unitsPerMillimetre;
}

QPointF PainterSurface::toUnits(float x, float y) const
{
    return QPointF(x * m_unitsPerUnit, y * m_unitsPerUnit);
}

void PainterSurface::segment(QPointF from, QPointF to, Rgb colour)
{
    if (!clipSegment(from, to, m_clip))
        return;
    QPen pen = m_painter.pen();
    pen.setColor(toQColor(colour));
    m_painter.setPen(pen);
    m_painter.drawLine(from, to);
}

void PainterSurface::line(float x1, float y1, float x2, float y2, Rgb colour)
{
    segment(toUnits(x1, y1), toUnits(x2, y2), colour);
}

void PainterSurface::box(float x1, float y1, float x2, float y2, Rgb colour)
{
    // Four separate segments, so a box partly out of view keeps its visible sides.
    const QPointF a = toUnits(x1, y1);
    const QPointF b = toUnits(x2, y2);
    segment(a, QPointF(b.x(), a.y()), colour);
    segment(QPointF(b.x(), a.y()), b, colour);
    segment(b, QPointF(a.x(), b.y()), colour);
    segment(QPointF(a.x(), b.y()), a, colour);
}

void PainterSurface::circle(float x, float y, float r, Rgb colour)
{
    const QPointF centre = toUnits(x, y);
    // The sign of the radius is dropped. The circle is skipped when its centre lies further than a
    // radius outside the clip, or when it is huge: for a clip of 100 by 50, beyond a radius of
    // 600.
    const double radius = std::abs(r * m_unitsPerUnit);
    if (!m_clip.adjusted(-radius, -radius, radius, radius).contains(centre) ||
        radius > 4 * (m_clip.width() + m_clip.height()))
        return;
    QPen pen = m_painter.pen();
    pen.setColor(toQColor(colour));
    m_painter.setPen(pen);
    m_painter.drawEllipse(centre, radius, radius);
}

} // namespace trenquil
