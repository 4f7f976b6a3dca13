// Values at the ends of what a field can hold, through every writer: each gives a valid file
// or a Spanish message with nothing written, never a crash or a broken file.
#include "calc/memory_sheet.h"
#include "output/dxf/outlines.h"
#include "output/full_size/pdf.h"
#include "output/scale_plan/scale_plan.h"
#include "tests/support/page_measure.h"
#include "tests/support/worked_example.h"

#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace trenquil;
using namespace trenquil::testing;

namespace {

bool runs(const QString& program, const QStringList& arguments, QString* out = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1))
        return false;
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Whether `path` is a whole file of its kind, read by a reader of its own.
bool isValid(const QString& path, const QString& output)
{
    if (output == "svg") {
        bool parsed = false;
        svgTexts(path, parsed);
        return parsed;
    }
    if (output == "dxf") {
        QString read;
        return runs("/usr/bin/python3", {QFINDTESTDATA("read_dxf.py"), path}, &read) &&
               read.contains("entity LWPOLYLINE");
    }
    // Every page rendered, not only the catalogue read: a broken content stream shows here.
    return runs("pdfinfo", {path}) && runs("pdftoppm", {"-r", "10", "-png", path, path + "-page"});
}

} // namespace

class TestExtremeValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFileOrAMessage_data()
    {
        QTest::addColumn<QStringList>("texts"); // field=text over the worked example
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message"); // what the message must say; empty: a file
        const struct {
            const char* name;
            QStringList texts;
            QString dxf;   // expected of the DXF
            QString plan;  // of the 1:1 plan
            QString paper; // of the 1:20 PDF, SVG and print
        } rows[] = {
            // The lenient read stops at the comma: the sketch draws both boxes, and the
            // balance estimate falls 1e300 mm away.
            {"tail -1,5E+300",
             {"Cola=-1,5E+300"},
             "«Cola» de los momentos da un dibujo demasiado grande para guardarlo en DXF",
             "«Cola» de los momentos da un dibujo demasiado grande para guardarlo a tamaño real",
             "«Cola» de los momentos da un dibujo demasiado grande para"},
            // Equal spans keep the stabiliser's 16-bit offset at 0, so both are drawn.
            {"spans 1E+7",
             {"EnvergaduraAla=1E+7", "EnvergaduraEst=1E+7"},
             "«Envergadura» del ala da un dibujo demasiado grande para guardarlo en DXF",
             "«Envergadura» del ala da un dibujo demasiado grande",
             "«Envergadura» del ala da"},
            {"spans 6E+38",
             {"EnvergaduraAla=6E+38", "EnvergaduraEst=6E+38"},
             "«Envergadura» del ala da",
             "«Envergadura» del ala da",
             "«Envergadura» del ala da"},
            // 5 km: drawable, but a grid of 26,000 sheets; the DXF holds it.
            {"spans 5E+5",
             {"EnvergaduraAla=5E+5", "EnvergaduraEst=5E+5"},
             "",
             "hojas A4; se admiten hasta",
             "no cabe en la página A4"},
            // The stabiliser's offset beyond 16 bits: nothing drawn, nothing to cut.
            {"span 5E+5 alone",
             {"EnvergaduraAla=5E+5"},
             "El ala y el estabilizador no se han dibujado: «Envergadura» del ala tiene un valor "
             "fuera de los límites del croquis",
             "no se han dibujado",
             ""},
            {"tail 1E+38", {"Cola=1E+38"}, "no se han dibujado", "no se han dibujado", ""},
            {"NaN text", {"CuerdaEst=NaN"}, "", "", ""},
            // A vanishing chord or tail throws the estimate far off: named by the field.
            {"chord 1E-300",
             {"CuerdaAla=1E-300"},
             "«Cuerda» del ala da",
             "«Cuerda» del ala da",
             "«Cuerda» del ala da"},
            {"minus zero",
             {"EnvergaduraEst=-0", "CuerdaEst=-0"},
             "del estabilizador vale 0",
             "del estabilizador vale 0",
             "del estabilizador vale 0"},
            {"tiny stabiliser", {"EnvergaduraEst=1E-3", "CuerdaEst=1E-3"}, "", "", ""},
        };
        for (const auto& row : rows)
            for (const QString output : {"pdf", "svg", "print", "full-size", "dxf"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(row.name, output)))
                    << row.texts << output
                    << (output == "dxf"         ? row.dxf
                        : output == "full-size" ? row.plan
                                                : row.paper);
    }

    void aFileOrAMessage()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, output);
        QFETCH(QString, message);
        MemorySheet sheet = examples::workedExampleResults(NumberFormat::decimalComma());
        for (const QString& text : texts) {
            const QString name = text.section('=', 0, 0);
            for (const Field field : allFields)
                if (fromUtf8(designName(field)) == name)
                    sheet.setText(field, text.section('=', 1).toStdString());
        }
        const SketchRecord record = sketchOf(sheet);
        QTemporaryDir dir;
        const QString path = dir.filePath(output == "dxf" ? "salida.dxf" : "salida.pdf");
        PaperSettings settings;
        settings.paper = QPageSize(QPageSize::A4);
        QString problem;
        if (output == "pdf")
            problem = writePdf(path, modelOf(record), settings).problem();
        else if (output == "svg")
            problem = writeSvg(path, modelOf(record), settings).problem();
        else if (output == "full-size")
            problem = writeFullSizePdf(path, modelOf(record), settings).problem();
        else if (output == "dxf")
            problem = writeDxf(path, modelOf(record)).problem();
        else {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(settings.paper);
            printer.setOutputFileName(path);
            problem = printPlan(printer, modelOf(record), settings).problem();
        }
        if (message.isEmpty()) {
            QCOMPARE(problem, QString());
            QVERIFY2(isValid(path, output == "svg"   ? "svg"
                                   : output == "dxf" ? "dxf"
                                                     : "pdf"),
                     qPrintable(path));
        } else {
            QVERIFY2(problem.contains(message), qPrintable(problem));
            QVERIFY(!QFileInfo::exists(path));
        }
    }
};

QTEST_MAIN(TestExtremeValues)
#include "test_extreme_values.moc"
