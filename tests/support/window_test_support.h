#pragma once

#include "ui/sketch_window/form2.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace trenquil::testing {

/// A control of `window` by its design name; a missing control ends the test run.
template <typename T = QWidget>
T* control(const QWidget* window, const char* name)
{
    auto* widget = window->findChild<T*>(name);
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

/// The worked example's choices made as a user makes them in the main window: area mode by
/// mouse, aspect ratio 8 by five presses of Down in the list, normal aircraft and moments.
inline void chooseWorkedExample(QWidget* window)
{
    QTest::mouseClick(control(window, "OpcionArea"), Qt::LeftButton);
    auto* list = control<QComboBox>(window, "AlargamientoIntro");
    list->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::mouseClick(control(window, "OpcionNormal"), Qt::LeftButton);
    QTest::mouseClick(control(window, "MomentoNormal"), Qt::LeftButton);
}

/// How many sketch windows exist.
inline int sketchWindows()
{
    int n = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        n += qobject_cast<Form2*>(widget) != nullptr;
    return n;
}

/// Discards every sketch window a test left open.
inline void deleteSketchWindows()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<Form2*>(widget))
            delete widget;
}

/// A message box as the user saw it, and where the watched window's focus stood meanwhile.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    int buttons;
    Qt::TextFormat format;
    QString focusWhileOpen;
    int width;
};

/// Presses OK on every modal message box soon after it shows, noting what it said.
class BoxCloser : public QObject {
public:
    explicit BoxCloser(const QWidget* watched = nullptr, int intervalMs = 5) : m_watched(watched)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            const QWidget* focus = m_watched ? m_watched->focusWidget() : nullptr;
            seen.push_back({box->windowTitle(), box->text(), box->icon(),
                            static_cast<int>(box->buttons().size()), box->textFormat(),
                            focus ? focus->objectName() : QString(), box->width()});
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start(intervalMs);
    }

    std::vector<SeenBox> seen;

private:
    const QWidget* m_watched;
    QTimer m_timer;
};

} // namespace trenquil::testing
