#include "calc/memory_sheet.h"

namespace trenquil {
namespace {

// The three groups of option buttons, as index ranges of Option.
std::pair<int, int> groupOf(Option option)
{
    const int i = static_cast<int>(option);
    if (i <= static_cast<int>(Option::OpcionArea))
        return {static_cast<int>(Option::OpcionMotor), static_cast<int>(Option::OpcionArea)};
    if (i <= static_cast<int>(Option::OpcionVelero))
        return {static_cast<int>(Option::OpcionAcrobatico), static_cast<int>(Option::OpcionVelero)};
    return {static_cast<int>(Option::MomentoCorto), static_cast<int>(Option::MomentoLargo)};
}

} // namespace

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
    const auto [first, last] = groupOf(option);
    for (int i = first; i <= last; ++i)
        m_selected[static_cast<std::size_t>(i)] = false;
    m_selected[static_cast<std::size_t>(option)] = true;
}

void MemorySheet::setState(Option option, bool selected)
{
    m_selected[static_cast<std::size_t>(option)] = selected;
}

} // namespace trenquil
