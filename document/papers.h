#pragma once

#include <QPageSize>
#include <QString>

#include <array>
#include <optional>

namespace trenquil {

/// The papers a plan can go on, with the names the menu and the messages give them.
struct Paper {
    QPageSize::PageSizeId id;
    const char* name;
};
inline constexpr std::array papers{
    Paper{QPageSize::A4, "A4"},
    Paper{QPageSize::Letter, "Carta"},
    Paper{QPageSize::A3, "A3"},
};

/// "A4", "Carta", "A3", or the size's own name for any other.
QString paperName(const QPageSize& paper);

/// The user's paper: glibc's LC_PAPER where it tells, else Letter where the locale measures
/// in inches, else A4.
QPageSize defaultPaper();

/// The paper of a menu's or a file's name: "A4", "Carta" or "A3".
std::optional<QPageSize::PageSizeId> paperNamed(const QString& name);

/// "no es A4, Carta ni A3", for a name that is none of the papers.
QString notAPaper();

} // namespace trenquil
