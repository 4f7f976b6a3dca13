// The DXF writer that keeps the file in memory against the library's own, which writes to a
// file: the same text for every kind of group a drawing holds, and for a whole drawing's head,
// but for the reals, which read back exactly where the library's sixteen decimals round them.
#include "output/dxf/writer.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dl_dxf.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace trenquil;

namespace {

// The group codes of reals.
bool isReal(int gc)
{
    return (gc >= 10 && gc <= 59) || (gc >= 110 && gc <= 149) || (gc >= 210 && gc <= 239) ||
           (gc >= 1010 && gc <= 1059);
}

// A DXF text's group codes and values.
std::vector<std::pair<int, std::string>> groups(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    std::vector<std::pair<int, std::string>> pairs;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        pairs.emplace_back(lines[i].trimmed().toInt(), lines[i + 1].toStdString());
    return pairs;
}

// The fewest significant digits with which printf writes `x` so that it reads back the same:
// the length of the shortest exact form, found by trying them all.
int fewestDigits(double x)
{
    for (int digits = 1; digits < 17; ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
        if (std::strtod(text, nullptr) == x)
            return digits;
    }
    return 17;
}

// The significant digits of a number in fixed notation: those from the first that is not 0
// to the last that is not 0 (a 0 alone has one).
int significantDigits(const std::string& text)
{
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 1;
    return int(digits.find_last_not_of('0') - first + 1);
}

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
            // Read back as a reader reads them, with a point.
            std::setlocale(LC_NUMERIC, "C");
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray library = file.readAll();
            QVERIFY(library.size() > 1000);
            const auto expected = groups(library);
            const auto written = groups(QByteArray::fromStdString(memory.text()));
            QCOMPARE(written.size(), expected.size());
            QVERIFY(memory.text().back() == '\n');
            int reals = 0;
            for (std::size_t i = 0; i < written.size(); ++i) {
                const auto& [gc, value] = written[i];
                const QByteArray where = QString("%1, group %2: «%3» where the library writes «%4»")
                                             .arg(numbers)
                                             .arg(i)
                                             .arg(QString::fromStdString(value),
                                                  QString::fromStdString(expected[i].second))
                                             .toUtf8();
                QVERIFY2(gc == expected[i].first, where);
                if (!isReal(gc)) {
                    QVERIFY2(value == expected[i].second, where);
                    continue;
                }
                // The library's text is the real rounded to sixteen decimals: ours is within
                // half of the last of them, and no longer where the library's reads back.
                ++reals;
                const double ours = std::strtod(value.c_str(), nullptr);
                const double theirs = std::strtod(expected[i].second.c_str(), nullptr);
                QVERIFY2(std::abs(ours - theirs) <=
                             0.5e-16 + 4 * std::numeric_limits<double>::epsilon() * std::abs(ours),
                         where);
                QVERIFY2(ours != theirs || value.size() <= expected[i].second.size(), where);
            }
            QVERIFY(reals > 3 * 18);
        }
        std::setlocale(LC_NUMERIC, "C");
    }

    // Every real reads back as the very double written, by the C library and by the DXF
    // library's reader, in any locale: in fixed notation with a point, which every reader
    // takes, in the fewest significant digits that do so, never more than 17.
    void realsReadBackExactlyInTheirShortestForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("minus zero") << -0.0 << "-0.0";
        QTest::newRow("whole") << 770.0 << "770.0";
        QTest::newRow("ten million") << -1e7 << "-10000000.0";
        QTest::newRow("a third") << 1.0 / 3 << "0.3333333333333333";
        QTest::newRow("two thirds") << -2.0 / 3 << "-0.6666666666666666";
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("a chord") << 146.511627906977 << "146.511627906977";
        QTest::newRow("a coordinate") << -3666.4504816493895 << "-3666.4504816493895";
        QTest::newRow("small, below 16 decimals") << 5e-17 << "0.00000000000000005";
        QTest::newRow("tiny") << 1.25e-20 << "0.0000000000000000000125";
        QTest::newRow("next after one") << std::nextafter(1.0, 2.0) << "1.0000000000000002";
        QTest::newRow("next below 100") << 99.99999999999999 << "99.99999999999999";
        QTest::newRow("under a metre") << 0.25305591608249506 << "0.25305591608249506";
        // clang-format on
    }

    void realsReadBackExactlyInTheirShortestForm()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        for (const char* numbers : {"C", "es_ES.UTF-8"}) {
            if (!std::setlocale(LC_NUMERIC, numbers))
                continue;
            DxfTextWriter memory(DL_Codes::AC1015);
            memory.dxfReal(10, value);
            std::setlocale(LC_NUMERIC, "C");
            QCOMPARE(QString::fromStdString(memory.text()), " 10\n" + text + "\n");
            const std::string written = text.toStdString();
            const double read = std::strtod(written.c_str(), nullptr);
            QCOMPARE(read, value);
            QCOMPARE(std::signbit(read), std::signbit(value));
            DL_Dxf library;
            QCOMPARE(library.toReal(written), value);
            QCOMPARE(significantDigits(written), fewestDigits(value));
        }
    }

    // The smallest and the largest doubles still go whole into a number a reader takes, far
    // from 1 a run of zeros beside the same few digits.
    void extremeRealsReadBack()
    {
        for (const double value :
             {std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::min(),
              std::numeric_limits<double>::max(), -1e300, 1e-300, 1.5e17, 9007199254740993.0}) {
            DxfTextWriter memory(DL_Codes::AC1015);
            memory.dxfReal(10, value);
            const std::string text = memory.text().substr(4, memory.text().size() - 5);
            QVERIFY2(text.find_first_of("eE") == std::string::npos, text.c_str());
            QVERIFY2(text.find('.') != std::string::npos, text.c_str());
            QCOMPARE(std::strtod(text.c_str(), nullptr), value);
            QCOMPARE(significantDigits(text), fewestDigits(value));
        }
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
