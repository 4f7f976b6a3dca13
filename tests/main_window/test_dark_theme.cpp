// The main window under a real desktop theme's dark colours: qt6ct's "darker" scheme with the
// Fusion style, as a user who picks them in qt6ct starts the program. The theme gives the
// application its palette and style itself, which a palette set by hand does not imitate.
#include "tests/support/screen_contrast.h"
#include "tests/support/window_test_support.h"
#include "ui/main_window/form1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace trenquil;

class TestDarkTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The theme took: its style and its scheme's window colour.
    void theThemeIsTheOneChosen()
    {
        const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(style && style->baseStyle());
        QCOMPARE(style->baseStyle()->name(), QString("fusion"));
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor("#222020"));
        QCOMPARE(QApplication::palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    // Every caption and result reads: the contrast of its text with its background, measured
    // on a screenshot, is at least 4.5, as small text needs, also where a desktop's
    // antialiasing draws its stems over 90 % of a pixel; "Cola" and "Morro" too, captions on the
    // designed cyan (a colour made to read just at 4.5 measured 3.88 there).
    void everyCaptionAndResultReads()
    {
        Form1 window(QLocale::c());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        testing::chooseWorkedExample(&window);
        testing::control<QLineEdit>(&window, "AreaIntro")->setText("30");
        QTest::mouseClick(testing::control(&window, "Command1"), Qt::LeftButton);
        QVERIFY(!testing::control<QLineEdit>(&window, "Morro")->text().isEmpty());
        const testing::ScreenContrast read =
            testing::screenContrast(window, window.grab().toImage(), 0.9);
        QVERIFY2(read.unreadable.isEmpty(), qPrintable(read.unreadable.join("; ")));
        QVERIFY2(read.measured > 40, qPrintable(QString::number(read.measured)));
    }
};

// The theme is chosen before the application starts, from a configuration of its own in a
// folder of the test's, as qt6ct writes it.
int main(int argc, char** argv)
{
    const auto config = std::make_unique<QTemporaryDir>();
    if (!config->isValid() || !QDir(config->path()).mkpath("qt6ct"))
        return 1;
    QFile file(config->filePath("qt6ct/qt6ct.conf"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write("[Appearance]\n"
               "color_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
               "custom_palette=true\n"
               "style=Fusion\n");
    file.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config->path()));
    qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    QApplication app(argc, argv);
    TestDarkTheme test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dark_theme.moc"
