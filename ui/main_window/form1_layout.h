#pragma once

#include "calc/controls.h"

#include <QColor>
#include <QString>
#include <Qt>

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace trenquil {

enum class ControlKind {
    Label,
    TextField,
    RadioButton,
    PushButton,
    ComboBox,
    GroupBox,
    Picture,
    Line
};

struct FontSpec {
    const char* family = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    bool italic = false;
};

/// The two push buttons of the main window.
enum class Command { Command1, Command2 };
/// The two group boxes, the containers of the type and moment buttons.
enum class Frame { Frame1, Frame2 };

/// How the window's code knows a control: by what it is, for every control that code reaches,
/// or by its plain design name ("Label13") for the rest.
using ControlKey = std::variant<const char*, Field, Option, List, Command, Frame>;

/// One control of the main window as designed: places and sizes in twips, from the window's
/// client area or from the group box `container`.
struct ControlSpec {
    ControlKey key;
    ControlKind kind;
    QString text;
    int x;
    int y;
    int width;
    int height;
    std::optional<Frame> container = std::nullopt;
    FontSpec font{};
    std::optional<QColor> background{};
    std::optional<QColor> foreground{};
    Qt::Alignment alignment = Qt::AlignLeft;
    bool border = false;
    /// Position in the tab order, 0 for controls that take no focus.
    int tabPosition = 0;
};

/// The control's design name, its objectName.
std::string_view designName(const ControlKey& key);
/// What a screen reader says for a control that takes the focus: the field's name and unit, the
/// option's name, or the button's caption.
QString accessibleName(const ControlSpec& control);

/// Every control of the main window, containers before what they contain.
const std::vector<ControlSpec>& form1Layout();

/// The main window's client area, in twips.
inline constexpr int form1Left = 1950;
inline constexpr int form1Top = 1500;
inline constexpr int form1Width = 5775;
inline constexpr int form1Height = 6525;

/// The thirteen items of the aspect-ratio list, in order; item i stands for ratio i + 4.
const QStringList& aspectRatioItems();

} // namespace trenquil
