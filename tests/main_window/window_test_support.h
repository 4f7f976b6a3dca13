#pragma once

#include "ui/sketch_window/form2.h"

#include <QApplication>
#include <QWidget>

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

} // namespace trenquil::testing
