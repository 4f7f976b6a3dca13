#pragma once

#include "plan/drawing_surface.h"

#include <vector>

namespace trenquil {

/// One surface operation as the load step handed it over: a line from (x1, y1) to (x2, y2), a
/// box with those opposite corners, or a circle of `radius` around (x1, y1).
struct SurfaceOperation {
    enum Kind { Clear, SolidLines, Millimetres, Line, Box, Circle } kind;
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    float radius = 0;
    Rgb colour{};

    static SurfaceOperation line(float x1, float y1, float x2, float y2, Rgb colour)
    {
        return {Line, x1, y1, x2, y2, 0, colour};
    }
    static SurfaceOperation box(float x1, float y1, float x2, float y2, Rgb colour)
    {
        return {Box, x1, y1, x2, y2, 0, colour};
    }
    static SurfaceOperation circle(float x, float y, float radius, Rgb colour)
    {
        return {Circle, x, y, 0, 0, radius, colour};
    }
    friend bool operator==(const SurfaceOperation&, const SurfaceOperation&) = default;
};

/// Keeps what was drawn, to draw it again elsewhere: on paper, in a file, in a test.
class RecordingSurface : public DrawingSurface {
public:
    void clear() override;
    void setSolidLines() override;
    void setMillimetreUnits() override;
    void line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void box(float x1, float y1, float x2, float y2, Rgb colour) override;
    void circle(float x, float y, float r, Rgb colour) override;

    const std::vector<SurfaceOperation>& operations() const { return m_operations; }
    /// The drawing elements, without the three set-up operations.
    std::vector<SurfaceOperation> elements() const;
    /// Hands every recorded operation to `surface`, in order.
    void replay(DrawingSurface& surface) const;

private:
    std::vector<SurfaceOperation> m_operations;
};

} // namespace trenquil
