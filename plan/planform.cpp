/*
 * Sizes a flying surface from its area, span and shape rules, then answers questions about its
 * chord, leading edge, area and mean chord. The factories store either a run of straight-edged
 * panels from root to tip or, for an ellipse, just a root chord and a sweep slope, so the queries
 * branch on the shape first. Stations run over one half, from 0 at the centre to the semi-span;
 * areas cover both halves.
 */
#include "plan/planform.h"

#include "calc/exact_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trenquil {

namespace {

/// ∫₀¹ f·g for two functions linear across a panel, from their ends: exact.
double productIntegral(double f0, double f1, double g0, double g1)
{
    // Chords 200 to 100 multiplied by themselves give (80000 + 20000 + 20000 + 20000) / 6 = 23333,
    // not the 22500 that squaring the mean chord would give.
    return (2 * f0 * g0 + f0 * g1 + f1 * g0 + 2 * f1 * g1) / 6;
}

double tangentOf(double degrees)
{
    return exact::tan(degrees * std::numbers::pi / 180);
}

} // namespace

Planform Planform::rectangle(double span, double chord)
{
    Planform p;
    p.m_semiSpan = span / 2;
    p.m_panels = {{0, span / 2, chord, chord, 0, 0}};
    return p;
}

Planform Planform::of(const PlanformRules& rules, double area, double span)
{
    const double s = span / 2;
    const double taper = rules.taper;
    const double sweep = tangentOf(rules.sweepDegrees);
    Planform p;
    p.m_shape = rules.shape;
    p.m_semiSpan = s;
    switch (rules.shape) {
    case PlanformShape::Rectangular:
        // The sweep is not used here: the single panel keeps its leading edge at 0 throughout.
        return rectangle(span, area / span);
    case PlanformShape::Trapezoidal: {
        // Solved from area = span * (root + tip) / 2. Area 180000, span 1200 and taper 0.5 give
        // root 200 and tip 100.
        const double root = 2 * area / (span * (1 + taper));
        p.m_panels = {{0, s, root, taper * root, 0, s * sweep}};
        return p;
    }
    case PlanformShape::TwoPanel: {
        // The centre panel is straight and square to the fuselage; the outer panels taper and
        // take the sweep from the break.
        const double eta = std::clamp(rules.centrePanel, 0.0, 1.0);
        // The bracket is the mean chord as a fraction of the root. With eta and taper both 0.5 it
        // is 0.875, so area 210000 over span 1200 gives root 200.
        const double root = area / (span * (eta + (1 - eta) * (1 + taper) / 2));
        const double at = eta * s;
        // A panel of no width is left out, since the lookups divide by panel width.
        if (at > 0)
            p.m_panels.push_back({0, at, root, root, 0, 0});
        if (at < s)
            p.m_panels.push_back({at, s, root, taper * root, 0, (s - at) * sweep});
        return p;
    }
    case PlanformShape::Elliptical:
        p.m_ellipseRoot = 4 * area / (std::numbers::pi * span);
        p.m_ellipseSweep = sweep;
        return p;
    }
    return p;
}

double Planform::rootChord() const
{
    if (m_shape == PlanformShape::Elliptical)
        return m_ellipseRoot;
    return m_panels.empty() ? 0 : m_panels.front().innerChord;
}

double Planform::tipChord() const
{
    return m_shape == PlanformShape::Elliptical || m_panels.empty() ? 0
                                                                    : m_panels.back().outerChord;
}

double Planform::chordAt(double y) const
{
    y = std::clamp(y, 0.0, m_semiSpan);
    if (m_shape == PlanformShape::Elliptical) {
        // A zero semi-span makes this ratio NaN; with 0.0 as its first argument, std::max then
        // yields 0, so the chord is 0.
        const double r = y / m_semiSpan;
        return m_ellipseRoot * std::sqrt(std::max(0.0, 1 - r * r));
    }
    // Panels must be in order outwards: the first whose outer end reaches the station answers, so
    // a break belongs to the inner panel.
    for (const PlanformPanel& panel : m_panels)
        if (y <= panel.outerY) {
            const double t = (y - panel.innerY) / (panel.outerY - panel.innerY);
            return panel.innerChord + (panel.outerChord - panel.innerChord) * t;
        }
    return m_panels.empty() ? 0 : m_panels.back().outerChord;
}

