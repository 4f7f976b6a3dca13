/*
 * Drives the main window with mouse and key events and checks what it calculates, says, focuses
 * and draws. Qt Test calls init() before each test or data row and cleanup() after it, so a row
 * starts on a fresh window in the C locale. A test sets up its inputs through click(), type() and
 * chooseAspectRatio(), presses Command1 to calculate or Command2 to draw, then reads the fields
 * back with text() and results(). Message boxes are recorded in m_closer->seen and failures in
 * m_reports, and a test that expects neither checks that both are empty.
 */
#include "tests/support/window_test_support.h"
#include "ui/common/message_box.h"
#include "ui/main_window/form1.h"
#include "ui/sketch_window/form2.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

using namespace trenquil;

namespace {

using testing::BoxCloser;
using testing::SeenBox;

} // namespace

// The window, the box closer and the reports belong together: open() replaces all three, and
// cleanup() destroys the two objects. A slot may use both pointers without a check, since init()
// has set them by then.
class TestForm1Events : public QObject {
    Q_OBJECT

    Form1* m_window = nullptr;
    BoxCloser* m_closer = nullptr;
    // Filled by the reporter that open() installs, one entry for each failure the window reports.
    // A test that fails once and then succeeds expects the size to stay at 1.
    std::vector<std::string> m_reports;

    // The default type is enough for clicks and focus. Reading a text or a checked state needs the
    // control's real type as T.
    template <typename T = QWidget>
    T* control(const char* name) const
    {
        return testing::control<T>(m_window, name);
    }

