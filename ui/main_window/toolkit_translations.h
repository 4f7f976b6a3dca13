#pragma once

#include <QLocale>

class QCoreApplication;

namespace trenquil {

/// Gives the toolkit's own texts (the message box's OK button, the edit menu of a field) in
/// Spanish when `locale` is Spanish; in any other language they keep the toolkit's default.
/// Returns whether a translation was installed.
bool installToolkitTranslations(QCoreApplication& app, const QLocale& locale);

} // namespace trenquil
