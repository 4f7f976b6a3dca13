/*
 * Holds texts and option states in arrays indexed by the enum values, and queues messages and
 * focus moves in one list, so their order lasts until takeEvents.
 */
#include "web/web_sheet.h"

#include <utility>

namespace trenquil {

WebSheet::WebSheet(NumberFormat format) : m_format(std::move(format))
{
    // The other texts start empty.
    m_texts[static_cast<std::size_t>(Field::MotorIntro)] = "0";
    m_texts[static_cast<std::size_t>(Field::AreaIntro)] = "0";
}

std::string WebSheet::text(Field field) const
{
    return m_texts[static_cast<std::size_t>(field)];
}

void WebSheet::setText(Field field, std::string_view text)
{
    m_texts[static_cast<std::size_t>(field)] = std::string(text);
}

int WebSheet::state(Option option) const
{
    return m_selected[static_cast<std::size_t>(option)] ? Selected : NotSelected;
}

void WebSheet::ShowMessage(std::string_view text, std::string_view title)
{
    // The empty focus marks a message: WebDesign::calculate tests it, not the texts.
    m_events.push_back({std::string(text), std::string(title), std::nullopt});
}

void WebSheet::MoveFocus(Control control)
{
    m_events.push_back({{}, {}, control});
}

void WebSheet::setSelected(Option option, bool selected)
{
    m_selected[static_cast<std::size_t>(option)] = selected;
}

std::vector<WebSheet::Event> WebSheet::takeEvents()
{
    // Leaves the queue empty, so the next calculation doesn't repeat these.
    return std::exchange(m_events, {});
}

} // namespace trenquil