    // Also called from inside a test to change the locale, when init() has already made a window;
    // the deletes below then remove that one. After cleanup() both pointers are null and the
    // deletes do nothing.
    void open(const QLocale& locale)
    {
        // The closer was built on the window, so it goes first and does not outlive the window it
        // was given.
        delete m_closer;
        delete m_window;
        m_reports.clear();
        m_window = new Form1(locale);
        // Failures are collected here instead of being shown, so a box in m_closer->seen is one of
        // the window's own messages. failureReportIsAPlainTextBox() takes this reporter away again
        // to see the box.
        m_window->setFailureReporter(
            [this](const std::string& report) { m_reports.push_back(report); });
        m_closer = new BoxCloser(m_window);
        m_window->show();
        // A failed QVERIFY returns from this helper only. Called from init() it keeps the test
        // from running, but a test that calls open() itself goes on to its next line.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    // The click lands on the centre of the control. Tests look at m_closer->seen straight
    // afterwards, so a box raised by the click has to be dealt with before this returns.
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    // Replaces a field's text as the user would: select all, then type.
    void type(const char* name, const QString& text)
    {
        auto* field = control<QLineEdit>(name);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // Delete is pressed on its own so that an empty `text` works too: the field is left empty,
        // which calculationFailureIsReportedAndTheNextPressWorks() relies on.
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // Chooses an aspect ratio from the opened list with the mouse.
    void chooseAspectRatio(int ratio)
    {
        auto* list = control<QComboBox>("AlargamientoIntro");
        list->showPopup();
        QAbstractItemView* view = list->view();
        // The item's rectangle is only of use once the list is on screen, so the wait comes before
        // visualRect().
        QTRY_VERIFY(view->isVisible());
        // The rows run from ratio 4 to ratio 16, so the row is the ratio less 4: ratio 8 is row 4
        // and ratio 16 is row 12, the last. Any other ratio has no row to click.
        const QRect item = view->visualRect(view->model()->index(ratio - 4, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        // Waits for the list to go, since an open popup would take the next click meant for
        // another control.
        QTRY_VERIFY(!view->isVisible());
    }

    QString text(const char* name) const { return control<QLineEdit>(name)->text(); }
    // The main window's focus control: where the cursor is once the window is active again.
    QString focus() const
    {
        // The window's own focusWidget() remembers its control even while another window is
        // active, unlike QApplication::focusWidget(). An empty name means that no control has had
        // the focus.
        return m_window->focusWidget() ? m_window->focusWidget()->objectName() : QString();
    }

    // How many columns the first run of ink from the left spans: the first glyph.
    static int firstGlyphWidth(const QImage& image)
    {
        // A column counts as ink when at least one of its pixels is darker than grey 200, which
        // leaves out a white background and the faintest edges of smoothed text.
        const auto inked = [&](int x) {
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 200)
                    return true;
            return false;
        };
        int x = 0;
        while (x < image.width() && !inked(x))
            ++x;
        // Counting stops at the first clear column, so glyphs that touch would count as one. An
        // image without ink gives 0.
        int width = 0;
        while (x + width < image.width() && inked(x + width))
            ++width;
        return width;
    }

    // The order here is the order of the expected lists in workedExamples_data(); change one and
    // the other must follow. AreaAla is not among them, and the worked examples compare it on its
    // own.
    QStringList results() const
    {
        QStringList texts;
        for (const char* name :
             {"EnvergaduraAla", "CuerdaAla", "AreaEst", "EnvergaduraEst", "CuerdaEst",
              "ProfundidadEst", "AreaDer", "Timon", "Cola", "Morro"})
            texts << text(name);
        return texts;
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }

    void init() { open(QLocale::c()); }

    // Qt Test runs this after a failed row as well, so nothing carries over. Pointers are nulled
    // because the next open() deletes them again. Sketch windows outlive the main window, as
    // programEndsWhenItsLastWindowCloses() shows, so they are removed separately.
    void cleanup()
    {
        delete m_closer;
        m_closer = nullptr;
        delete m_window;
        m_window = nullptr;
        testing::deleteSketchWindows();
    }

    void workedExamples_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("engineMode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("motor");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("wingArea");
        QTest::addColumn<QStringList>("results");
        const QLocale spanish(QLocale::Spanish, QLocale::Spain);
        const QStringList point{"154",  "19",    "6.3",     "43",   "14.6511627906977",
                                "1.26", "2.205", "0.77175", "47.5", "26"};
        // In area mode the two locales give the same numbers, so the comma list is made from the
        // other: "14.6511627906977" becomes "14,6511627906977", and "154" stays as it is.
        QStringList comma;
        for (const QString& t : point)
            comma << QString(t).replace('.', ',');
        QTest::newRow("area mode, decimal point") << QLocale::c() << false << "30"
                                                  << "4.58770223685452"
                                                  << "30"
                                                  << "30" << point;
        QTest::newRow("area mode, decimal comma") << spanish << false << "30"
                                                  << "4,58770223685452"
                                                  << "30"
                                                  << "30" << comma;
        QTest::newRow("engine mode, decimal point") << QLocale::c() << true << "10"
                                                    << "10"
                                                    << "41.2921230522904"
                                                    << "41.2921230522904"
                                                    << QStringList{"181",
                                                                   "22",
                                                                   "8.67134584098098",
                                                                   "51",
                                                                   "17.0026389038843",
                                                                   "1.7342691681962",
                                                                   "3.03497104434334",
                                                                   "1.06223986552017",
                                                                   "55",
                                                                   "30"};
        // These results cannot be had by swapping the point for a comma in the row above. The area
        // field shows 41,2921230522904, but the wing area is 41, the part before the comma, and
        // the results follow from that: AreaEst is 8,61 here and 8.67134584098098 there.
        QTest::newRow("engine mode, decimal comma")
            << spanish << true << "10"
            << "10"
            << "41,2921230522904"
            << "41" << QStringList{"181",   "22",     "8,61",     "50", "17,22",
                                   "1,722", "3,0135", "1,054725", "55", "30"};
    }

    void workedExamples()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, engineMode);
        QFETCH(QString, input);
        // Replaces the C-locale window from init(), since the locale is fixed when a Form1 is
        // built.
        open(locale);
        click(engineMode ? "OpcionMotor" : "OpcionArea");
        type(engineMode ? "MotorIntro" : "AreaIntro", input);
        chooseAspectRatio(8);
        click("OpcionNormal");
        click("MomentoNormal");
        click("Command1");
        QVERIFY(m_closer->seen.empty());
        QVERIFY(m_reports.empty());
        // QTEST compares with the current row's column of the given name, so these strings must
        // match the names in addColumn().
        QTEST(text("MotorIntro"), "motor");
        QTEST(text("AreaIntro"), "area");
        QTEST(text("AreaAla"), "wingArea");
        QTEST(results(), "results");
        // A second press with the same inputs writes the same texts.
        const QStringList first = results();
        click("Command1");
        QCOMPARE(results(), first);
    }

    // `setup` is a list of steps parted by spaces, each "key:value". The keys area, motor and
    // aspect take a number; with another key, such as type or moment, the value names the button
    // to click. From M4 to M6 each row adds one more answer, so that the calculation gets just
    // past the earlier stop.
    void stopsShowTheirMessageThenMoveTheFocus_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focusTarget");
        QTest::newRow("M1") << ""
                            << "Seleccione Area o Motor"
                            << "¡Atencion!"
                            << "OpcionArea";
        // The field is filled in here: an area of 5 stops with the same message a missing one
        // would get, as 0.4 does for the engine in M3.
        QTest::newRow("M2") << "area:5"
                            << "Falta Area"
                            << "¡Atencion!"
                            << "AreaIntro";
        QTest::newRow("M3") << "motor:0.4"
                            << "Falta Motor"
                            << "¡Atencion!"
                            << "MotorIntro";
        QTest::newRow("M4") << "area:30"
                            << "Falta Alargamiento"
                            << "¡Atencion!"
                            << "AlargamientoIntro";
        // Titles are compared exactly, so the blank before "Atencion" in this row and the next is
        // part of what is expected.
        QTest::newRow("M5") << "area:30 aspect:8"
                            << "Seleccione Tipo de avion"
                            << " Atencion"
                            << "OpcionNormal";
        QTest::newRow("M6") << "area:30 aspect:8 type:OpcionNormal"
                            << "Seleccione Momento"
                            << " Atencion"
                            << "MomentoNormal";
        QTest::newRow("M7") << "area:30 aspect:7 type:OpcionAcrobatico moment:MomentoCorto"
                            << "Alargamiento demasiado elevado para un Acrobatico"
                            << "Atencion"
                            << "AlargamientoIntro";
        QTest::newRow("M8") << "area:30 aspect:9 type:OpcionNormal moment:MomentoCorto"
                            << "Alargamiento no adecuado para un Sport"
                            << "Atencion"
                            << "AlargamientoIntro";
        QTest::newRow("M9") << "area:30 aspect:8 type:OpcionVelero moment:MomentoLargo"
                            << "Alargamiento demasiado corto para un Velero"
                            << "Atencion"
                            << "AlargamientoIntro";
    }

