/*
 * Keeps one folder in the application's settings and picks a dialog's starting folder from it.
 */
#include "ui/common/file_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace trenquil {
namespace {

const char* const folderKey = "ultima_carpeta";

} // namespace

QString startFolder(const QString& designFolder)
{
    // An unset key reads as an empty string and is skipped, as is a folder that no longer exists.
    for (const QString& folder : {QSettings().value(folderKey).toString(), designFolder})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

void rememberFolder(const QString& path)
{
    QSettings().setValue(folderKey, QFileInfo(path).absolutePath());
}

} // namespace trenquil
