/*
 * Fills a small disk to its last byte, then saves through the PDF, SVG, PNG, print, 1:1 and DXF
 * writers and compares what is left on it. Each row of the table clears the disk, saves a good
 * file if asked, fills the rest, saves again and clears up. The tests share m_disk, which
 * initTestCase() must set first, and the filler file relleno, which fill() makes and empty()
 * removes. The last test gives back a little room, so that a large plan fails part-way.
 */
#include "output/dxf/outlines.h"
#include "output/full_size/pdf.h"
#include "output/scale_plan/scale_plan.h"
#include "tests/support/page_measure.h"
#include "tests/support/worked_example.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

using namespace trenquil;
using testing::modelOf;
using trenquil::testing::sketchOf;

// Every save on a full disk: the old file stays byte for byte, a new one is never made,
// nothing is left behind, and the message says why. Runs on a small disk of its own
// (TRENQUIL_SMALL_DISK, a 2 MiB tmpfs that run_on_small_disk.sh mounts).
class TestFullDisk : public QObject {
    Q_OBJECT

    QDir m_disk;

    // Writes to the disk until no byte more fits.
    void fill()
    {
        const int fd = ::open(qPrintable(m_disk.filePath("relleno")), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        const QByteArray block(4096, 'x');
        // Whole blocks first, for speed; a short write still counts as progress, and the loop ends
        // at 0 or -1. Single bytes then take whatever is left under 4096.
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        while (::write(fd, block.constData(), 1) > 0) {
        }
        // Read before close(), which may set errno itself. Another error would mean that the disk
        // is not full.
        QCOMPARE(errno, ENOSPC);
        ::close(fd);
    }

    void empty()
    {
        // Hidden files too, so that a temporary file with a leading dot does not outlive its row.
        for (const QString& name : m_disk.entryList(QDir::Files | QDir::Hidden))
            QVERIFY(m_disk.remove(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QByteArray disk = qgetenv("TRENQUIL_SMALL_DISK");
        // Skipping here keeps the other tests from running. They must not run without the
        // variable: a default QDir is the current directory, and empty() would delete the files in
        // it.
        if (disk.isEmpty())
            QSKIP("needs TRENQUIL_SMALL_DISK, a small disk of its own");
        m_disk.setPath(QString::fromLocal8Bit(disk));
    }

    void aFullDiskChangesNothingAndSaysWhy_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("overExistingFile");
        for (const char* output : {"pdf", "svg", "png", "print", "full-size", "dxf"})
            for (const bool existing : {true, false})
                QTest::newRow(qPrintable(
                    QString("%1, %2").arg(output, existing ? "over a good file" : "new file")))
                    << QString(output) << existing;
    }

    void aFullDiskChangesNothingAndSaysWhy()
    {
        QFETCH(QString, output);
        QFETCH(bool, overExistingFile);
        // A failed check returns before the clearing at the end, so a row cannot count on the one
        // before it.
        empty();
        const MemorySheet sheet = examples::workedExampleResults();
        const SketchRecord record = sketchOf(sheet);
        const QString path = m_disk.filePath(output == "print"       ? "impreso.pdf"
                                             : output == "full-size" ? "real.pdf"
                                                                     : "plano." + output);
        // Called once on the free disk and once on the full one, with the same path and drawing;
        // an empty text means that the save succeeded.
        const std::function<QString()> save = [&] {
            if (output == "pdf")
                return writePdf(path, modelOf(record)).problem();
            if (output == "svg")
                return writeSvg(path, modelOf(record)).problem();
            if (output == "png")
                return writePng(path, QImage(64, 64, QImage::Format_RGB32)).problem();
            if (output == "full-size")
                return writeFullSizePdf(path, modelOf(record)).problem();
            if (output == "dxf")
                return writeDxf(path, modelOf(record)).problem();
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setOutputFileName(path);
            return printPlan(printer, modelOf(record)).problem();
        };

        QByteArray good;
        if (overExistingFile) {
            QCOMPARE(save(), QString());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            good = file.readAll();
            QVERIFY(!good.isEmpty());
        }
        // Only after the good save, so that the old file keeps its room. A writer that truncated
        // it in place would free that room and lose the bytes compared below.
        fill();
        const QString problem = save();
        QVERIFY2(problem.contains("No queda espacio en el dispositivo"), qPrintable(problem));
        // In the order of QDir::Name: impreso, plano and real all sort before relleno.
        const QStringList expected = overExistingFile
                                         ? QStringList{QFileInfo(path).fileName(), "relleno"}
                                         : QStringList{"relleno"};
        QCOMPARE(m_disk.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        if (overExistingFile) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), good);
        }
        empty();
    }

    // A 32 m glider's 1:1 plan, some 260 sheets, on a disk that holds a few: the write stops at
    // the first failed write and says so at once, not after painting every sheet.
    void aBigPlanStopsAtTheFirstFailedWrite()
    {
        empty();
        // 64 KiB left free.
        fill();
        // Filling first and then cutting 65,536 bytes off the filler leaves the same room whatever
        // the disk's size.
        QVERIFY(::truncate(qPrintable(m_disk.filePath("relleno")),
                           QFileInfo(m_disk.filePath("relleno")).size() - 64 * 1024) == 0);
        MemorySheet sheet = examples::workedExampleResults();
        sheet.setText(Field::EnvergaduraAla, "3200");
        sheet.setText(Field::CuerdaAla, "200");
        const SketchRecord record = sketchOf(sheet);
        int sheets = 0;
        QElapsedTimer clock;
        clock.start();
        const QString problem = writeFullSizePdf(m_disk.filePath("grande.pdf"), modelOf(record), {},
                                                 [&](int sheet, int) {
                                                     // Keeps the last sheet number reported; this
                                                     // parameter hides the MemorySheet of the same name.
                                                     sheets = sheet;
                                                     return true;
                                                 })
                                    .problem();
        QVERIFY2(problem.contains("No queda espacio en el dispositivo"), qPrintable(problem));
        const int total = layOutFullSize(modelOf(record), QPageSize(QPageSize::A4)).sheets;
        // Under a quarter, in whole numbers: of 260 sheets, at most 64.
        QVERIFY2(sheets < total / 4,
                 qPrintable(QString("%1 of %2 sheets painted").arg(sheets).arg(total)));
        QCOMPARE(m_disk.entryList(QDir::Files | QDir::Hidden), QStringList{"relleno"});
        // The time is only logged, since it depends on the machine; the sheet count is what is
        // checked.
        qInfo("the message after %lld ms, %d of %d sheets", clock.elapsed(), sheets, total);
    }
};

// Drawing text needs the GUI application object that QTEST_MAIN makes.
QTEST_MAIN(TestFullDisk)
#include "test_full_disk.moc"
