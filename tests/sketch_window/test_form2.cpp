/*
 * Opens Form2 on the worked example's results and checks its geometry, the pixels of its kept
 * image and what a grab of the window shows. The image is ready once the window is constructed, so
 * the drawing tests read it without showing anything; those about painting, palette or clicks show
 * the window and wait for its exposure first. Pixel positions are millimetres times 96 / 25.4,
 * rounded down, and so hold only at 96 dpi, which `initTestCase` checks before the rest run.
 */
#include "calc/memory_sheet.h"
#include "tests/support/worked_example.h"
#include "ui/sketch_window/form2.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace trenquil;

namespace {

MemorySheet workedExample()
{
    return trenquil::examples::workedExampleResults();
}

// `x` and `y` count the image's own pixels, which match the window's coordinates only at a device
// pixel ratio of 1.
QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// How many pixels of `image` inside `area` have `colour`.
int count(const QImage& image, const QRect& area, const QColor& colour)
{
    // QRect's `right()` and `bottom()` are the last column and row inside it, hence `<=`: a 9
    // pixel wide area from 184 ends at 192.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

} // namespace

class TestForm2 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A skip here skips all the test functions, not just this one.
    void initTestCase()
    {
        if (QGuiApplication::primaryScreen()->logicalDotsPerInch() != 96)
            QSKIP("the pixel positions below are worked out for 96 dpi");
    }

    void placeSizeAndButton()
    {
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        QCOMPARE(window.windowTitle(), QString("Form2"));
        // 1545, 1590 twips and 6960 x 6060 twips at 15 twips a pixel.
        QCOMPARE(window.geometry(), QRect(103, 106, 464, 404));
        auto* borrar = window.findChild<QPushButton*>("Command1");
        // `findChild` gives null when no button has that name, so this comes before the first use.
        QVERIFY(borrar);
        QCOMPARE(borrar->text(), QString("BORRAR"));
        QCOMPARE(borrar->geometry(), QRect(16, 8, 81, 25));
        QCOMPARE(borrar->font(), QApplication::font(borrar));
        QVERIFY(window.testAttribute(Qt::WA_StaticContents));
        QCOMPARE(window.toolTip(), QString("Botón derecho: guardar o imprimir el plano"));
        // The image is sized in device pixels, the window in logical ones.
        QCOMPARE(window.image().size(), QSize(464, 404) * window.image().devicePixelRatio());
    }

    void drawsAtOneToTwentyInItsColours()
    {
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        QVERIFY(!window.loadFailure());
        const QImage& image = window.image();
        const QColor outline(60, 0, 0);
        // Taken from the window's own palette, so the test holds under whatever light theme the
        // desktop has.
        const QColor background = window.palette().color(QPalette::Window);
        // 96 / 25.4 pixels a millimetre: the wing box spans 11.5 to 88.5 mm and 25 to 34.5 mm,
        // so its corners lie at pixels 43.46..334.49 and 94.49..130.39.
        QCOMPARE(at(image, 43, 94), outline);
        QCOMPARE(at(image, 334, 94), outline);
        QCOMPARE(at(image, 43, 130), outline);
        QCOMPARE(at(image, 200, 94), outline);
        QCOMPARE(at(image, 43, 110), outline);
        // Inside the box, so the wing is an outline and not filled; the next two points lie one
        // pixel outside its left and top edges.
        QCOMPARE(at(image, 200, 110), background);
        QCOMPARE(at(image, 42, 110), background);
        QCOMPARE(at(image, 200, 93), background);
        // The tail-moment line runs down the centre line x = 50 mm (pixel 188.98) from the
        // quarter-chord point at 27.5 mm to 51.25 mm; the nose line up to 14.5 mm.
        const QColor tail(0, 128, 0);
        const QColor nose(0, 128, 128);
        QCOMPARE(at(image, 188, 150), tail);
        QCOMPARE(at(image, 188, 190), tail);
        // The line ends at 51.25 mm, pixel 193.70, so 190 is still on it and 200 is past it,
        // within the unfilled stabiliser.
        QCOMPARE(at(image, 188, 200), background);
        QCOMPARE(at(image, 188, 80), nose);
        // Above the nose line's end at 14.5 mm, pixel 54.80.
        QCOMPARE(at(image, 188, 50), background);
        // The quarter-chord circle, 0.5 mm across its radius around (188.98, 103.94).
        QVERIFY(count(image, QRect(184, 99, 9, 9), QColor(128, 0, 128)) >= 6);
        // Aliased: no blended shades of the outline beside the wing's leading edge.
        for (int x = 50; x < 180; ++x) {
            QCOMPARE(at(image, x, 93), background);
            QCOMPARE(at(image, x, 95), background);
        }
    }

