#include "ui/common/message_box.h"

namespace trenquil {

void showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text)
{
    // On the heap: should the parent go while the box runs, it takes the box with it, and the
    // box's own loop ends instead of freeing a stack object twice.
    auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->exec();
}

} // namespace trenquil
