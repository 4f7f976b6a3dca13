#pragma once

#include "calc/controls.h"
#include "calc/number_format.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace trenquil {

/// An option button's state: -1 while it is selected, 0 otherwise.
inline constexpr int Selected = -1;
inline constexpr int NotSelected = 0;

/// The four design values kept beside the main window, with the widths whose rounding shows
/// in the results.
struct DesignValues {
    std::int16_t AlargamientoAla = 0;
    std::int16_t AlargamientoEst = 0;
    float CoefCola = 0;
    float CoefMorro = 0;
};

/// The main window's data seen by the calculation: field texts, option states, the design
/// values, the number format of the user's locale, and the two ways a check talks to the user.
class DesignSheet {
public:
    virtual ~DesignSheet() = default;

    /// The text a field holds now, as UTF-8.
    virtual std::string text(Field field) const = 0;
    /// Replaces a field's text; later reads, and the window, see it at once.
    virtual void setText(Field field, std::string_view text) = 0;
    /// Selected (-1) or NotSelected (0).
    virtual int state(Option option) const = 0;
    /// Shows a modal OK-only message and returns when it has been closed.
    virtual void ShowMessage(std::string_view text, std::string_view title) = 0;
    /// Gives the keyboard focus to a control.
    virtual void MoveFocus(Control control) = 0;
    /// How the user's locale writes numbers.
    virtual const NumberFormat& numberFormat() const = 0;

    DesignValues& values() { return m_values; }
    const DesignValues& values() const { return m_values; }

private:
    DesignValues m_values;
};

/// StrictRead of a field's text; a failure names the field.
double readFieldStrict(const DesignSheet& sheet, Field field);
/// LenientRead of a field's text; a failure names the field.
double readFieldLenient(const DesignSheet& sheet, Field field);
/// StrictRead of a text already fetched from `field`; a failure names the field.
double readFieldStrict(std::string_view text, Field field, const NumberFormat& format);
/// Writes NumberText(x) into a field; a value that cannot be written names the field.
void writeNumber(DesignSheet& sheet, Field field, double x);

} // namespace trenquil
