#include "ui/common/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace trenquil {

int titleBarWidth(const QString& title)
{
    // A title bar's font is the desktop's, usually bold and a little larger than the dialog
    // text; beside the title stand the window's icon and its three buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    constexpr int iconAndButtons = 4 * 32 + 32;
    return QFontMetrics(font).horizontalAdvance(title) + iconAndButtons;
}

void showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text)
{
    // On the heap: should the parent go while the box runs, it takes the box with it, and the
    // box's own loop ends instead of freeing a stack object twice.
    auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    // The box sizes itself to its text; a row across its layout keeps it wide enough for the
    // whole title.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(
            new QSpacerItem(titleBarWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    box->exec();
}

} // namespace trenquil