double Planform::leadingEdgeAt(double y) const
{
    y = std::clamp(y, 0.0, m_semiSpan);
    // Here the sweep is that of the quarter-chord line, which stays straight, whereas panels sweep
    // their leading edge. Unswept with root 200, the edge at the tip lies 50 back.
    if (m_shape == PlanformShape::Elliptical)
        return y * m_ellipseSweep + (m_ellipseRoot - chordAt(y)) / 4;
    for (const PlanformPanel& panel : m_panels)
        if (y <= panel.outerY) {
            const double t = (y - panel.innerY) / (panel.outerY - panel.innerY);
            return panel.innerLeadingEdge + (panel.outerLeadingEdge - panel.innerLeadingEdge) * t;
        }
    return m_panels.empty() ? 0 : m_panels.back().outerLeadingEdge;
}

double Planform::area() const
{
    if (m_shape == PlanformShape::Elliptical)
        return std::numbers::pi * m_ellipseRoot * m_semiSpan / 2;
    double half = 0;
    for (const PlanformPanel& p : m_panels)
        half += (p.outerY - p.innerY) * (p.innerChord + p.outerChord) / 2;
    return 2 * half;
}

MeanChord Planform::meanAerodynamicChord() const
{
    const double halfArea = area() / 2;
    MeanChord mac;
    // Exactly the chord, so that a rectangular wing's balance is today's to the last bit; none
    // for a planform never sized.
    if (m_shape == PlanformShape::Rectangular)
        return m_panels.empty() ? MeanChord{}
                                : MeanChord{m_panels.front().innerChord, m_semiSpan / 2, 0};
    if (m_shape == PlanformShape::Elliptical) {
        // The integrals of c², c·y and c·x over the half ellipse, in closed form.
        const double s = m_semiSpan, root = m_ellipseRoot;
        mac.length = 8 / (3 * std::numbers::pi) * root;
        mac.y = 4 * s / (3 * std::numbers::pi);
        mac.leadingEdge = m_ellipseSweep * mac.y + (root - mac.length) / 4;
        return mac;
    }
    // Each moment of the chord over the half span, panel by panel, exactly.
    for (const PlanformPanel& p : m_panels) {
        const double width = p.outerY - p.innerY;
        mac.length +=
            width * productIntegral(p.innerChord, p.outerChord, p.innerChord, p.outerChord);
        mac.y += width * productIntegral(p.innerChord, p.outerChord, p.innerY, p.outerY);
        mac.leadingEdge += width * productIntegral(p.innerChord, p.outerChord, p.innerLeadingEdge,
                                                   p.outerLeadingEdge);
    }
    // Dividing by the half area turns the sums into chord-weighted means. One panel of chord 200
    // to 100 over 600 has half area 90000, giving length 155.6 at station 266.7.
    mac.length /= halfArea;
    mac.y /= halfArea;
    mac.leadingEdge /= halfArea;
    return mac;
}

std::vector<double> Planform::outlineStations() const
{
    std::vector<double> at{0};
    if (m_shape == PlanformShape::Elliptical) {
        // Closer towards the tip, where the outline bends most.
        constexpr int steps = 256;
        // Equal angles, not equal distances: for a semi-span of 600 the first gap is about 3.7 and
        // the last about 0.01. The tip itself is added below.
        for (int i = 1; i < steps; ++i)
            at.push_back(m_semiSpan * exact::sin(i * std::numbers::pi / 2 / steps));
    } else {
        for (const PlanformPanel& panel : m_panels)
            at.push_back(panel.outerY);
    }
    if (at.back() < m_semiSpan)
        at.push_back(m_semiSpan);
    return at;
}

double Planform::quarterChordSweep() const
{
    const MeanChord mac = meanAerodynamicChord();
    // Avoids dividing by zero where there is no span to measure over.
    if (mac.y <= 0)
        return 0;
    // The slope of one straight line from the root's quarter chord to the mean chord's, so a
    // two-panel wing gets a single overall angle.
    return exact::atan((mac.quarterChord() - rootChord() / 4) / mac.y);
}

} // namespace trenquil
