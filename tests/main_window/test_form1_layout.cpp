/*
 * Builds the main window afresh for each test and compares it with figures written out by hand:
 * places, fonts, colours, contents, tab order, radio grouping and accessible names. Qt Test calls
 * init before and cleanup after every test function and every data row, so tests share no window
 * state and can run in any order. Controls are looked up by object name through the control
 * helper, and placeOf turns their position into window coordinates. The pixel figures hold at 96
 * dpi only, which initTestCase checks before anything else runs. Geometry is read from the
 * widgets, while line and border colours are read from a grabbed picture of the window.
 */
#include "tests/support/screen_contrast.h"
#include "tests/support/window_test_support.h"
#include "ui/common/twips.h"
#include "ui/main_window/form1.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

using namespace trenquil;

namespace {

// Fields that start empty and must each have an accessible name. Their order here is not the tab
// order, where Morro comes before Cola.
const QStringList resultFieldNames{"AreaAla",        "EnvergaduraAla", "CuerdaAla",      "AreaEst",
                                   "EnvergaduraEst", "CuerdaEst",      "ProfundidadEst", "AreaDer",
                                   "Timon",          "Cola",           "Morro"};

// The order matters: the tab order test walks this list as it stands and expects focus to go from
// the last entry back to AreaIntro.
const QStringList radioButtons{"OpcionMotor",  "OpcionArea",   "OpcionAcrobatico", "OpcionNormal",
                               "OpcionVelero", "MomentoCorto", "MomentoNormal",    "MomentoLargo"};

} // namespace

// m_window is owned by the fixture: init creates it and cleanup deletes it, so a pointer to a
// control must not be kept from one test to the next.
class TestForm1Layout : public QObject {
    Q_OBJECT