    // A dark desktop leaves the sketch on paper white: its dark red outline stays readable.
    void theSketchStaysOnWhiteOnADarkDesktop()
    {
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        dark.setColor(QPalette::Window, QColor(53, 53, 53));
        dark.setColor(QPalette::WindowText, Qt::white);
        // Set before the window is made, so that it is constructed under the dark palette.
        QApplication::setPalette(dark);
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = window.grab().toImage();
        // Put back before the comparisons, since a failed QCOMPARE leaves the function at once and
        // the later tests would inherit the dark palette.
        QApplication::setPalette(light);
        QCOMPARE(at(shown, 200, 110), QColor(Qt::white));
        QCOMPARE(at(shown, 43, 94), QColor(60, 0, 0));
        // Near the bottom right corner of the 464 x 404 window, far from any line: the white
        // reaches the edges.
        QCOMPARE(at(shown, 460, 400), QColor(Qt::white));
    }

    void paintingOnlyCopiesTheImage()
    {
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage before = window.image().copy();
        // The button would cover part of the image in the grab and spoil the comparison.
        window.findChild<QPushButton*>("Command1")->hide();
        // Both sides are brought to RGB32, so that a difference of format alone does not count as
        // a difference of pixels.
        const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        window.repaint();
        // Larger than the image both ways; the kept image must neither grow nor be drawn again.
        window.resize(600, 500);
        window.repaint();
        QCOMPARE(window.image(), before);
        QCOMPARE(shown.copy(0, 0, 464, 404), before.convertToFormat(QImage::Format_RGB32));
        // What the screen shows after the repaints, not just the kept image.
        const QImage again = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The window is now 600 x 500, so only the area it had before is compared.
        QCOMPARE(again.copy(0, 0, 464, 404), shown.copy(0, 0, 464, 404));
    }

    void aFailureKeepsWhatWasDrawn()
    {
        MemorySheet sheet = workedExample();
        sheet.setText(Field::Cola, "47.5 cm");
        Form2 window(sheet);
        QVERIFY(window.loadFailure());
        QCOMPARE(window.loadFailure()->field(), std::optional(Field::Cola));
        QCOMPARE(at(window.image(), 43, 94), QColor(60, 0, 0));
        // The wing was drawn before the failure, but the tail-moment line, which would pass
        // through this pixel, was not.
        QCOMPARE(at(window.image(), 188, 150), window.palette().color(QPalette::Window));
    }

    void clickDoesNothingAndBorrarCloses()
    {
        const MemorySheet sheet = workedExample();
        // Closing by the button destroys the window, so it lives on the heap, and the QPointer
        // turns null by itself when that happens.
        QPointer<Form2> window = new Form2(sheet);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage before = window->image().copy();
        const QImage shown = window->grab().toImage();
        // Well clear of the button, which spans 16 to 96 across and 8 to 32 down.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 200));
        QVERIFY(window->isVisible());
        QCOMPARE(window->image(), before);
        QCOMPARE(window->grab().toImage(), shown);
        QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        // Keeps running the event loop until the window is gone, as the deletion need not be
        // finished when the click returns.
        QTRY_VERIFY(window.isNull());
    }
};

// Makes the QApplication the windows need and runs the private slots in the order they are
// declared.
QTEST_MAIN(TestForm2)
#include "test_form2.moc"
