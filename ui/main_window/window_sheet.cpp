/*
 * Carries the design sheet's calls over to the window's widgets. A Field or Option value is itself
 * the index into its array, so both arrays must be filled in the order of the enum values. The
 * widgets are borrowed: they are neither checked for null nor deleted here.
 */
#include "ui/main_window/window_sheet.h"

#include "ui/common/message_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace trenquil {

WindowSheet::WindowSheet(QWidget* window, std::array<QLineEdit*, allFields.size()> fields,
                         std::array<QRadioButton*, allOptions.size()> options, QComboBox* list,
                         NumberFormat format)
    : m_window(window), m_fields(fields), m_options(options), m_list(list),
      m_format(std::move(format))
{
}

std::string WindowSheet::text(Field field) const
{
    return m_fields[static_cast<std::size_t>(field)]->text().toStdString();
}

void WindowSheet::setText(Field field, std::string_view text)
{
    QLineEdit* edit = m_fields[static_cast<std::size_t>(field)];
    // The size is passed along because a string_view need not end in a null character.
    edit->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // A number longer than its field shows its leading digits, not its last ones.
    edit->setCursorPosition(0);
}

int WindowSheet::state(Option option) const
{
    // Reads the button at each call, with no copy of the state kept here.
    return m_options[static_cast<std::size_t>(option)]->isChecked() ? Selected : NotSelected;
}

void WindowSheet::ShowMessage(std::string_view text, std::string_view title)
{
    showPlainMessage(m_window, QMessageBox::NoIcon,
                     QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void WindowSheet::MoveFocus(Control control)
{
    widget(control)->setFocus(Qt::OtherFocusReason);
}

// Tests for a field, then an option; whatever else a Control holds means the list.
QWidget* WindowSheet::widget(const Control& control) const
{
    if (const auto* field = std::get_if<Field>(&control))
        return m_fields[static_cast<std::size_t>(*field)];
    if (const auto* option = std::get_if<Option>(&control))
        return m_options[static_cast<std::size_t>(*option)];
    return m_list;
}

} // namespace trenquil
