#pragma once

#include "calc/controls.h"
#include "calc/conversion_failure.h"
#include "calc/design_sheet.h"
#include "calc/number_format.h"
#include "plan/balance.h"
#include "plan/plan_view.h"
#include "plan/recording_surface.h"

#include <array>
#include <optional>
#include <string>

namespace trenquil {

/// A sketch as it was when its window opened, kept for the paper and file outputs: the
/// drawing, every field's text, the option states, the design values and how the user's
/// locale writes numbers. Later edits of the main window change none of it.
struct SketchRecord {
    RecordingSurface drawing;
    std::array<std::string, allFields.size()> texts;
    std::array<bool, allOptions.size()> selected{};
    DesignValues values;
    NumberFormat format = NumberFormat::decimalPoint();
    /// What stopped the drawing, if anything did.
    std::optional<ConversionFailure> stopped;

    const std::string& text(Field field) const { return texts[static_cast<std::size_t>(field)]; }
    bool isSelected(Option option) const { return selected[static_cast<std::size_t>(option)]; }
    /// The field's text as a number in the user's format (StrictRead), if it is one.
    std::optional<double> number(Field field) const;
    /// The aircraft type selected, if one is.
    std::optional<Option> aircraftType() const;
    /// Whether the drawing got as far as `element`.
    bool drew(PlanElement element) const;

    /// Takes everything from `sheet`; the drawing is left to the caller.
    static SketchRecord of(const DesignSheet& sheet);
    /// Takes everything from `sheet` and draws the plan view into the record, setting
    /// `values`; a ConversionFailure stops the drawing and is kept in `stopped`.
    static SketchRecord drawn(const DesignSheet& sheet, PlanValues& values);
};

} // namespace trenquil
