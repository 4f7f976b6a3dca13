#pragma once

#include "plan/airfoil_file.h"

#include <QString>

#include <optional>

namespace trenquil {

/// The largest coordinate file read: a thousand points take a few tens of kilobytes.
inline constexpr qint64 largestSectionFile = 1 << 20;

/// A section read from the coordinate file at `path`, named by its first line or else by the
/// file's name; or why not, in Spanish, naming the file as given.
struct SectionFileAt {
    std::optional<SectionFile> section;
    QString problem;
};
SectionFileAt readSectionFileAt(const QString& path);

/// "El perfil «path» no se puede usar: reason", for a section that the rules then refuse.
QString unusableSection(const QString& path, const QString& reason);

} // namespace trenquil
