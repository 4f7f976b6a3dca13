#pragma once

class QCoreApplication;

namespace trenquil {

/// Gives the toolkit's own texts (the message box's OK button, the edit menu of a field, the
/// file and print dialogs) in Spanish, whatever the locale: the program speaks one language.
/// Returns whether the translation was installed.
bool installToolkitTranslations(QCoreApplication& app);

} // namespace trenquil
