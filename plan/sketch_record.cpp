/*
 * Copies a design sheet into a record that answers later questions without the sheet. `of` takes
 * the texts, option states, values and number format; `drawn` starts from that copy and adds the
 * plan view.
 */
#include "plan/sketch_record.h"

#include "calc/number_conventions.h"

namespace trenquil {

std::optional<double> SketchRecord::number(Field field) const
{
    try {
        return StrictRead(text(field), format);
    } catch (const ConversionFailure&) {
        return std::nullopt;
    }
}

std::optional<Option> SketchRecord::aircraftType() const
{
    for (const Option o : {Option::OpcionAcrobatico, Option::OpcionNormal, Option::OpcionVelero})
        if (isSelected(o))
            return o;
    return std::nullopt;
}

bool SketchRecord::drew(PlanElement element) const
{
    // Elements count from 0, so the one numbered 2 needs at least three recorded shapes; set-up
    // operations don't count.
    return drawing.elements().size() > static_cast<std::size_t>(element);
}

SketchRecord SketchRecord::of(const DesignSheet& sheet)
{
    SketchRecord record;
    for (const Field field : allFields)
        record.texts[static_cast<std::size_t>(field)] = sheet.text(field);
    for (const Option option : allOptions)
        record.selected[static_cast<std::size_t>(option)] = sheet.state(option) == Selected;
    record.values = sheet.values();
    record.format = sheet.numberFormat();
    return record;
}

SketchRecord SketchRecord::drawn(const DesignSheet& sheet, PlanValues& values)
{
    SketchRecord record = of(sheet);
    try {
        // Shapes recorded before a failure stay in the record, so `drew` can still tell how far
        // the drawing got.
        DrawPlanView(sheet, record.drawing, values);
    } catch (const ConversionFailure& failure) {
        record.stopped = failure;
    }
    return record;
}

} // namespace trenquil
