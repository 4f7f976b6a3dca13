#pragma once

// The geometry of the 1:1 sheets: what of a line a sheet shows, and the quarter turn.

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <optional>

namespace trenquil {

// The part of `line` inside `r`, if any (Liang-Barsky).
inline std::optional<QLineF> within(const QLineF& line, const QRectF& r)
{
    const double dx = line.dx(), dy = line.dy();
    double from = 0, to = 1;
    const auto clip = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return from <= to;
    };
    if (!clip(-dx, line.x1() - r.left()) || !clip(dx, r.right() - line.x1()) ||
        !clip(-dy, line.y1() - r.top()) || !clip(dy, r.bottom() - line.y1()))
        return std::nullopt;
    return QLineF(line.pointAt(from), line.pointAt(to));
}

/// A point and a box of a part turned a quarter round, clockwise on the sheet: (x, y) to
/// (-y, x).
inline QPointF turnedPoint(QPointF p)
{
    return {-p.y(), p.x()};
}

inline QRectF turnedRect(const QRectF& r)
{
    return QRectF(QPointF(-r.bottom(), r.left()), QPointF(-r.top(), r.right()));
}

} // namespace trenquil
