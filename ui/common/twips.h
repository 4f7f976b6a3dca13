#pragma once

#include <QRect>
#include <QtMath>

namespace trenquil {

/// Window places and sizes are designed in twips, 1/1440 of the screen's logical inch.
inline int twipsToPixels(int twips, double logicalDpi)
{
    return qRound(twips * logicalDpi / 1440.0);
}

inline QRect twipsToPixels(int x, int y, int width, int height, double logicalDpi)
{
    return QRect(twipsToPixels(x, logicalDpi), twipsToPixels(y, logicalDpi),
                 twipsToPixels(width, logicalDpi), twipsToPixels(height, logicalDpi));
}

} // namespace trenquil
