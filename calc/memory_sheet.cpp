#include "calc/memory_sheet.h"

namespace trenquil {

MemorySheet::MemorySheet(NumberFormat format) : m_format(std::move(format))
{
    m_texts[static_cast<std::size_t>(Field::MotorIntro)].assign(1, '0');
    m_texts[static_cast<std::size_t>(Field::AreaIntro)].assign(1, '0');
}

std::string MemorySheet::text(Field field) const
{
    return m_texts[static_cast<std::size_t>(field)];
}

void MemorySheet::setText(Field field, std::string_view text)
{
    m_texts[static_cast<std::size_t>(field)] = std::string(text);
}

int MemorySheet::state(Option option) const
{
    return m_selected[static_cast<std::size_t>(option)] ? Selected : NotSelected;
}

void MemorySheet::ShowMessage(std::string_view text, std::string_view title)
{
    m_events.emplace_back(Message{std::string(text), std::string(title)});
}

void MemorySheet::MoveFocus(Control control)
{
    m_events.emplace_back(FocusMove{control});
}

void MemorySheet::select(Option option)
{
    for (const Option other : allOptions)
        if (facts(other).group == facts(option).group)
            m_selected[static_cast<std::size_t>(other)] = false;
    m_selected[static_cast<std::size_t>(option)] = true;
}

void MemorySheet::setState(Option option, bool selected)
{
    m_selected[static_cast<std::size_t>(option)] = selected;
}

} // namespace trenquil
