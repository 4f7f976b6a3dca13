#include "plan/sketch_record.h"

#include "calc/conversion_failure.h"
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

std::optional<Balance> balanceOf(const SketchRecord& record)
{
    const auto bw = record.number(Field::EnvergaduraAla), cw = record.number(Field::CuerdaAla),
               bt = record.number(Field::EnvergaduraEst), ct = record.number(Field::CuerdaEst),
               tail = record.number(Field::Cola);
    if (!bw || !cw || !bt || !ct || !tail)
        return std::nullopt;
    return EstimateBalance({*bw, *cw, *bt, *ct, *tail});
}

} // namespace trenquil
