/*
 * Crosses six kinds of nested event loop with four actions taken while the loop runs. A
 * single-shot timer performs the action from inside the loop, and a repeating timer then dismisses
 * whatever is still open, so that the blocked call returns. Both work through m_acted, which must
 * be false when a row begins. Once the loops are over, pending deletions are carried out, the
 * surviving sketches are inspected and the main window has to calculate and draw again.
 */
#include "tests/support/window_test_support.h"
#include "ui/main_window/form1.h"
#include "ui/sketch_window/form2.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace trenquil;

// While a menu, dialog or message box of either window runs, the user (here a timer) closes
// the sketch, presses DIBUJAR or BORRAR, or closes the main window. Nothing may be destroyed
// under its own running loop, and both windows must work afterwards.
class TestNestedLoops : public QObject {
    Q_OBJECT

    Form1* m_window = nullptr;
    // Runs for the whole test case, but does nothing until m_acted is set.
    QTimer m_dismisser;
    bool m_acted = false;

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        return testing::control<T>(m_window, name);
    }

    // Area 30 with AlargamientoAla 8 gives the EnvergaduraAla of 154 checked at the end of each
    // row. The number is written straight into the sheet, without going through the list.
    void fillWorkedExample()
    {
        control<QRadioButton>("OpcionArea")->setChecked(true);
        control<QLineEdit>("AreaIntro")->setText("30");
        m_window->sheet().values().AlargamientoAla = 8;
        control<QRadioButton>("OpcionNormal")->setChecked(true);
        control<QRadioButton>("MomentoNormal")->setChecked(true);
    }

    // The text must match exactly, including the single ellipsis character. An unknown text aborts
    // the program, so the result is never null.
    static QAction* sketchAction(Form2* sketch, const QString& text)
    {
        for (QAction* action : sketch->actions())
            if (action->text() == text)
                return action;
        qFatal("no action %s", qPrintable(text));
    }

    // Includes hidden sketches on purpose: one that was closed but not destroyed has to be found.
    static QList<Form2*> sketches()
    {
        QList<Form2*> all;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* sketch = qobject_cast<Form2*>(widget))
                all << sketch;
        return all;
    }

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutes();
        // Once the action is done, ends whatever menu, dialog or box is running, however many
        // the action itself opened.
        connect(&m_dismisser, &QTimer::timeout, this, [this] {
            // Dismissing earlier would end the loop before the action had happened inside it.
            if (!m_acted)
                return;
            // Closes one thing per tick, a popup before a dialog, so loops nested in each other
            // end one after another. Rejecting a dialog cancels it, and nothing is saved or
            // printed.
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        m_dismisser.start(10);
    }

    void init()
    {
        m_acted = false;
        m_window = new Form1(QLocale::c());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        testing::deleteSketchWindows();
    }

    void aWindowClosedDuringItsLoopGoesWhenTheLoopEnds_data()
    {
        QTest::addColumn<QString>("loop");
        QTest::addColumn<QString>("action");
        const QStringList loops{"sketch menu",       "sketch save dialog", "sketch print dialog",
                                "sketch report box", "main check message", "main failure report"};
        const QStringList actions{"close the sketch", "press DIBUJAR", "press BORRAR",
                                  "close the main window"};
        // Six loops by four actions make 24 rows.
        for (const QString& loop : loops)
            for (const QString& action : actions)
                QTest::newRow(qPrintable(loop + " / " + action)) << loop << action;
    }

    void aWindowClosedDuringItsLoopGoesWhenTheLoopEnds()
    {
        QFETCH(QString, loop);
        QFETCH(QString, action);

        // A sketch is open for every row; the report box row opens one that cannot be drawn.
        if (loop != "sketch report box") {
            // The report box row skips this, because it needs a sheet that cannot be drawn.
            fillWorkedExample();
            control<QPushButton>("Command1")->click();
            control<QPushButton>("Command2")->click();
            QVERIFY(m_window->sketch());
        }
        // Becomes null when the sketch is destroyed, and is null from the start in the report box
        // row.
        const QPointer<Form2> first = m_window->sketch();

        const std::function<void()> act = [&] {
            if (m_acted)
                return;
            // Set before the action, not after it: pressing DIBUJAR can open a box with a loop of
            // its own, and the dismisser must already be free to end it.
            m_acted = true;
            if (action == "close the sketch") {
                if (Form2* sketch = m_window->sketch())
                    sketch->close();
            } else if (action == "press DIBUJAR") {
                control<QPushButton>("Command2")->click();
            } else if (action == "press BORRAR") {
                if (Form2* sketch = m_window->sketch())
                    testing::control<QPushButton>(sketch, "Command1")->click();
            } else {
                m_window->close();
            }
        };
        // Armed before the loop is started, since the calls below may not return until the loop
        // ends. The 30 ms leave it time to open.
        QTimer::singleShot(30, this, act);

        if (loop == "sketch menu") {
            const QPoint at(200, 200);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, first->mapToGlobal(at));
            QApplication::sendEvent(first, &event);
        } else if (loop == "sketch save dialog") {
            sketchAction(first, "Guardar como PDF…")->trigger();
        } else if (loop == "sketch print dialog") {
            sketchAction(first, "Imprimir…")->trigger();
        } else if (loop == "sketch report box") {
            control<QPushButton>("Command2")->click();
        } else if (loop == "main check message") {
            // A valid area with AlargamientoAla at 0 brings up the check message; the next branch
            // uses an empty MotorIntro to get a failure report.
            control<QLineEdit>("AreaIntro")->setText("30");
            m_window->sheet().values().AlargamientoAla = 0;
            control<QPushButton>("Command1")->click();
        } else {
            control<QLineEdit>("MotorIntro")->setText("");
            control<QPushButton>("Command1")->click();
        }
        // Also covers a loop that ended before the timer fired. The action uses locals of this
        // function, so it must have run before the function goes on to return.
        QTRY_VERIFY(m_acted);
        QTRY_VERIFY(!QApplication::activeModalWidget() && !QApplication::activePopupWidget());
        // Deferred deletions are asked for by type because processEvents alone may leave them
        // waiting, and a closed sketch would then still be listed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();

        // No sketch lingers hidden, half-way out; at most one is open.
        for (Form2* sketch : sketches())
            QVERIFY2(sketch->isVisible(), "a closed sketch was left behind");
        QVERIFY(sketches().size() <= 1);
        // Hiding is not enough for these two actions: the sketch that was open must be destroyed.
        // The other two make no such demand on it.
        if (action == "close the sketch" || action == "press BORRAR")
            QVERIFY(first.isNull());

        // Both windows still work: the main window calculates and draws.
        m_window->show();
        // Filled again because the row may have left AlargamientoAla at 0, or never filled the
        // sheet at all.
        fillWorkedExample();
        control<QPushButton>("Command1")->click();
        QCOMPARE(control<QLineEdit>("EnvergaduraAla")->text(), QString("154"));
        control<QPushButton>("Command2")->click();
        QVERIFY(m_window->sketch() && m_window->sketch()->isVisible());
        QVERIFY(!m_window->sketch()->loadFailure());
    }
};

QTEST_MAIN(TestNestedLoops)
#include "test_nested_loops.moc"
