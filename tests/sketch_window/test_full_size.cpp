#include "calc/memory_sheet.h"
#include "tests/support/page_measure.h"
#include "tests/support/worked_example.h"
#include "ui/sketch_window/form2.h"
#include "ui/sketch_window/full_size.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace trenquil;
using namespace trenquil::testing;

namespace {

constexpr double tolerance = 3; // 0.3 mm

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60'000);
    if (process.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf)
{
    static const QRegularExpression pages(R"(Pages:\s+(\d+))");
    return pages.match(run("pdfinfo", {pdf})).captured(1).toInt();
}

bool isCross(QRgb p)
{
    return qRed(p) > 150 && qGreen(p) < 60 && qBlue(p) > 150;
}

QPointF centroid(const QImage& image, QRect area, bool (*test)(QRgb))
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

// The first row from the top in `columns` with outline pixels.
int firstOutlineRow(const QImage& image, int fromX, int toX)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < toX; ++x)
            if (isOutline(image.pixel(x, y)))
                return y;
    return -1;
}

long peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class TestFullSize : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Read back by an independent reader: millimetres, the four layers, closed outlines of the
    // worked example's sizes, centre lines, the band's two lines and the neutral point.
    void dxfReadsBackInMillimetresOnItsLayers()
    {
        const MemorySheet sheet = examples::workedExampleResults();
        Form2 window(sheet);
        const QString path = m_dir.filePath("contornos.dxf");
        QCOMPARE(writeDxf(path, window.record()), QString());
        const QString read = run("/usr/bin/python3", {QFINDTESTDATA("read_dxf.py"), path});
        const QStringList lines = read.split('\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.contains("units 4"), qPrintable(read));
        for (const char* layer : {"ALA", "ESTABILIZADOR", "EJES", "CG"})
            QVERIFY2(lines.value(1).split(' ').contains(layer), qPrintable(lines.value(1)));
        QVERIFY(lines.contains("entity LWPOLYLINE ALA 1 1540.00 190.00"));
        QVERIFY2(lines.contains("entity LWPOLYLINE ESTABILIZADOR 1 430.00 146.51"),
                 qPrintable(read));
        QCOMPARE(lines.filter("entity LINE EJES").size(), 2);
        QCOMPARE(lines.filter("entity LINE CG 0 1540.00 0.00").size(), 2);
        QCOMPARE(lines.filter("entity POINT CG").size(), 1);
    }

    // 14 pages on A4 and on Letter, worked out by hand: each sheet keeps 10 mm margins, a
    // 12 mm label and a 16 mm bar, leaving 190 x 239 mm on A4 (195.9 x 231.4 on Letter); a
    // part takes its size plus 20 mm each side, and sheets step by their area less the 10 mm
    // overlap. The wing, 1580 x 230 mm, takes ceil(1570 / 180) = 9 columns of one row on A4
    // (ceil(1570 / 185.9) = 9 on Letter); the stabiliser, 470 x 186.5 mm, 3 columns. With the
    // 1:20 plan and the map, 2 + 9 + 3 pages.
    void fullSizePlanPageCountOnA4AndLetter_data()
    {
        QTest::addColumn<int>("paper");
        QTest::newRow("A4") << int(QPageSize::A4);
        QTest::newRow("Letter") << int(QPageSize::Letter);
    }

    void fullSizePlanPageCountOnA4AndLetter()
    {
        QFETCH(int, paper);
        const MemorySheet sheet = examples::workedExampleResults();
        Form2 window(sheet);
        PaperSettings settings;
        settings.paper = QPageSize(QPageSize::PageSizeId(paper));
        const QString path = m_dir.filePath(QString("real-%1.pdf").arg(paper));
        QCOMPARE(writeFullSizePdf(path, window.record(), settings), QString());
        QCOMPARE(pageCount(path), 14);
        const QString text = run("pdftotext", {path, "-"});
        QVERIFY(text.contains("Ala — hoja 1 de 12 — fila 1, columna 1"));
        QVERIFY(text.contains("Estabilizador — hoja 12 de 12 — fila 1, columna 3"));
        QVERIFY(text.contains("Mapa de las hojas"));
        QVERIFY(text.contains("100 mm — compruebe la escala"));
        QVERIFY(text.contains("Escala 1:1"));
    }

    // Two neighbouring sheets laid on each other by their crosses continue the outline, and
    // the bar on each is 100 mm.
    void neighbouringSheetsMeetAtTheirCrosses()
    {
        const MemorySheet sheet = examples::workedExampleResults();
        Form2 window(sheet);
        const QString path = m_dir.filePath("seam.pdf");
        QCOMPARE(writeFullSizePdf(path, window.record()), QString());
        const QImage first = renderPdf(path, 3);
        const QImage second = renderPdf(path, 4);
        QVERIFY(first.width() == 2100 && qAbs(first.height() - 2970) <= 1);
        const QRect footer(0, first.height() - 300, first.width(), 300);
        QVERIFY2(qAbs(longestBlackRun(first, footer) - 1000) <= tolerance,
                 qPrintable(QString::number(longestBlackRun(first, footer))));
        QVERIFY(qAbs(longestBlackRun(second, footer) - 1000) <= tolerance);

        // The upper cross of the seam: at the right edge of the first sheet's area, the left
        // edge of the second's (the area spans 10 to 200 mm across).
        const QPointF right = centroid(first, QRect(1900, 0, 200, 1485), isCross);
        const QPointF left = centroid(second, QRect(0, 0, 300, 1485), isCross);
        QVERIFY(right.x() > 0 && left.x() > 0);
        const QPointF shift = right - left;
        // The wing's leading edge just either side of the seam, in the first sheet's pixels.
        const int before = firstOutlineRow(first, int(right.x()) - 150, int(right.x()) - 60);
        const int after = firstOutlineRow(second, int(left.x()) + 60, int(left.x()) + 150);
        QVERIFY(before > 0 && after > 0);
        QVERIFY2(qAbs(before - (after + shift.y())) <= tolerance,
                 qPrintable(QString("%1 against %2").arg(before).arg(after + shift.y())));
    }

    // Page by page, straight to the file: a 4 m wing on about 40 sheets takes no more memory
    // than the worked example's dozen.
    void memoryStaysFlatWithThePageCount()
    {
        const MemorySheet small = examples::workedExampleResults();
        const MemorySheet large = examples::fourMetreWingResults();
        Form2 smallWindow(small);
        Form2 largeWindow(large);
        QCOMPARE(writeFullSizePdf(m_dir.filePath("small.pdf"), smallWindow.record()), QString());
        const long afterSmall = peakMemoryKiB();
        const QString path = m_dir.filePath("large.pdf");
        QCOMPARE(writeFullSizePdf(path, largeWindow.record()), QString());
        QVERIFY2(pageCount(path) >= 40, qPrintable(QString::number(pageCount(path))));
        QVERIFY2(peakMemoryKiB() - afterSmall < 10 * 1024,
                 qPrintable(QString("%1 KiB more").arg(peakMemoryKiB() - afterSmall)));
    }

    // A drawing that stopped part-way: what was drawn goes out, and the outputs say what is
    // missing.
    void aPartialDrawingGoesOutAsDrawn()
    {
        MemorySheet sheet = examples::workedExampleResults();
        sheet.setText(Field::CuerdaEst, "14.65 cm");
        Form2 window(sheet);
        QVERIFY(window.loadFailure());
        const QString pdf = m_dir.filePath("partial.pdf");
        QCOMPARE(writeFullSizePdf(pdf, window.record()), QString());
        QVERIFY(run("pdftotext", {pdf, "-"})
                    .simplified()
                    .contains("El croquis se detuvo antes de dibujar el estabilizador"));
        const QString dxf = m_dir.filePath("partial.dxf");
        QCOMPARE(writeDxf(dxf, window.record()), QString());
        const QString read = run("/usr/bin/python3", {QFINDTESTDATA("read_dxf.py"), dxf});
        QVERIFY(read.contains("LWPOLYLINE ALA"));
        QVERIFY(!read.contains("LWPOLYLINE ESTABILIZADOR"));
    }
};

QTEST_MAIN(TestFullSize)
#include "test_full_size.moc"
