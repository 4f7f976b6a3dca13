#pragma once

#include <vector>

namespace trenquil {

/// The outline a flying surface is built to, one half of it: the default rectangle, a
/// trapezoid, a straight centre panel with tapered outer panels, or an ellipse.
enum class PlanformShape { Rectangular, Trapezoidal, TwoPanel, Elliptical };

/// A straight-tapered stretch of a half surface, mm: from `inner` to `outer` along the span from
/// the root, the chord at each end, and the leading edge's distance behind the root's leading
/// edge at each end.
struct PlanformPanel {
    double innerY = 0, outerY = 0;
    double innerChord = 0, outerChord = 0;
    double innerLeadingEdge = 0, outerLeadingEdge = 0;
    friend bool operator==(const PlanformPanel&, const PlanformPanel&) = default;
};

/// The mean aerodynamic chord: its length, its distance from the root along the span, and its
/// leading edge's distance behind the root's leading edge, mm.
struct MeanChord {
    double length = 0;
    double y = 0;
    double leadingEdge = 0;
    /// Its quarter chord, where the surface's lift acts at low speed.
    double quarterChord() const { return leadingEdge + length / 4; }
};

/// How a surface is shaped, as its rules give it: tip chord over root chord, the leading edge's
/// sweep in degrees, and for two panels the share of each half span that stays straight.
struct PlanformRules {
    PlanformShape shape = PlanformShape::Rectangular;
    double taper = 1;
    double sweepDegrees = 0;
    double centrePanel = 0.5;
    friend bool operator==(const PlanformRules&, const PlanformRules&) = default;
};

/// A half surface, root to tip, mm. Straight shapes are their panels; the ellipse is exact:
/// its chord is root·√(1 − (y/s)²) and its quarter-chord line straight at the sweep, since its
/// leading edge has no one sweep of its own.
class Planform {
public:
    /// A rectangle of `span` × `chord`, mm: today's wing, the same at every station.
    static Planform rectangle(double span, double chord);
    /// The surface of area `area` (mm²) and span `span` (mm) that `rules` describe, its root
    /// chord taken so that the area stays the one asked for.
    static Planform of(const PlanformRules& rules, double area, double span);

    PlanformShape shape() const { return m_shape; }
    double semiSpan() const { return m_semiSpan; }
    double rootChord() const;
    double tipChord() const;
    /// The chord and the leading edge's distance behind the root's leading edge at `y`, mm from
    /// the root along the span (clamped to the half span).
    double chordAt(double y) const;
    double leadingEdgeAt(double y) const;
    /// The whole surface's area, both halves, mm².
    double area() const;
    /// Area over span: the chord of the rectangle of the same area and span.
    double meanGeometricChord() const { return area() / (2 * m_semiSpan); }
    MeanChord meanAerodynamicChord() const;
    /// The quarter-chord line's sweep, radians: what the stall speed's lift takes its cosine of.
    double quarterChordSweep() const;
    /// Where its outline bends, mm from the root, the root and the tip included: its panels'
    /// ends, or enough stations along an ellipse that the outline's area is its own to 0.01 %.
    std::vector<double> outlineStations() const;
    /// The straight panels; for the ellipse, none.
    const std::vector<PlanformPanel>& panels() const { return m_panels; }

    friend bool operator==(const Planform&, const Planform&) = default;

private:
    PlanformShape m_shape = PlanformShape::Rectangular;
    double m_semiSpan = 0;
    std::vector<PlanformPanel> m_panels;
    /// The ellipse's root chord and quarter-chord sweep (tangent).
    double m_ellipseRoot = 0;
    double m_ellipseSweep = 0;
};

} // namespace trenquil
