#pragma once

#include <QMessageBox>
#include <QString>

namespace trenquil {

/// How wide a window must be for a desktop to show `title` whole in its title bar.
int titleBarWidth(const QString& title);

/// A modal OK-only box over `parent`, its text shown as plain text whatever it holds; returns
/// once it has been closed.
void showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text);

} // namespace trenquil
