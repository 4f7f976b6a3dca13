/*
 * Records drawing calls as a list of plain operations and plays them back on another surface. Each
 * override appends one entry, so the list keeps the order of the calls. `replay` turns the entries
 * back into the matching calls, while `elements` copies out just the shapes.
 */
#include "plan/recording_surface.h"

#include <algorithm>

namespace trenquil {

// Recorded like the other calls: earlier entries stay in the list, so a replay draws them and then
// clears.
void RecordingSurface::clear()
{
    m_operations.push_back({SurfaceOperation::Clear});
}

void RecordingSurface::setSolidLines()
{
    m_operations.push_back({SurfaceOperation::SolidLines});
}

void RecordingSurface::setMillimetreUnits()
{
    m_operations.push_back({SurfaceOperation::Millimetres});
}

void RecordingSurface::line(float x1, float y1, float x2, float y2, Rgb colour)
{
    m_operations.push_back(SurfaceOperation::line(x1, y1, x2, y2, colour));
}

void RecordingSurface::box(float x1, float y1, float x2, float y2, Rgb colour)
{
    m_operations.push_back(SurfaceOperation::box(x1, y1, x2, y2, colour));
}

void RecordingSurface::circle(float x, float y, float r, Rgb colour)
{
    m_operations.push_back(SurfaceOperation::circle(x, y, r, colour));
}

std::vector<SurfaceOperation> RecordingSurface::elements() const
{
    std::vector<SurfaceOperation> drawn;
    // Compares enum values, so Line, Box and Circle have to stay after the three set-up kinds.
    std::copy_if(m_operations.begin(), m_operations.end(), std::back_inserter(drawn),
                 [](const SurfaceOperation& op) { return op.kind >= SurfaceOperation::Line; });
    return drawn;
}

void RecordingSurface::replay(DrawingSurface& surface) const
{
    // `surface` has to be another object: replaying into this recording would append to the vector
    // while it is being walked.
    for (const SurfaceOperation& op : m_operations) {
        switch (op.kind) {
        case SurfaceOperation::Clear:
            surface.clear();
            break;
        case SurfaceOperation::SolidLines:
            surface.setSolidLines();
            break;
        case SurfaceOperation::Millimetres:
            surface.setMillimetreUnits();
            break;
        case SurfaceOperation::Line:
            surface.line(op.x1, op.y1, op.x2, op.y2, op.colour);
            break;
        case SurfaceOperation::Box:
            surface.box(op.x1, op.y1, op.x2, op.y2, op.colour);
            break;
        case SurfaceOperation::Circle:
            surface.circle(op.x1, op.y1, op.radius, op.colour);
            break;
        }
    }
}

} // namespace trenquil