    Form1* m_window = nullptr;

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        return testing::control<T>(m_window, name);
    }

    // A control's rectangle in the window's client coordinates.
    QRect placeOf(const char* name) const
    {
        // mapTo adds up the offsets of all parents in between, so a control nested in a group box
        // is measured from the window's corner and not from the box's.
        QWidget* widget = control(name);
        return QRect(widget->mapTo(m_window, QPoint(0, 0)), widget->size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip raised in initTestCase skips every test of the class, not just this function. At
        // 96 dpi a pixel is 1440 / 96 = 15 twips; at another density the expected rectangles would
        // be wrong.
        if (QGuiApplication::primaryScreen()->logicalDotsPerInch() != 96)
            QSKIP("the pixel rectangles below are worked out for 96 dpi");
        // Has to come before the first window is built, because the font and caption tests depend
        // on which installed faces the requested families resolve to.
        installFontSubstitutes();
    }

    void init()
    {
        m_window = new Form1(QLocale::c());
        m_window->show();
        // The focus and keyboard tests need an active window: QApplication::focusWidget() returns
        // null while no window of the program has the focus.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    void windowTitleAndClientArea()
    {
        QCOMPARE(m_window->windowTitle(), QString("Trenquil"));
        // geometry() leaves out the window frame, so 385 by 435 is the client area and 130, 100 is
        // its top left corner on the screen.
        QCOMPARE(m_window->geometry(), QRect(130, 100, 385, 435));
        QVERIFY(!m_window->windowIcon().isNull());
        // The lists are compared element by element, so the 32 pixel size has to be reported
        // before the 16 pixel one.
        QCOMPARE(m_window->windowIcon().availableSizes(),
                 (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
    }

    void controlsStandWhereTheDesignPutsThem_data()
    {
        // The column names and types must match the QFETCH lines of the test function that shares
        // this name without the _data suffix.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        // Twips divided by 15, worked out by hand from the design.
        QTest::newRow("Image1") << "Image1" << QRect(24, 8, 150, 26);
        QTest::newRow("Image2") << "Image2" << QRect(328, 8, 32, 32);
        QTest::newRow("Label30") << "Label30" << QRect(296, 48, 65, 17);
        QTest::newRow("Line1") << "Line1" << QRect(24, 55, 264, 2);
        QTest::newRow("OpcionMotor") << "OpcionMotor" << QRect(16, 96, 17, 25);
        QTest::newRow("AreaIntro") << "AreaIntro" << QRect(104, 120, 57, 24);
        QTest::newRow("AlargamientoIntro") << "AlargamientoIntro" << QRect(56, 168, 97, 21);
        QTest::newRow("Frame1") << "Frame1" << QRect(200, 88, 89, 105);
        QTest::newRow("OpcionAcrobatico") << "OpcionAcrobatico" << QRect(208, 112, 17, 17);
        QTest::newRow("Label28") << "Label28" << QRect(320, 160, 33, 17);
        QTest::newRow("Command2") << "Command2" << QRect(200, 216, 161, 33);
        QTest::newRow("Label1_1") << "Label1_1" << QRect(200, 264, 161, 25);
        QTest::newRow("Label4") << "Label4" << QRect(16, 288, 81, 17);
        QTest::newRow("AreaAla") << "AreaAla" << QRect(104, 288, 41, 19);
        QTest::newRow("L") << "L" << QRect(144, 288, 33, 17);
        QTest::newRow("ProfundidadEst") << "ProfundidadEst" << QRect(288, 336, 41, 19);
        QTest::newRow("Morro") << "Morro" << QRect(288, 400, 41, 19);
        QTest::newRow("Label15_2") << "Label15_2" << QRect(328, 400, 33, 17);
    }

    void controlsStandWhereTheDesignPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid for the whole call.
        QCOMPARE(placeOf(name.toUtf8().constData()), place);
    }

    void everyControlInsideTheMargins()
    {
        // Starts as a null rectangle, which a union ignores, so the result is the bounding box of
        // the window's direct children alone and does not stretch to the origin.
        QRect all;
        for (QWidget* widget : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            all |= QRect(widget->mapTo(m_window, QPoint(0, 0)), widget->size());
        // 240 twips on the left and at the bottom, 360 on the right.
        QCOMPARE(all.left(), 16);
        // QRect::right() is left + width - 1, hence the + 1. Label30 starts at 296 and is 65 wide,
        // so right() is 360, the edge is 361 and the margin is 385 - 361 = 24.
        QCOMPARE(m_window->width() - (all.right() + 1), 24);
        // bottom() is one short in the same way: Morro starts at 400 and is 19 high, so the edge
        // is 419 and 435 - 419 leaves 16.
        QCOMPARE(m_window->height() - (all.bottom() + 1), 16);
        QCOMPARE(all.top(), 8);
    }

    void fontsAreTheDesignsOnInstalledFaces()
    {
        const QFont input = control("MotorIntro")->font();
        QCOMPARE(input.family(), QString("MS Sans Serif"));
        QCOMPARE(input.pointSizeF(), 9.75);
        QVERIFY(input.bold() && input.italic());
        // QFont::family() returns the name that was asked for, QFontInfo the face actually in use.
        // Checking both shows that the designed name is kept and that the substitution took
        // effect.
        QCOMPARE(QFontInfo(input).family(), QString("Liberation Sans Narrow"));
        const QFont list = control("AlargamientoIntro")->font();
        QCOMPARE(list.family(), QString("Arial"));
        QCOMPARE(QFontInfo(list).family(), QString("Liberation Sans"));
        QVERIFY(list.bold() && list.italic());
        QCOMPARE(control("eti1")->font().pointSizeF(), 12.0);
        QVERIFY(control("Frame1")->font().bold());
        // Controls inside a bold group box keep the plain default font.
        QVERIFY(!control("Label22")->font().bold());
        QCOMPARE(control("Label22")->font().pointSizeF(), 8.25);
        QVERIFY(control("Label29")->font().bold() && control("Label29")->font().italic());
        QVERIFY(control("Label15_0")->font().italic());
        QCOMPARE(control("Label15_0")->font().family(), QString("Arial"));
    }

    // Every caption of the layout shows whole in the installed face: a label whose designed
    // type is too wide for it gets smaller type, 8 points at least, in its designed place.
    void captionsFitTheirControls()
    {
        for (const ControlSpec& row : form1Layout()) {
            if (row.kind != ControlKind::Label && row.kind != ControlKind::PushButton)
                continue;
            const std::string_view name = designName(row.key);
            // A string_view need not end in a null character, so the name is copied into a
            // QByteArray, which adds one, before it is passed as a C string.
            QWidget* widget = control(QByteArray(name.data(), qsizetype(name.size())).constData());
            // Read through the property system because QLabel and QPushButton both have a text
            // property but no common base class that declares it.
            const QString text = widget->property("text").toString();
            const auto* label = qobject_cast<QLabel*>(widget);
            // A label can use what its frame and margins leave; a button has no such rectangle to
            // ask for, so 8 pixels of its width are set aside for its edges.
            const int room = label ? label->contentsRect().width() : widget->width() - 8;
            QVERIFY2(QFontMetricsF(widget->font()).horizontalAdvance(text) <= room,
                     qPrintable(QString("%1 \"%2\"").arg(widget->objectName(), text)));
            QVERIFY(widget->font().pointSizeF() >= 8);
            // Type may shrink to fit but never grow past the designed size.
            QVERIFY(widget->font().pointSizeF() <= row.font.points);
        }
        // The one that needed it: "Area Total", designed at 12 points, in its designed place.
        QVERIFY(control("eti2")->font().pointSizeF() < 12);
        // 600, 1800, 735 and 255 twips are 40, 120, 49 and 17 pixels at 96 dpi. Comparing the
        // whole rectangle shows that the label was not widened to make its text fit.
        QCOMPARE(control("eti2")->geometry(),
                 twipsToPixels(600, 1800, 735, 255, m_window->screen()->logicalDotsPerInch()));
    }

    void coloursBordersAndAlignment()
    {
        const auto background = [&](const char* name) {
            return control(name)->palette().color(QPalette::Window);
        };
        const auto text = [&](const char* name) {
            return control(name)->palette().color(QPalette::WindowText);
        };
        QCOMPARE(background("Label1_0"), QColor(192, 255, 255));
        QCOMPARE(background("Label3"), QColor(192, 255, 255));
        QCOMPARE(background("Label1_1"), QColor(128, 255, 255));
        QCOMPARE(background("Label9"), QColor(0, 255, 255));
        QCOMPARE(background("Label10"), QColor(0, 192, 192));
        QCOMPARE(text("Label1_3"), QColor(0, 0, 192));
        QCOMPARE(text("Label29"), QColor(0, 0, 192));
        QCOMPARE(background("Label30"), QColor(192, 192, 192));
        QCOMPARE(text("Label30"), QColor(0, 0, 128));
        // A plain child widget does not paint its palette's window colour unless this is on, so
        // the background colours above would otherwise be set but not seen.
        QVERIFY(control("Label1_0")->autoFillBackground());

        // Pixels are addressed below by window coordinates, which match the image only at a device
        // pixel ratio of 1.
        const QImage shot = m_window->grab().toImage();
        // Line1: blue, two pixels high at y 55 and 56.
        QCOMPARE(shot.pixelColor(100, 55), QColor(0, 0, 255));
        QCOMPARE(shot.pixelColor(100, 56), QColor(0, 0, 255));
        // Row 57 is the first one below the line. Finding the window's own colour there proves the
        // line is no thicker than two pixels.
        QCOMPARE(shot.pixelColor(100, 57), m_window->palette().color(QPalette::Window));
        // The shared border of two name labels: Label4 ends at 304, Label2 starts at 304.
        QCOMPARE(shot.pixelColor(50, 304), QColor(Qt::black));
        // The left border of Label4: the label begins at x 16 and covers rows 288 to 304, so row
        // 295 is well away from its corners.
        QCOMPARE(shot.pixelColor(16, 295), QColor(Qt::black));

        // The mask drops the vertical flags, which alignment() returns in the same value and which
        // would make the comparison fail.
        QCOMPARE(control<QLineEdit>("MotorIntro")->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(control<QLineEdit>("CuerdaAla")->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(control<QLineEdit>("CuerdaEst")->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
        QCOMPARE(control<QLabel>("Label13")->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
    }

    // On a dark desktop every caption and result reads: the contrast of its text with its
    // background, measured on a screenshot, is at least 4.5, as small text needs.
    void everyCaptionReadsOnADarkDesktop()
    {
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(53, 53, 53)},
                                           {QPalette::WindowText, QColor(Qt::white)},
                                           {QPalette::Base, QColor(42, 42, 42)},
                                           {QPalette::Text, QColor(Qt::white)},
                                           {QPalette::Button, QColor(53, 53, 53)},
                                           {QPalette::ButtonText, QColor(Qt::white)}})
            dark.setColor(role, colour);
        // Set before the window is constructed, so that any colour the constructor derives from
        // the application palette comes from the dark one. The fixture's own window was built
        // under the light palette.
        QApplication::setPalette(dark);
        Form1 window(QLocale::c());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        testing::chooseWorkedExample(&window);
        testing::control<QLineEdit>(&window, "AreaIntro")->setText("30");
        // The calculation fills the result fields, so that their text is on the screenshot to be
        // measured as well.
        QTest::mouseClick(testing::control(&window, "Command1"), Qt::LeftButton);
        const QImage shot = window.grab().toImage();
        // The palette is shared by the whole application, and a failed check returns from the
        // function at once. Restoring it before the contrast checks keeps a failure there from
        // darkening the tests that follow.
        QApplication::setPalette(light);
        const testing::ScreenContrast read = testing::screenContrast(window, shot);
        QVERIFY2(read.unreadable.isEmpty(), qPrintable(read.unreadable.join("; ")));
        // Every caption of the table, and the ten results.
        QVERIFY2(read.measured > 40, qPrintable(QString::number(read.measured)));
    }

    void picturesShowTheirArtUnscaled()
    {
        const QPixmap banner = control<QLabel>("Image1")->pixmap();
        QCOMPARE(banner.size(), QSize(150, 26));
        // At least 24 bits per pixel means the banner is held in full colour and not reduced to a
        // palette.
        QVERIFY(banner.toImage().depth() >= 24);
        const QPixmap icon = control<QLabel>("Image2")->pixmap();
        QCOMPARE(icon.size(), QSize(32, 32));
        QVERIFY(icon.hasAlphaChannel());
        QVERIFY(!control<QLabel>("Image1")->hasScaledContents());
    }

    void initialState()
    {
        QCOMPARE(control<QLineEdit>("MotorIntro")->text(), QString("0"));
        QCOMPARE(control<QLineEdit>("AreaIntro")->text(), QString("0"));
        for (const QString& name : resultFieldNames)
            QVERIFY2(control<QLineEdit>(name.toUtf8().constData())->text().isEmpty(),
                     qPrintable(name));
        for (const QString& name : radioButtons) {
            auto* button = control<QRadioButton>(name.toUtf8().constData());
            // No option is preselected, which the tab order test relies on as well.
            QVERIFY(!button->isChecked());
            QVERIFY(button->text().isEmpty());
        }
        auto* list = control<QComboBox>("AlargamientoIntro");
        // Index -1 means that no item is chosen; the sheet's aspect ratio is 0 to match.
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->currentText(), QString());
        QCOMPARE(QApplication::focusWidget(), control("AreaIntro"));
        QCOMPARE(m_window->sheet().values().AlargamientoAla, 0);
    }

    void aspectRatioListHoldsTheThirteenItems()
    {
        auto* list = control<QComboBox>("AlargamientoIntro");
        const QStringList expected{
            "4   FunFly",     "5   Acrobático", "6   Acrobático", "7   Sport", "8   Entrenador",
            "9   Entrenador", "10 MotoVelero",  "11 MotoVelero",  "12 Velero", "13 Velero",
            "14 Velero",      "15 Velero",      "16 Velero"};
        QVERIFY(list->isEditable());
        QCOMPARE(list->count(), 13);
        for (int i = 0; i < list->count(); ++i) {
            QCOMPARE(list->itemText(i), expected[i]);
            // The data must be a real integer 0: an item without data returns an invalid QVariant,
            // which does not compare equal to it.
            QCOMPARE(list->itemData(i), QVariant(0));
        }
        list->setFocus();
        // An editable combo box by default adds typed text to its list on Return. The text matches
        // none of the items, so the unchanged count of 13 shows that this is turned off.
        QTest::keyClicks(list, "99 Jumbo");
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(m_window, Qt::Key_Tab);
        QCOMPARE(list->count(), 13);
    }

    void tabOrderFollowsTheDesignAndWraps()
    {
        const QStringList order{
            "AreaIntro", "AlargamientoIntro", "MotorIntro", "Command1", "Command2",
            "AreaAla",   "EnvergaduraAla",    "CuerdaAla",  "AreaEst",  "EnvergaduraEst",
            "CuerdaEst", "ProfundidadEst",    "AreaDer",    "Timon",    "Morro",
            "Cola"};
        // Focus is checked first and moved afterwards, so the first round tests where focus starts
        // and the last Tab leads on to the first radio button.
        for (const QString& name : order) {
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // With no option selected, each radio button is a stop of its own.
        for (const QString& name : radioButtons) {
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("AreaIntro"));
        // One step back from the first stop must land on the last, so the chain wraps in both
        // directions.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("MomentoLargo"));
        for (const char* name : {"Label1_0", "Image1", "Frame1", "Line1", "eti2"})
            QCOMPARE(control(name)->focusPolicy(), Qt::NoFocus);
    }

    void enterAndEscapeDoNothing()
    {
        auto* area = control<QLineEdit>("AreaIntro");
        QTest::keyClick(area, Qt::Key_Return);
        QTest::keyClick(area, Qt::Key_Enter);
        QTest::keyClick(area, Qt::Key_Escape);
        // An empty result shows that Enter did not start the calculation; the next two checks show
        // that Escape did not close the window and that no message box opened.
        QVERIFY(control<QLineEdit>("AreaAla")->text().isEmpty());
        QVERIFY(m_window->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        for (QPushButton* button : m_window->findChildren<QPushButton*>()) {
            QVERIFY(!button->isDefault());
            // In a dialog, Enter presses an auto-default button even if it is not the default one,
            // so both flags have to be off.
            QVERIFY(!button->autoDefault());
        }
    }

    void radioGroupsAreIndependent()
    {
        // One button is chosen in each of three groups, then two groups are changed in turn.
        // OpcionArea may clear only OpcionMotor, and OpcionVelero only OpcionAcrobatico.
        QTest::mouseClick(control("OpcionMotor"), Qt::LeftButton);
        QTest::mouseClick(control("MomentoCorto"), Qt::LeftButton);
        QTest::mouseClick(control("OpcionAcrobatico"), Qt::LeftButton);
        QVERIFY(control<QRadioButton>("OpcionMotor")->isChecked());
        QVERIFY(control<QRadioButton>("MomentoCorto")->isChecked());
        QTest::mouseClick(control("OpcionArea"), Qt::LeftButton);
        QVERIFY(!control<QRadioButton>("OpcionMotor")->isChecked());
        QVERIFY(control<QRadioButton>("OpcionAcrobatico")->isChecked());
        QVERIFY(control<QRadioButton>("MomentoCorto")->isChecked());
        QTest::mouseClick(control("OpcionVelero"), Qt::LeftButton);
        QVERIFY(!control<QRadioButton>("OpcionAcrobatico")->isChecked());
        QVERIFY(control<QRadioButton>("OpcionArea")->isChecked());
    }

    void screenReadersHearTheLabels()
    {
        QCOMPARE(control("EnvergaduraAla")->accessibleName(), QString("Envergadura del ala, Cm."));
        QCOMPARE(control("OpcionNormal")->accessibleName(), QString("Tipo de avión: Normal"));
        QCOMPARE(control("MomentoLargo")->accessibleName(), QString("Momentos: Largo"));
        // Covers whatever Tab can reach, including controls added later. Widgets in a window of
        // their own, such as a combo box's popup, are left out, and so are those that hand focus
        // to a proxy, such as the edit field inside an editable combo box.
        for (QWidget* widget : m_window->findChildren<QWidget*>())
            if (widget->focusPolicy() & Qt::TabFocus && widget->window() == m_window &&
                !widget->focusProxy())
                QVERIFY2(!widget->accessibleName().isEmpty(),
                         qPrintable(QString(widget->metaObject()->className()) + " " +
                                    widget->objectName() + " in " +
                                    widget->parentWidget()->objectName()));
        // Checked by name as well, so a result field is still covered if it stops taking the Tab
        // focus and drops out of the loop above.
        for (const QString& name : resultFieldNames)
            QVERIFY(!control(name.toUtf8().constData())->accessibleName().isEmpty());
    }
};

// Generates main() with the application object and the run of the tests. As the Q_OBJECT class is
// defined in a source file, the moc output has to be included after it.
QTEST_MAIN(TestForm1Layout)
#include "test_form1_layout.moc"
