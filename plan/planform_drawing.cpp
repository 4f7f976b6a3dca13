/*
 * Redraws a recorded sketch with its first box replaced by the wing's outline. The recording is
 * replayed into a tracer, itself a drawing surface, which passes each operation straight on to the
 * target, so the drawing order stays as recorded. The box gives only the place and the colour; the
 * shape comes from the wing's stations, leading edge and chords.
 */
#include "plan/planform_drawing.h"

#include "plan/design_geometry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace trenquil {

namespace {

// Hands every operation on, the first box but traced as the planform.
class PlanformTracer : public DrawingSurface {
public:
    PlanformTracer(const Planform& wing, DrawingSurface& target) : m_wing(wing), m_target(target) {}

    void clear() override { m_target.clear(); }
    void setSolidLines() override { m_target.setSolidLines(); }
    void setMillimetreUnits() override { m_target.setMillimetreUnits(); }
    void line(float x1, float y1, float x2, float y2, Rgb colour) override
    {
        m_target.line(x1, y1, x2, y2, colour);
    }
    void circle(float x, float y, float r, Rgb colour) override
    {
        m_target.circle(x, y, r, colour);
    }
    void box(float x1, float y1, float x2, float y2, Rgb colour) override
    {
        if (m_traced) {
            m_target.box(x1, y1, x2, y2, colour);
            return;
        }
        // Nothing resets this, `clear` included: a box drawn after a later clear still goes
        // through as a box.
        m_traced = true;
        // At the sketch's scale, as its box was.
        constexpr double k = 1.0 / sketchScale;
        // The lesser y is the leading edge's side whichever way round the corners come, as y grows
        // towards the trailing edge. At 1:20 a half span of 1000 mm reaches 50 units either side
        // of the middle.
        const double middle = (double(x1) + x2) / 2, top = std::min(y1, y2);
        const std::vector<double> stations = m_wing.outlineStations();
        // Round the outline: the left half's leading edge from its tip, the right's out to its
        // tip, then both trailing edges back.
        std::vector<std::pair<double, double>> points;
        for (auto y = stations.rbegin(); y != stations.rend(); ++y)
            points.emplace_back(middle - *y * k, top + m_wing.leadingEdgeAt(*y) * k);
        // The root is already placed by the loop before, so this starts one past it. Stations at
        // root and tip alone give 2 + 1 + 2 + 1 = 6 points.
        for (auto y = stations.begin() + 1; y != stations.end(); ++y)
            points.emplace_back(middle + *y * k, top + m_wing.leadingEdgeAt(*y) * k);
        for (auto y = stations.rbegin(); y != stations.rend(); ++y)
            points.emplace_back(middle + *y * k,
                                top + (m_wing.leadingEdgeAt(*y) + m_wing.chordAt(*y)) * k);
        for (auto y = stations.begin() + 1; y != stations.end(); ++y)
            points.emplace_back(middle - *y * k,
                                top + (m_wing.leadingEdgeAt(*y) + m_wing.chordAt(*y)) * k);
        points.push_back(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            m_target.line(float(points[i - 1].first), float(points[i - 1].second),
                          float(points[i].first), float(points[i].second), colour);
    }

private:
    const Planform& m_wing;
    DrawingSurface& m_target;
    bool m_traced = false;
};

} // namespace

void replayWithPlanform(const RecordingSurface& drawing, const Planform& wing,
                        DrawingSurface& surface)
{
    // Made anew for each call, so that every replay traces its own first box.
    PlanformTracer tracer(wing, surface);
    drawing.replay(tracer);
}

} // namespace trenquil
