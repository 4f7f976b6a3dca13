#pragma once

#include "calc/design_sheet.h"

#include <array>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace trenquil {

/// The design sheet as the main window backs it: field texts are the texts of its line edits,
/// option states the radio buttons, ShowMessage a plain-text OK-only box over the window.
class WindowSheet : public DesignSheet {
public:
    WindowSheet(QWidget* window, std::array<QLineEdit*, allFields.size()> fields,
                std::array<QRadioButton*, allOptions.size()> options, QComboBox* list,
                NumberFormat format);

    std::string text(Field field) const override;
    void setText(Field field, std::string_view text) override;
    int state(Option option) const override;
    void ShowMessage(std::string_view text, std::string_view title) override;
    void MoveFocus(Control control) override;
    const NumberFormat& numberFormat() const override { return m_format; }

    QWidget* widget(const Control& control) const;

private:
    QWidget* m_window;
    std::array<QLineEdit*, allFields.size()> m_fields;
    std::array<QRadioButton*, allOptions.size()> m_options;
    QComboBox* m_list;
    NumberFormat m_format;
};

} // namespace trenquil
