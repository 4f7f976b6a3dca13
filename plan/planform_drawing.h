#pragma once

#include "plan/drawing_surface.h"
#include "plan/planform.h"
#include "plan/recording_surface.h"

namespace trenquil {

/// Replays `drawing` (the sketch as its load step drew it) onto `surface` with the wing's box,
/// the first it drew, traced as `wing` in its place: the root's leading edge at the middle of
/// the box's top edge, at the sketch's 1:20.
void replayWithPlanform(const RecordingSurface& drawing, const Planform& wing,
                        DrawingSurface& surface);

} // namespace trenquil
