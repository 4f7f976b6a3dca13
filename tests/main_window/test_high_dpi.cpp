#include "tests/support/window_test_support.h"
#include "ui/main_window/form1.h"

#include <QLabel>
#include <QTest>

using namespace trenquil;

// At QT_SCALE_FACTOR=2 the banner and the icon on the window are drawn at twice their
// pixels and shown at their logical sizes, not blown up.
class TestHighDpi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void artworkIsSharpAtTwiceTheScale()
    {
        Form1 window(QLocale::c());
        QCOMPARE(window.devicePixelRatioF(), 2.0);
        const QPixmap banner = testing::control<QLabel>(&window, "Image1")->pixmap();
        const QPixmap icon = testing::control<QLabel>(&window, "Image2")->pixmap();
        QCOMPARE(banner.size(), QSize(300, 52));
        QCOMPARE(banner.deviceIndependentSize(), QSizeF(150, 26));
        QCOMPARE(icon.size(), QSize(64, 64));
        QCOMPARE(icon.deviceIndependentSize(), QSizeF(32, 32));
    }
};

QTEST_MAIN(TestHighDpi)
#include "test_high_dpi.moc"
