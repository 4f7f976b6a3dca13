#pragma once

#include "document/write_result.h"
#include "output/common/page.h"
#include "output/full_size/tiling.h"
#include "plan/design_model.h"

#include <QString>

#include <functional>

namespace trenquil {

/// Told before each sheet is written (1 to total); returns false to stop the write, which then
/// leaves the old file as it was.
using SheetProgress = std::function<bool(int sheet, int total)>;

/// "Plano a tamaño real (1:1)": a first page with the 1:20 plan (or, where that does not fit,
/// an overview at a smaller stated scale) with the inputs, results and assumptions, a map of
/// the sheets, then each part at 1:1 over as many sheets as it takes, with alignment crosses in
/// the overlaps and a 100 mm bar on each. Written page by page, straight to the file; each sheet
/// writes only what lies on it. Cancelled when `progress` says stop.
WriteResult writeFullSizePdf(const QString& path, const DesignModel& model,
                             const PaperSettings& settings = {},
                             const SheetProgress& progress = {});
/// What a 1:1 PDF is, which its title says beside the design's name: the plan, or the cut
/// kit's sheets as templates.
enum class FullSizeDocument { Plan, Templates };
/// The same from a layout already made for `settings`' paper and rules, as the window has for
/// its question.
WriteResult writeFullSizePdf(const QString& path, const DesignModel& model,
                             const PaperSettings& settings, const FullSizeLayout& layout,
                             const SheetProgress& progress = {},
                             FullSizeDocument document = FullSizeDocument::Plan);

} // namespace trenquil
