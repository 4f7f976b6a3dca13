#pragma once

#include "calc/design_sheet.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace trenquil {

/// The page's design sheet: the texts and option states the page hands over before CALCULAR,
/// with the messages and focus moves the calculation asks for kept in order, for the page to
/// show one after the other once it has ended (a check always ends it).
class WebSheet : public DesignSheet {
public:
    struct Event {
        /// A message (text and title) or, with an empty title and text, a focus move.
        std::string text;
        std::string title;
        std::optional<Control> focus;
    };

    explicit WebSheet(NumberFormat format);

    std::string text(Field field) const override;
    void setText(Field field, std::string_view text) override;
    int state(Option option) const override;
    void ShowMessage(std::string_view text, std::string_view title) override;
    void MoveFocus(Control control) override;
    const NumberFormat& numberFormat() const override { return m_format; }

    void setSelected(Option option, bool selected);
    /// The events since the last call, which forgets them.
    std::vector<Event> takeEvents();

private:
    NumberFormat m_format;
    std::array<std::string, allFields.size()> m_texts;
    std::array<bool, allOptions.size()> m_selected{};
    std::vector<Event> m_events;
};

} // namespace trenquil
