#pragma once

#include <cstdint>

namespace trenquil {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// What the sketch's load step draws on: a persistent image in the window, or a recording in
/// tests. Coordinates are single precision; once millimetre units are set they are millimetres
/// from the top-left corner, y downward. Any value is accepted; what falls outside is not shown.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    /// Fills the whole image with the window's background colour.
    virtual void clear() = 0;
    /// Solid lines, one pixel wide whatever the units.
    virtual void setSolidLines() = 0;
    virtual void setMillimetreUnits() = 0;
    virtual void line(float x1, float y1, float x2, float y2, Rgb colour) = 0;
    /// The outline of the axis-parallel rectangle with these opposite corners.
    virtual void box(float x1, float y1, float x2, float y2, Rgb colour) = 0;
    /// The outline of a circle of radius r around (x, y).
    virtual void circle(float x, float y, float r, Rgb colour) = 0;
};

} // namespace trenquil
