#pragma once

#include <QColor>
#include <QString>
#include <Qt>

#include <optional>
#include <vector>

namespace trenquil {

enum class ControlKind { Label, TextField, RadioButton, PushButton, ComboBox, GroupBox, Picture, Line };

struct FontSpec {
    const char* family = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    bool italic = false;
};

/// One control of the main window as designed: places and sizes in twips, from the window's
/// client area or from the group box named in `container`.
struct ControlSpec {
    const char* name;
    ControlKind kind;
    QString text;
    int x;
    int y;
    int width;
    int height;
    const char* container = nullptr;
    FontSpec font{};
    std::optional<QColor> background{};
    std::optional<QColor> foreground{};
    Qt::Alignment alignment = Qt::AlignLeft;
    bool border = false;
    /// Position in the tab order, 0 for controls that take no focus.
    int tabPosition = 0;
    /// What a screen reader says for a control that takes the focus.
    QString accessibleName{};
};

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
