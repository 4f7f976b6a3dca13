// The DXF writer that keeps the file in memory against the library's own, which writes to a
// file: the same text for every kind of group a drawing holds, and for a whole drawing's head.
#include "output/dxf_writer.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>
#include <dl_dxf.h>
#include <limits>
#include <memory>

using namespace trenquil;

namespace {

// Everything the drawings write, through `dw`: reals of every size and sign the coordinates
// take, integers, handles and texts, under short and long group codes; then a drawing's head.
void writeAll(DL_Dxf& dxf, DL_WriterA& dw)
{
    const double reals[] = {0,
                            -0.0,
                            1,
                            -1,
                            0.5,
                            1.0 / 3,
                            -2.0 / 3,
                            123.456,
                            770,
                            146.511627906977,
                            1e7,
                            -1e7,
                            1e-9,
                            5e-17,
                            2.5e6 + 0.1,
                            0.1 + 0.2,
                            std::nextafter(1.0, 2.0),
                            99.99999999999999};
    for (const int gc : {10, 20, 40})
        for (const double x : reals)
            dw.dxfReal(gc, x);
    for (const int x : {0, 5, 100, -3, 1000, 2147483647})
        for (const int gc : {0, 5, 70, 370, 1071})
            dw.dxfInt(gc, x);
    for (const int x : {0, 0x1F, 0xABCDEF})
        dw.dxfHex(5, x);
    for (const char* text : {"", "ALA", "Costillas: 30, de la 1 a la 15"})
        dw.dxfString(1, text);
    dw.dxfString(2, std::string("COSTILLAS"));
    dxf.writeHeader(dw);
    dw.sectionEnd();
    dw.sectionTables();
    dxf.writeVPort(dw);
    // The text style first: the dimension style refers to its handle, which the library keeps
    // from it.
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("Standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dw.dxfEOF();
}

} // namespace

class TestDxfWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesWhatTheLibrarysWriterWrites()
    {
        // Also where the process writes a decimal comma, on a machine that has such a locale.
        for (const char* numbers : {"C", "es_ES.UTF-8"}) {
            if (!std::setlocale(LC_NUMERIC, numbers))
                continue;
            // The version the drawings are written in, the library's drawing's default.
            const DL_Codes::version version = DL_Codes::AC1015;
            QTemporaryDir dir;
            const QString path = dir.filePath("biblioteca.dxf");
            {
                DL_Dxf dxf;
                std::unique_ptr<DL_WriterA> library(
                    dxf.out(path.toLocal8Bit().constData(), version));
                QVERIFY(library);
                writeAll(dxf, *library);
                library->close();
            }
            DL_Dxf dxf;
            DxfTextWriter memory(version);
            writeAll(dxf, memory);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray expected = file.readAll();
            QVERIFY(expected.size() > 1000);
            const QByteArray written = QByteArray::fromStdString(memory.text());
            qsizetype first = 0;
            while (first < written.size() && first < expected.size() &&
                   written[first] == expected[first])
                ++first;
            QVERIFY2(written == expected,
                     qPrintable(QString("%1, from byte %2: «%3» where the library writes «%4»")
                                    .arg(numbers)
                                    .arg(first)
                                    .arg(QString::fromLatin1(written.mid(first - 20, 60)),
                                         QString::fromLatin1(expected.mid(first - 20, 60)))));
        }
        std::setlocale(LC_NUMERIC, "C");
    }

    // Handed on to a device as it goes, the text is the same, across every 64 KiB it hands on.
    void onADeviceTheTextIsTheSame()
    {
        DL_Dxf dxf;
        DxfTextWriter memory(DL_Codes::AC1015);
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        DxfTextWriter streamed(DL_Codes::AC1015, &buffer);
        for (int i = 0; i < 200; ++i) {
            writeAll(dxf, memory);
            writeAll(dxf, streamed);
        }
        streamed.flush();
        QVERIFY(streamed.text().empty());
        QVERIFY(buffer.data().size() > 4 * 64 * 1024);
        QVERIFY(buffer.data() == QByteArray::fromStdString(memory.text()));
    }
};

QTEST_GUILESS_MAIN(TestDxfWriter)
#include "test_dxf_writer.moc"