    void stopsShowTheirMessageThenMoveTheFocus()
    {
        QFETCH(QString, setup);
        // M1 has an empty setup. Skipping empty parts makes the loop run no times, where a plain
        // split would give one empty step and a click on a control with no name.
        for (const QString& step : setup.split(' ', Qt::SkipEmptyParts)) {
            const QString key = step.section(':', 0, 0);
            // For "area:30" the key is "area" and the value "30". For "type:OpcionNormal" the key
            // matches none of the branches, and the last one clicks OpcionNormal.
            const QString value = step.section(':', 1);
            if (key == "area") {
                click("OpcionArea");
                type("AreaIntro", value);
            } else if (key == "motor") {
                click("OpcionMotor");
                type("MotorIntro", value);
            } else if (key == "aspect") {
                chooseAspectRatio(value.toInt());
            } else {
                click(value.toUtf8().constData());
            }
        }
        click("Command1");
        QCOMPARE(m_closer->seen.size(), 1u);
        const SeenBox& box = m_closer->seen.front();
        QTEST(box.text, "message");
        QTEST(box.title, "title");
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, 1);
        QCOMPARE(box.format, Qt::PlainText);
        QVERIFY2(box.width >= titleBarWidth(box.title), qPrintable(QString::number(box.width)));
        // The focus moves only once the box has been closed.
        QCOMPARE(box.focusWhileOpen, QString("Command1"));
        QTEST(focus(), "focusTarget");
        // A stop comes before any result is written: the fields were empty in the fresh window and
        // must still be.
        for (const QString& t : results())
            QVERIFY(t.isEmpty());
    }

    void optionButtonsMoveTheFocusAndChangeNoText()
    {
        click("OpcionMotor");
        QCOMPARE(focus(), QString("MotorIntro"));
        click("OpcionArea");
        QCOMPARE(focus(), QString("AreaIntro"));
        // Both inputs start at "0", and changing the mode must not touch either of them.
        QCOMPARE(text("MotorIntro"), QString("0"));
        QCOMPARE(text("AreaIntro"), QString("0"));
    }

    // Points are in the window's own coordinates. The rows marked false lie on labels, the banner,
    // a group box or a header, where a click must leave the mode alone.
    void backgroundClickSelectsTheAreaMode_data()
    {
        QTest::addColumn<QPoint>("where");
        QTest::addColumn<bool>("selects");
        QTest::newRow("empty spot") << QPoint(8, 200) << true;
        QTest::newRow("blue line") << QPoint(100, 56) << true;
        QTest::newRow("label Motor") << QPoint(60, 104) << false;
        QTest::newRow("label Acrobatico") << QPoint(250, 120) << false;
        QTest::newRow("banner") << QPoint(60, 20) << false;
        QTest::newRow("group box") << QPoint(280, 185) << false;
        QTest::newRow("result header") << QPoint(60, 270) << false;
    }

    void backgroundClickSelectsTheAreaMode()
    {
        if (QGuiApplication::primaryScreen()->logicalDotsPerInch() != 96)
            QSKIP("the click positions are worked out for 96 dpi");
        QFETCH(QPoint, where);
        QFETCH(bool, selects);
        // Starting in engine mode makes the outcome visible: a click that selects has to change
        // both buttons and the focus, and one that does not leaves all three.
        click("OpcionMotor");
        // QTest sends the event to the widget it is given, so the child under the point has to be
        // found first, as the real mouse would, and the point turned into that child's
        // coordinates. Over bare background childAt() is null and the window itself gets the
        // click.
        QTest::mouseClick(
            m_window->childAt(where) ? m_window->childAt(where) : m_window, Qt::LeftButton, {},
            m_window->childAt(where) ? m_window->childAt(where)->mapFrom(m_window, where) : where);
        QCOMPARE(control<QRadioButton>("OpcionArea")->isChecked(), selects);
        QCOMPARE(control<QRadioButton>("OpcionMotor")->isChecked(), !selects);
        QCOMPARE(focus(), selects ? QString("AreaIntro") : QString("MotorIntro"));
    }

    // A click on the selected button of a group, or Space on it, leaves it selected and its
    // group's other buttons clear, whatever the other groups hold.
    void aSelectedButtonStaysSelected_data()
    {
        QTest::addColumn<QStringList>("group");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<bool>("bySpace");
        const QStringList mode{"OpcionMotor", "OpcionArea"};
        const QStringList type{"OpcionAcrobatico", "OpcionNormal", "OpcionVelero"};
        const QStringList moments{"MomentoCorto", "MomentoNormal", "MomentoLargo"};
        // `selectFirst` holds one button from each of the two other groups, so a row can show that
        // the groups do not disturb each other.
        const struct {
            const char* name;
            QStringList group;
            QStringList selectFirst;
        } groups[] = {{"input mode", mode, {"OpcionNormal", "MomentoLargo"}},
                      {"aircraft type", type, {"OpcionMotor", "MomentoCorto"}},
                      {"moments", moments, {"OpcionArea", "OpcionVelero"}}};
        // Three groups, others clear or selected, mouse or Space: twelve rows, named like
        // "moments, others clear, by Space".
        for (const auto& g : groups)
            for (const bool othersSelected : {false, true})
                for (const bool bySpace : {false, true})
                    QTest::newRow(qPrintable(QString("%1, others %2, by %3")
                                                 .arg(g.name, othersSelected ? "selected" : "clear",
                                                      bySpace ? "Space" : "mouse")))
                        << g.group << (othersSelected ? g.selectFirst : QStringList()) << bySpace;
    }

    void aSelectedButtonStaysSelected()
    {
        QFETCH(QStringList, group);
        QFETCH(QStringList, others);
        QFETCH(bool, bySpace);
        for (const QString& other : others)
            click(qPrintable(other));
        for (const QString& chosen : group) {
            click(qPrintable(chosen));
            auto* button = control<QRadioButton>(qPrintable(chosen));
            if (bySpace) {
                // Choosing OpcionMotor or OpcionArea sends the focus to its input field, so the
                // button has to take it back before Space is pressed.
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Space);
            } else {
                click(qPrintable(chosen));
            }
            // Going through the whole group checks both halves of the rule: the chosen button is
            // still on, and none of its neighbours came on.
            for (const QString& name : group)
                QVERIFY2(control<QRadioButton>(qPrintable(name))->isChecked() == (name == chosen),
                         qPrintable(chosen + " then again: " + name));
            for (const QString& other : others)
                QVERIFY2(control<QRadioButton>(qPrintable(other))->isChecked(), qPrintable(other));
        }
    }

    // However the item is chosen, the list shows it from its first character: its number.
    void aChosenItemShowsFromItsNumber_data()
    {
        QTest::addColumn<QString>("way");
        // These names are more than labels: the test picks its branch by comparing them and by
        // their start and end, and a name it does not recognise is treated as the wheel.
        for (const char* way : {"mouse", "Down on the closed list", "Up on the closed list",
                                "Down and Enter in the open list", "Home in the open list",
                                "End in the open list", "wheel"})
            QTest::newRow(way) << QString(way);
    }

    void aChosenItemShowsFromItsNumber()
    {
        QFETCH(QString, way);
        auto* list = control<QComboBox>("AlargamientoIntro");
        list->setFocus();
        if (way == "mouse") {
            chooseAspectRatio(8);
        } else if (way == "Down on the closed list") {
            // With no choice the index is -1, so five presses lead through rows 0 to 4 and end at
            // ratio 8.
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(list, Qt::Key_Down);
        } else if (way == "Up on the closed list") {
            // Up needs an item above it, so the test starts from 12 and moves to 11.
            chooseAspectRatio(12);
            QTest::keyClick(list, Qt::Key_Up);
        } else if (way.endsWith("in the open list")) {
            // Starting at 6 makes each key a real change: Down leads to 7, Home to 4 and End to
            // 16.
            chooseAspectRatio(6);
            list->showPopup();
            QTRY_VERIFY(list->view()->isVisible());
            const Qt::Key key = way.startsWith("Down")   ? Qt::Key_Down
                                : way.startsWith("Home") ? Qt::Key_Home
                                                         : Qt::Key_End;
            QTest::keyClick(list->view(), key);
            QTest::keyClick(list->view(), Qt::Key_Return);
            QTRY_VERIFY(!list->view()->isVisible());
        } else {
            chooseAspectRatio(7);
            const QPoint centre = list->rect().center();
            // An angle of -120 is one notch of the wheel towards the user, which moves one item
            // down the list.
            QWheelEvent wheel(centre, list->mapToGlobal(centre), {}, QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &wheel);
        }
        // Without a choice both texts below would be empty and would match without proving
        // anything.
        QVERIFY(list->currentIndex() >= 0);
        QCOMPARE(list->lineEdit()->text(), list->currentText());
        // A line edit scrolls to keep its cursor in view, so a cursor at 0 keeps the start of a
        // long item visible.
        QCOMPARE(list->lineEdit()->cursorPosition(), 0);
        // Painted whole from its first character: the number's first digit as wide as in an
        // edit where the whole item fits (both without the text cursor).
        control("Command1")->setFocus();
        QLineEdit wide;
        // firstGlyphWidth() takes the first ink from the left, and a frame's border would be
        // counted in place of the digit.
        wide.setFrame(false);
        wide.setFont(list->lineEdit()->font());
        wide.resize(400, list->lineEdit()->height());
        wide.setText(list->currentText());
        QCOMPARE(firstGlyphWidth(list->lineEdit()->grab().toImage()),
                 firstGlyphWidth(wide.grab().toImage()));
    }

    // A text wider than its field can be read whole in the field's tooltip, as typed.
    void aWideTextShowsWholeInATooltip_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tooltip");
        QTest::newRow("result that fits") << "EnvergaduraAla"
                                          << "154" << false;
        QTest::newRow("long result") << "CuerdaEst"
                                     << "14.6511627906977" << true;
        QTest::newRow("long input") << "AreaIntro"
                                    << "123456789012345678901234567890" << true;
        // Text that looks like markup must come out of the tooltip with its tags showing and not
        // as bold or italic words.
        QTest::newRow("markup") << "Timon"
                                << "<b>bold</b> & <i>more</i> text" << true;
    }

    void aWideTextShowsWholeInATooltip()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, tooltip);
        auto* edit = control<QLineEdit>(qPrintable(field));
        edit->setText(text);
        const QPoint at = edit->rect().center();
        // The event is sent by hand, so the test need not hover and wait for the tooltip delay.
        QHelpEvent help(QEvent::ToolTip, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &help);
        QCOMPARE(QToolTip::isVisible(), tooltip);
        if (tooltip) {
            QTextDocument shown;
            // Turning the tooltip's HTML back into plain text gives what the user reads. Had the
            // tags not been escaped, "<b>bold</b>" would come back as "bold" and the comparison
            // would fail.
            shown.setHtml(QToolTip::text());
            QCOMPARE(shown.toPlainText(), text);
        }
        QCOMPARE(edit->text(), text);
        QToolTip::hideText();
        // The tooltip is shared by the whole application and may take a moment to hide; one left
        // over would be found by the next row, which may expect none.
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // A decimal comma in the input the mode reads: CALCULAR uses the leading number, as
    // designed, and the field quietly says what it read (tooltip, screen reader, an amber line
    // under it) until its text changes. No box, and the results are those of the number read.
    void aCommaReadAsItsLeadingNumberIsShownQuietly_data()
    {
        QTest::addColumn<bool>("engineMode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("hint");
        QTest::newRow("area 12,5") << false << "12,5"
                                   << "12"
                                   << "Se ha leído 12: escriba los decimales con punto";
        QTest::newRow("area 30,75") << false << "30,75"
                                    << "30"
                                    << "Se ha leído 30: escriba los decimales con punto";
        QTest::newRow("engine 6,5") << true << "6,5"
                                    << "6"
                                    << "Se ha leído 6: escriba los decimales con punto";
        QTest::newRow("area 12.5") << false << "12.5"
                                   << "12.5"
                                   << "";
    }

    void aCommaReadAsItsLeadingNumberIsShownQuietly()
    {
        QFETCH(bool, engineMode);
        QFETCH(QString, typed);
        QFETCH(QString, plain);
        QFETCH(QString, hint);
        const char* input = engineMode ? "MotorIntro" : "AreaIntro";
        click(engineMode ? "OpcionMotor" : "OpcionArea");
        chooseAspectRatio(8);
        click("OpcionNormal");
        click("MomentoNormal");
        // The plain number is calculated first, in the same window and with the same choices, so
        // its results serve as the reference for the typed one.
        type(input, plain);
        click("Command1");
        const QStringList expected = results();
        type(input, typed);
        click("Command1");
        QVERIFY(m_closer->seen.empty() && m_reports.empty());
        QCOMPARE(results(), expected);
        auto* field = control<QLineEdit>(input);
        QCOMPARE(field->accessibleDescription(), hint);
        const QPoint at = field->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &help);
        QCOMPARE(QToolTip::isVisible(), !hint.isEmpty());
        if (!hint.isEmpty()) {
            QTextDocument shown;
            shown.setHtml(QToolTip::text());
            QCOMPARE(shown.toPlainText(), hint);
        }
        QToolTip::hideText();
        const auto amber = [&] {
            const QImage image = field->grab().toImage();
            // Looks at one pixel, halfway across and one row above the field's last. Amber means
            // strong red, middling green and little blue; a white pixel (255, 255, 255) fails on
            // green and on blue.
            const QRgb p = image.pixel(image.width() / 2, image.height() - 2);
            return qRed(p) > 200 && qGreen(p) > 100 && qGreen(p) < 180 && qBlue(p) < 60;
        };
        QCOMPARE(amber(), !hint.isEmpty());
        // The next key the user types takes the note away.
        QTest::keyClick(field, Qt::Key_End);
        // End only moves the cursor. It is this "0", turning "12,5" into "12,50", that changes the
        // text and must clear the note.
        QTest::keyClicks(field, "0");
        QCOMPARE(field->accessibleDescription(), QString());
        QVERIFY(!amber());
    }

    void aspectRatioIsChosenFromTheListOnly()
    {
        auto* list = control<QComboBox>("AlargamientoIntro");
        // Asks the sheet behind the window and not the list, so that what is checked is the ratio
        // the calculation will use.
        const auto aspect = [&] { return m_window->sheet().values().AlargamientoAla; };
        // 4 and 16 are the two ends of the list.
        chooseAspectRatio(4);
        QCOMPARE(aspect(), 4);
        chooseAspectRatio(16);
        QCOMPARE(aspect(), 16);
        chooseAspectRatio(7);
        QCOMPARE(list->currentText(), QString("7   Sport"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(aspect(), 8);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(aspect(), 9);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(aspect(), 8);

        // Chosen "12 Velero", then typed over: the choice stands.
        chooseAspectRatio(12);
        list->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, "14 Velero");
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(aspect(), 12);
        // An editable QComboBox by default adds a typed text as a new item on Enter. The count
        // must stay at 13, for the ratios 4 to 16.
        QCOMPARE(list->count(), 13);
    }

    // Every row ends by leaving the list with Tab, and `enter` adds Enter before it. The rows with
    // a whole item matter most, because an exact match is where an editable list could take the
    // text for a choice.
    void typingInTheListIsNeverAChoice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::newRow("8") << "8" << false;
        QTest::newRow("8 and Enter") << "8" << true;
        QTest::newRow("a whole item and Enter") << "8   Entrenador" << true;
        QTest::newRow("a whole item, then Tab") << "8   Entrenador" << false;
    }

    void typingInTheListIsNeverAChoice()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        auto* list = control<QComboBox>("AlargamientoIntro");
        list->setFocus();
        QTest::keyClicks(list, typed);
        if (enter)
            QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Tab);
        // 0 in the sheet and -1 in the list both mean that nothing has been chosen, so the press
        // of Command1 below has to stop for the missing ratio even though the list shows a text.
        QCOMPARE(m_window->sheet().values().AlargamientoAla, 0);
        QCOMPARE(list->currentIndex(), -1);
        click("OpcionArea");
        type("AreaIntro", "30");
        click("Command1");
        QCOMPARE(m_closer->seen.size(), 1u);
        QCOMPARE(m_closer->seen.front().text, QString("Falta Alargamiento"));
        QCOMPARE(focus(), QString("AlargamientoIntro"));
    }

    void drawingTwiceLeavesOneSketchOfTheSecondPress()
    {
        click("OpcionArea");
        type("AreaIntro", "30");
        chooseAspectRatio(8);
        click("OpcionNormal");
        click("MomentoNormal");
        click("Command1");
        click("Command2");
        QCOMPARE(testing::sketchWindows(), 1);
        Form2* first = m_window->sketch();
        QVERIFY(first && first->isVisible());
        // The Cola field reads 47.5 for these inputs, as the last line of this test shows, while
        // the sketch holds the whole number 48.
        QCOMPARE(first->values().MomentoCola, 48);
        QVERIFY(m_reports.empty());

        // A result typed over by hand is drawn as typed.
        type("Cola", "60");
        click("Command2");
        QCOMPARE(testing::sketchWindows(), 1);
        // Fetched anew because the second press leaves a single sketch; `first` must not be used
        // from here on.
        Form2* second = m_window->sketch();
        QVERIFY(second && second->isVisible());
        QCOMPARE(second->values().MomentoCola, 60);
        QCOMPARE(second->geometry().topLeft(), QPoint(103, 106));
        // The window system activates a window in its own time, so this is retried and not checked
        // once.
        QTRY_COMPARE(QApplication::activeWindow(), second);
        // Later presses of CALCULAR leave the open sketch as drawn.
        const QImage drawn = second->image().copy();
        const QImage shown = second->grab().toImage();
        click("Command1");
        QCOMPARE(second->image(), drawn);
        QCOMPARE(second->grab().toImage(), shown);
        // Proves that the press did calculate: the 60 typed by hand has been replaced, though the
        // open sketch still shows it.
        QCOMPARE(text("Cola"), QString("47.5"));
    }

    void drawingBeforeCalculatingReportsTheEmptyField()
    {
        click("Command2");
        QCOMPARE(testing::sketchWindows(), 1);
        QVERIFY(m_window->sketch()->isVisible());
        // All the result fields are empty, yet there is one report, naming one field, and the
        // sketch window opens all the same.
        QCOMPARE(m_reports.size(), 1u);
        QVERIFY(
            QString::fromStdString(m_reports.front()).contains("«Envergadura» del estabilizador"));
        QVERIFY(QString::fromStdString(m_reports.front()).contains("vacío"));
    }

    void calculationFailureIsReportedAndTheNextPressWorks()
    {
        click("OpcionArea");
        type("AreaIntro", "30");
        // The engine field is emptied in area mode on purpose: it is read in this mode too, so
        // leaving it empty makes the calculation fail.
        type("MotorIntro", "");
        chooseAspectRatio(8);
        click("OpcionNormal");
        click("MomentoNormal");
        click("Command1");
        QCOMPARE(m_reports.size(), 1u);
        QVERIFY(QString::fromStdString(m_reports.front()).contains("«Motor» está vacío"));
        // Results are written as the calculation goes: the wing area was filled in before the
        // failure and stays, while Morro was never reached.
        QCOMPARE(text("AreaAla"), QString("30"));
        QVERIFY(text("Morro").isEmpty());
        type("MotorIntro", "0");
        click("Command1");
        // Still the one report from the first press, so the second added none.
        QCOMPARE(m_reports.size(), 1u);
        QCOMPARE(text("Morro"), QString("26"));
    }

    void failureReportIsAPlainTextBox()
    {
        // An empty reporter makes the window show its own warning box, which m_closer then closes
        // and records.
        m_window->setFailureReporter({});
        // Markup in a field's text is what makes the plain format matter. The area is read in
        // engine mode too, and its failure comes up before the aspect ratio, type and moments that
        // are not chosen here.
        type("AreaIntro", "<b>30</b>");
        click("OpcionMotor");
        type("MotorIntro", "10");
        click("Command1");
        QCOMPARE(m_closer->seen.size(), 1u);
        QCOMPARE(m_closer->seen.front().format, Qt::PlainText);
        QCOMPARE(m_closer->seen.front().icon, QMessageBox::Warning);
        QVERIFY(m_closer->seen.front().text.contains("«Area Total»"));
    }

    void programEndsWhenItsLastWindowCloses()
    {
        click("Command2");
        // A QPointer becomes null when its object is destroyed, which lets the test see the sketch
        // go without touching a dead pointer.
        QPointer<Form2> sketch = m_window->sketch();
        QVERIFY(sketch);
        const auto visibleWindows = [] {
            int n = 0;
            for (QWidget* widget : QApplication::topLevelWidgets())
                n += widget->isVisible();
            return n;
        };
        QVERIFY(QApplication::quitOnLastWindowClosed());
        // Closing only hides the main window here, since m_window is still deleted in cleanup().
        // The sketch must stay open without it.
        m_window->close();
        QVERIFY(sketch && sketch->isVisible());
        QCOMPARE(visibleWindows(), 1);
        // The sketch has a button named Command1 of its own, so it is looked up in the sketch;
        // click() would find the main window's.
        QTest::mouseClick(sketch->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        // The sketch may be destroyed only once the event loop runs again, hence the retry.
        QTRY_VERIFY(sketch.isNull());
        QCOMPARE(visibleWindows(), 0);
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file and not in a header.
QTEST_MAIN(TestForm1Events)
#include "test_form1_events.moc"
