#pragma once

#include "calc/design_sheet.h"

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace trenquil {

/// A design sheet filled in by code, for tests and tools. Starts as the main window does;
/// records every message and focus move in order.
class MemorySheet : public DesignSheet {
public:
    struct Message {
        std::string text;
        std::string title;
        friend bool operator==(const Message&, const Message&) = default;
    };
    struct FocusMove {
        Control control;
        friend bool operator==(const FocusMove&, const FocusMove&) = default;
    };
    using Event = std::variant<Message, FocusMove>;

    explicit MemorySheet(NumberFormat format = NumberFormat::decimalPoint());

    std::string text(Field field) const override;
    void setText(Field field, std::string_view text) override;
    int state(Option option) const override;
    void ShowMessage(std::string_view text, std::string_view title) override;
    void MoveFocus(Control control) override;
    const NumberFormat& numberFormat() const override { return m_format; }

    /// Selects an option and clears the others of its group, as a click would.
    void select(Option option);
    /// Sets one option's state alone, for sheets no window could produce.
    void setState(Option option, bool selected);

    const std::vector<Event>& events() const { return m_events; }

private:
    NumberFormat m_format;
    std::array<std::string, allFields.size()> m_texts;
    std::array<bool, allOptions.size()> m_selected{};
    std::vector<Event> m_events;
};

} // namespace trenquil
