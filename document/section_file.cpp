/*
 * Reads a section in two steps, the bytes and then their parsing, and words a failure of either
 * through unusableSection.
 */
#include "document/section_file.h"

#include "document/safe_file.h"

#include <QFileInfo>

namespace trenquil {

QString unusableSection(const QString& path, const QString& reason)
{
    return QString("El perfil «%1» no se puede usar: %2").arg(path, reason);
}

SectionFileAt readSectionFileAt(const QString& path)
{
    const FileRead file = readWholeFile(path, largestSectionFile, "un perfil");
    if (!file.bytes)
        return {std::nullopt, unusableSection(path, file.problem)};
    const QByteArray& bytes = *file.bytes;
    // The fallback name is cut before it becomes UTF-8, so the limit counts UTF-16 units, not
    // bytes.
    const SectionFileRead read = readSectionFile(
        std::string_view(bytes.constData(), std::size_t(bytes.size())),
        QFileInfo(path).completeBaseName().left(int(longestSectionName)).toStdString());
    if (!read.section)
        return {std::nullopt, unusableSection(path, QString::fromStdString(read.problem))};
    return {read.section, {}};
}

} // namespace trenquil
