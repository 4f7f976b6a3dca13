#include "calc/design_sheet.h"

#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"

namespace trenquil {

double readFieldStrict(std::string_view text, Field field, const NumberFormat& format)
{
    try {
        return StrictRead(text, format);
    } catch (const ConversionFailure& failure) {
        throw failure.inField(field);
    }
}

double readFieldStrict(const DesignSheet& sheet, Field field)
{
    return readFieldStrict(sheet.text(field), field, sheet.numberFormat());
}

double readFieldLenient(const DesignSheet& sheet, Field field)
{
    try {
        return LenientRead(sheet.text(field));
    } catch (const ConversionFailure& failure) {
        throw failure.inField(field);
    }
}

void writeNumber(DesignSheet& sheet, Field field, double x)
{
    std::string text;
    try {
        text = NumberText(x, sheet.numberFormat());
    } catch (const ConversionFailure& failure) {
        throw failure.inField(field);
    }
    sheet.setText(field, text);
}

} // namespace trenquil
