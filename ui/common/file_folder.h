#pragma once

#include <QString>

namespace trenquil {

/// The folder a file dialog of either window opens in: the last one a file was opened from or
/// saved to, while it exists; else `designFolder` (the open design's), else the home folder.
QString startFolder(const QString& designFolder = {});

/// Keeps the folder of `path` for the next file dialog, in this run and the next.
void rememberFolder(const QString& path);

} // namespace trenquil
